/*
 * Checks the rules for giving menu nodes condition code and for disabling parts of a menu tree.
 * The condition tests set fields on loose nodes, call a rule on the whole selection, then read the
 * fields and the returned summary. The disable test needs a real tree, because a change there
 * spreads to children or parents. States that can differ across a selection come back as a number,
 * where 2 means mixed.
 */
#include "settings/ConditionRules.h"

#include "model/MenuNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace ob {
namespace {

// The unique_ptrs keep the nodes alive while the raw pointers form the selection the rules take.
// The nodes live on the heap, so those pointers stay valid when the vector grows.
struct Nodes {
  std::vector<std::unique_ptr<MenuNode>> owned;
  std::vector<MenuNode*> all;
  explicit Nodes(int n, int kind = MenuNode::kItem) {
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<MenuNode>(kind));
      all.push_back(owned.back().get());
    }
  }
};

TEST(ConditionRules, TheFirstConditionMakesTheNodesInvisibleAtRunTime) {
  Nodes n(2);
  const ConditionTyping t = TypeConditionCode(n.all, true, "<% if a %>", false);
  EXPECT_TRUE(t.autoInvisible);
  for (MenuNode* node : n.all) {
    EXPECT_EQ(node->condition_prefix, "<% if a %>");
    EXPECT_TRUE(node->condition_invisible);
  }
}

TEST(ConditionRules, AnExistingConditionLeavesTheFlagAsItIs) {
  Nodes n(1);
  // A suffix alone already counts as a condition, so typing a prefix afterwards does not switch
  // the flag on.
  n.all[0]->condition_suffix = "<% end %>";
  const ConditionTyping t = TypeConditionCode(n.all, true, "a\r\nb", false);
  EXPECT_FALSE(t.autoInvisible);
  EXPECT_FALSE(n.all[0]->condition_invisible);
  EXPECT_EQ(n.all[0]->condition_prefix, "a\r\nb");  // line breaks kept
  // With a condition present, the last argument decides the flag: false left it off above, true
  // turns it on here.
  TypeConditionCode(n.all, false, "x", true);
  EXPECT_TRUE(n.all[0]->condition_invisible);
}

TEST(ConditionRules, MixedCodeIsShownEmptyAndCaseCounts) {
  Nodes n(2, MenuNode::kSeparator);
  n.all[0]->condition_prefix = "a";
  n.all[1]->condition_prefix = "A";
  n.all[0]->condition_suffix = n.all[1]->condition_suffix = "s";
  n.all[1]->condition_invisible = true;
  const ConditionView v = ReadConditions(n.all);
  EXPECT_TRUE(v.mixedPrefix);
  EXPECT_EQ(v.prefix, "");
  EXPECT_FALSE(v.mixedSuffix);
  EXPECT_EQ(v.suffix, "s");
  EXPECT_EQ(v.invisible, 2);
}

TEST(ConditionRules, ClearingTouchesOnlyNodesWithACondition) {
  Nodes n(3);
  EXPECT_TRUE(ClearConditions(n.all).empty());
  // The invisible flag without any code is enough for a node to count as having a condition.
  n.all[1]->condition_invisible = true;
  n.all[2]->condition_suffix = "x";
  const auto changed = ClearConditions(n.all);
  EXPECT_EQ(changed, (std::vector<MenuNode*>{n.all[1], n.all[2]}));
  EXPECT_FALSE(n.all[1]->condition_invisible);
  EXPECT_EQ(n.all[2]->condition_suffix, "");
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

TEST(DisableRules, DisablingPassesDownAndEnablingPassesUp) {
  MenuNode root;
  MenuNode* a = root.AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
  MenuNode* b = a->AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
  MenuNode* c = b->AdoptChild(std::make_unique<MenuNode>(MenuNode::kSeparator));
  MenuNode* d = root.AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
  // Three nodes change: a itself, its child b and its grandchild c. The sibling d stays enabled,
  // which makes the state of a and d together mixed.
  auto changed = SetNodesDisabled({a}, true);
  EXPECT_EQ(changed.size(), 3u);
  EXPECT_TRUE(b->advanced_disable && c->advanced_disable);
  EXPECT_FALSE(d->advanced_disable);
  EXPECT_EQ(DisabledState({a, d}), 2);
  // Enabling c must also enable b and a above it, and the result lists them from the node upwards.
  // The root was not disabled, so it is not reported.
  changed = SetNodesDisabled({c}, false);
  EXPECT_EQ(changed, (std::vector<MenuNode*>{c, b, a}));
  EXPECT_FALSE(root.advanced_disable);
  EXPECT_EQ(DisabledState({a, b, c, d}), 0);
  EXPECT_TRUE(SetNodesDisabled({d}, false).empty());
}

}  // namespace
}  // namespace ob
