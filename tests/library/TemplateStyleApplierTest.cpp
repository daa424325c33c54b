/*
 * Checks how a template menu's look is carried over to a user's menu. Short strings are turned
 * into menu trees, the template nodes are stamped with codes for their kind, depth and order, and
 * the styled copy is read back as a list of those codes, which shows the template node each user
 * node drew from. Further tests give the template values that differ from the user's and compare
 * the result per ticked style group, for menu nodes as well as global settings. Decorations are
 * tested directly on popup settings, because they are settled even when their group is not ticked.
 */
#include "library/TemplateStyleApplier.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

namespace ob {
namespace {

// A tree from a short text: 'i' an item, 's' a separator, 'p(...)' an item with a popup holding
// what stands in the brackets. The text is the root popup's content.
std::unique_ptr<MenuNode> Tree(std::string_view text) {
  auto root = std::make_unique<MenuNode>();
  root->GetOrCreatePopup();
  // The last entry is the node that receives the next child. A 'p' pushes its node and only ')'
  // pops it, so each 'p' needs its bracket pair; '(' itself does nothing. In "p(i)i" the first 'i'
  // goes under the 'p' and the second under the root.
  std::vector<MenuNode*> parents{root.get()};
  for (char c : text) {
    if (c == ')') {
      parents.pop_back();
      continue;
    }
    if (c == '(') continue;
    auto node = std::make_unique<MenuNode>(c == 's' ? MenuNode::kSeparator : MenuNode::kItem);
    MenuNode* placed = parents.back()->AdoptChild(std::move(node));
    if (c == 'p') {
      placed->GetOrCreatePopup();
      parents.push_back(placed);
    }
  }
  return root;
}

// Marks every template node with where it stands: 100 + 10*depth + k for the k-th leaf item of its
// depth (icon width), 200 + ... for owner items, 300 + ... for popups (spacing), 400 + ... for
// separators (size).
void Mark(MenuNode& root) {
  std::map<std::pair<int, int>, int> next;  // (kind, depth) -> count so far
  std::vector<std::pair<MenuNode*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    // The map creates a missing counter as 0, so the first node of a kind and depth gets k = 0.
    // Keep test templates below eleven nodes of one kind per level: after 119 the next leaf of
    // depth 1 would get 120, the code of the first leaf of depth 2.
    auto code = [&](int kind) { return kind * 100 + depth * 10 + next[{kind, depth}]++; };
    if (node->separator) {
      node->separator->size = code(4);
      continue;
    }
    // The root has no parent and stands for no item, so only its popup is marked, with 300.
    if (node->parent) node->MutableItem().icon.width.Set(code(node->popup ? 2 : 1));
    if (node->popup) {
      node->popup->spacing.Set(code(3));
      // Children are pushed last to first so that they are popped first to last; k then counts
      // from left to right as the tree text reads.
      for (std::size_t i = node->popup->nodes.size(); i-- > 0;) stack.emplace_back(node->popup->nodes[i], depth + 1);
    }
  }
}

// What each node of a styled tree took, in pre-order (item, then its popup, then the children):
// the template code, or -1 / 2 / 1 where an item / popup / separator kept its own value.
std::vector<int> Codes(const MenuNode& root) {
  std::vector<int> codes;
  std::vector<const MenuNode*> stack{&root};
  while (!stack.empty()) {
    const MenuNode* node = stack.back();
    stack.pop_back();
    if (node->separator) {
      codes.push_back(node->separator->size);
      continue;
    }
    // Skips the root as Mark does, so a list starts with the root popup's spacing and not with an
    // item code.
    if (node->parent) codes.push_back(node->item->icon.width.Get());
    if (node->popup) {
      codes.push_back(node->popup->spacing.Get());
      for (std::size_t i = node->popup->nodes.size(); i-- > 0;) stack.push_back(node->popup->nodes[i]);
    }
  }
  return codes;
}

struct ChoiceCase {
  const char* what;
  const char* templateTree;
  const char* userTree;
  std::vector<int> expected;
};

TEST(TemplateStyleApplierTest, EachNodeTakesTheTemplateNodeTheLevelAndCursorRulesPick) {
  // Worked through for the first row: the template "p(isi)i" is marked 300, then 210 and 310 for
  // the owner and its popup, 120, 420, 121 inside it, and 110 for the last item. The user's
  // innermost "isi" is one level deeper than the template goes, and both of its items take 120;
  // 121 would mean that the cursor had moved on. In the fifth row the three leaves all take 210,
  // so borrowing an owner item does not move the leaf cursor to 211.
  const ChoiceCase cases[] = {
      {"below the template's last level the cursors restart at every node", "p(isi)i", "p(p(isi))",
       {300, 210, 310, 210, 310, 120, 420, 120}},
      {"popups of one depth are used in order, the last one again for the rest", "p(i)p(i)p(i)",
       "p(i)p(i)p(i)p(i)", {300, 210, 310, 120, 211, 311, 121, 212, 312, 122, 212, 312, 122}},
      {"a separator finds none on its level: the nearest deeper level gives its last", "p(ss)i", "ssi",
       {300, 421, 421, 110}},
      {"nearest shallower level: popups and separators give their first, owner items their last",
       "sp(i)p(i)s", "p(p(s))", {300, 210, 310, 211, 310, 410}},
      {"a level without leaf items lends its owner item at the leaf cursor", "p(i)p(i)", "iiip(i)",
       {300, 210, 210, 210, 210, 310, 120}},
      {"a template of one level: popups take the top popup, owners the leaf at the cursor", "ii", "p(i)i",
       {300, 110, 300, 110, 111}},
      {"an item with no template item of either kind keeps its own settings", "p(ss)", "p(sis)",
       {300, 210, 310, 420, -1, 421}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto templ = Tree(c.templateTree);
    Mark(*templ);
    auto user = Tree(c.userTree);
    // One settings object serves both sides, since only the nodes are compared here.
    GlobalSettings settings;
    TemplateStyleApplier applier(DefaultTemplateStyleFlags());
    auto result = applier.Apply(*user, settings, *templ, settings);
    EXPECT_EQ(Codes(*result.root), c.expected);
    // The user's own tree is only read.
    for (int code : Codes(*user)) EXPECT_TRUE(code == -1 || code == 2 || code == 1);
  }
}

// The template carries a value of its own for every field checked below, so each expectation can
// tell a taken value from a kept one.
TEST(TemplateStyleApplierTest, OnlyTheTickedGroupsAreTaken) {
  test::TestAppContext app;
  auto templ = Tree("p(is)");
  MenuNode* owner = templ->popup->nodes[0];
  owner->MutableItem().font.out_face.SetValue("Georgia");
  owner->MutableItem().icon.width.Set(16);
  owner->MutableItem().background.out_color.FromText("#123456");
  // This value, arrow.border and sepa_transparent are set only to prove that they stay behind: the
  // result must still show 0, 0 and false with the default groups ticked.
  owner->MutableItem().background.left_image_max_with.Set(40);
  owner->MutableItem().border.width.Set(7);
  owner->MutableItem().arrow.width.Set(9);
  owner->MutableItem().arrow.border.Set(3);
  owner->popup->spacing.Set(11);
  owner->popup->padding.Set(12);
  owner->popup->bg_color.FromText("#ABCDEF");
  owner->popup->mc_number.Set(5);
  owner->popup->sepa_transparent.Set(true);
  owner->popup->cornerSizes[0].Set(33);
  templ->popup->spacing.Set(13);
  owner->popup->nodes[1]->separator->size = 6;
  GlobalSettings templSettings;
  templSettings.type.Set(kMenuTab);
  templSettings.tab_spacing.Set(21);
  templSettings.tab_padding.Set(22);
  templSettings.name.SetValue("templ");

  auto user = Tree("p(is)");
  GlobalSettings userSettings;
  userSettings.type.Set(kMenuTab);
  userSettings.name.SetValue("mine");

  struct Row {
    const char* what;
    std::vector<TemplateStyleGroup> ticked;
  };
  // The second row's list is empty because the loop replaces its flags with the default set; its
  // index, 1, is what the expectations test for, so the order of the rows matters.
  const Row rows[] = {{"only Spacing", {kApplySpacing}}, {"the default choice", {}}, {"nothing", {}}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rows[r].what);
    // The braces zero all flags, which is what makes an unlisted group count as not ticked.
    TemplateStyleFlags flags{};
    for (TemplateStyleGroup g : rows[r].ticked) flags[g] = 1;
    if (r == 1) flags = DefaultTemplateStyleFlags();
    TemplateStyleApplier applier(flags);
    auto result = applier.Apply(*user, userSettings, *templ, templSettings);
    const MenuNode& item = *result.root->popup->nodes[0];
    const bool all = r == 1;
    // Spacing reaches the root popup, the nested popup and the tab settings alike. It is ticked in
    // rows 0 and 1, hence r <= 1; the padding values follow only in row 1.
    EXPECT_EQ(result.root->popup->spacing.Get(), r <= 1 ? 13 : 2);
    EXPECT_EQ(item.popup->spacing.Get(), r <= 1 ? 11 : 2);
    EXPECT_EQ(result.settings->tab_spacing.Get(), r <= 1 ? 21 : 2);
    EXPECT_EQ(item.popup->padding.Get(), all ? 12 : 3);
    EXPECT_EQ(result.settings->tab_padding.Get(), all ? 22 : 3);
    EXPECT_EQ(item.popup->bg_color.ToText(), all ? "#ABCDEF" : "#E6EFF9");
    EXPECT_EQ(item.popup->mc_number.Get(), all ? 5 : 2);
    // The kept face is read from the user's tree instead of being written out, so the check does
    // not depend on what the default font is.
    EXPECT_EQ(item.item->font.out_face.ToText(), all ? "Georgia" : user->popup->nodes[0]->item->font.out_face.ToText());
    EXPECT_EQ(item.item->icon.width.Get(), all ? 16 : -1);
    EXPECT_EQ(item.item->background.out_color.ToText(), all ? "#123456" : "#E6EFF9");
    EXPECT_EQ(item.item->border.width.Get(), all ? 7 : 1);
    EXPECT_EQ(item.item->arrow.width.Get(), all ? 9 : -1);
    EXPECT_EQ(item.popup->nodes[1]->separator->size, all ? 6 : 1);
    // The corner sizes go with the corner pictures of Surround.
    EXPECT_EQ(item.popup->cornerSizes[0].Get(), all ? 33 : user->popup->nodes[0]->popup->cornerSizes[0].Get());
    // Never taken by any group.
    EXPECT_EQ(item.item->arrow.border.Get(), 0);
    EXPECT_EQ(item.item->background.left_image_max_with.Get(), 0);
    EXPECT_FALSE(item.popup->sepa_transparent.Get());
    EXPECT_EQ(result.settings->name.ToText(), "mine") << "General is not ticked in any row";
  }
}

// The two trees differ in shape and the template is marked throughout, so a style that slips
// through would change one of the compared parameter strings.
TEST(TemplateStyleApplierTest, WithNothingTickedTheResultIsTheUsersMenu) {
  test::TestAppContext app;
  auto templ = Tree("p(i)isi");
  Mark(*templ);
  auto user = Tree("p(ip(s)i)s");
  // The user's menu gets some settings of its own, so a result rebuilt from defaults would fail as
  // well.
  user->popup->nodes[0]->MutableItem().font.out_face.SetValue("Tahoma");
  user->popup->nodes[0]->popup->direction.Set(2);
  GlobalSettings settings;
  settings.delay_hide.Set(300);
  TemplateStyleApplier applier(TemplateStyleFlags{});
  auto result = applier.Apply(*user, settings, *templ, GlobalSettings());
  EXPECT_EQ(result.settings->ToParamString(), settings.ToParamString());
  // Both trees are walked in step, with matching nodes on top of the two stacks. The order of the
  // visit is of no importance as long as both sides push alike.
  std::vector<const MenuNode*> a{user.get()}, b{result.root.get()};
  while (!a.empty()) {
    const MenuNode* x = a.back();
    const MenuNode* y = b.back();
    a.pop_back();
    b.pop_back();
    // Must stop the test on a mismatch: the loop below uses the user's child count to index the
    // result's children, and only the first stack is checked for being empty.
    ASSERT_EQ(x->GetChildCount(), y->GetChildCount());
    if (x->item) {
      EXPECT_EQ(x->item->ToParamString(), y->item->ToParamString());
    }
    if (x->separator) {
      EXPECT_EQ(x->separator->ToParamString(), y->separator->ToParamString());
    }
    if (x->popup) {
      EXPECT_EQ(x->popup->ToParamString(), y->popup->ToParamString());
    }
    for (int i = 0; i < x->GetChildCount(); ++i) {
      a.push_back(x->GetChild(i));
      b.push_back(y->GetChild(i));
    }
  }
}

// The tint is lost only where no library picture is named. A named picture whose file is gone
// keeps its blend and light, and just the mark in positionFlags stays 0.
TEST(TemplateStyleApplierTest, DecorationsKeepTheirTintOnlyWithTheLibraryPictureAtHand) {
  test::TestAppContext app;
  const auto dir = test::FreshDir("apply-decorations");
  const std::string library = (dir / "lib.gif").string();
  // Six bytes of signature with no picture data behind them are enough for the file to count as at
  // hand.
  test::WriteBytes(library, "GIF89a");

  PopupSettings templ;
  // Decoration 0: library picture at hand; 1: no library picture; 2: library picture named but not here.
  const char* libraries[3] = {library.c_str(), "", "/elsewhere/gone.gif"};
  for (int k = 0; k < 3; ++k) {
    templ.decorationImage[k].SetPath("/t/shown" + std::to_string(k) + ".gif");
    templ.decorationImage[k].library.SetValue(libraries[k]);
    templ.decorationColor[k].FromText("#FF0000");
    templ.decorationBlend[k].Set(40);
    templ.decorationLight[k].Set(10);
  }
  struct Expect {
    std::string library;
    int blend, light, mark;
  };
  // With an empty library name the shown picture takes its place, and blend 40 and light 10 drop
  // to 0.
  const Expect expected[3] = {{library, 40, 10, 1}, {"/t/shown1.gif", 0, 0, 0}, {"/elsewhere/gone.gif", 40, 10, 0}};

  // Ticked: the parts come from the template and are settled.
  TemplateStyleFlags flags{};
  flags[kApplySurround] = 1;
  PopupSettings ticked;
  CopyPopupStyle(ticked, templ, flags);
  // Not ticked: the same rule settles the user's own parts.
  PopupSettings own;
  // Gives the user's popup the same unsettled parts as the template, so that one table of
  // expectations fits both popups.
  own.CopyStyle(kPopupStyleDecorations, templ);
  // With every flag at zero no group is ticked, yet the call must still settle the parts that the
  // popup already has.
  CopyPopupStyle(own, templ, TemplateStyleFlags{});
  for (const PopupSettings* p : {&ticked, &own}) {
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(p->decorationImage[k].GetPath(), "/t/shown" + std::to_string(k) + ".gif");
      EXPECT_EQ(p->decorationImage[k].library.Value(), expected[k].library);
      EXPECT_EQ(p->decorationBlend[k].Get(), expected[k].blend);
      EXPECT_EQ(p->decorationLight[k].Get(), expected[k].light);
      EXPECT_EQ(p->positionFlags[k], expected[k].mark);
      EXPECT_EQ(p->decorationColor[k].ToText(), "#FF0000");
    }
  }
}

TEST(TemplateStyleApplierTest, GlobalGroupsComeFromTheTemplateOnlyWhenTickedAndPathsNever) {
  GlobalSettings templ;
  templ.name.SetValue("templ");
  templ.type.Set(kMenuFloat);
  templ.cursor_link.SetPath("pointer");
  templ.delay_hide.Set(5);
  templ.hide_sub.Set(false);
  templ.scroll_h.enable_scroll.Set(true);
  templ.script_path.SetValue("/t/js/");
  templ.image_path.SetValue("/t/img/");
  templ.site_root.SetValue("/t/");
  templ.link_prefix.SetValue("t/");
  templ.fast_js_path.SetPath("/t/menu.js");
  templ.tab_menu_popup_height.Set(99);
  templ.cross_frame.direction = 3;
  templ.preview_bg_color = "#000000";

  const GlobalSettings user;
  struct Row {
    TemplateStyleGroup group;
    std::function<bool(const GlobalSettings&)> taken;
  };
  // Each check holds only when all the fields it names carry the template's values.
  const Row rows[] = {
      {kApplyGeneral, [](const GlobalSettings& g) { return g.name.ToText() == "templ" && g.type.Get() == kMenuFloat && g.cursor_link.GetPath() == "pointer"; }},
      {kApplyAdvanced, [](const GlobalSettings& g) { return g.delay_hide.Get() == 5 && !g.hide_sub.Get(); }},
      {kApplyScrolling, [](const GlobalSettings& g) { return g.scroll_h.enable_scroll.Get(); }},
  };
  // Three choices are tried: nothing, the default set and everything. The last one shows that the
  // fields compared at the end of the loop belong to no group at all.
  for (const TemplateStyleFlags& flags : {TemplateStyleFlags{}, DefaultTemplateStyleFlags(), [] {
         TemplateStyleFlags all;
         all.fill(1);
         return all;
       }()}) {
    // A fresh copy for each choice, so that nothing taken in one round is still there in the next.
    GlobalSettings result(user);
    CopyGlobalStyle(result, templ, flags);
    for (const Row& row : rows) EXPECT_EQ(row.taken(result), flags[row.group] != 0) << row.group;
    // Besides the paths, the tab popup height, the cross-frame direction and the preview
    // background stay the user's too, whatever is ticked.
    EXPECT_EQ(result.script_path.ToText(), user.script_path.ToText());
    EXPECT_EQ(result.image_path.ToText(), user.image_path.ToText());
    EXPECT_EQ(result.site_root.ToText(), user.site_root.ToText());
    EXPECT_EQ(result.link_prefix.ToText(), user.link_prefix.ToText());
    EXPECT_EQ(result.fast_js_path.GetPath(), user.fast_js_path.GetPath());
    EXPECT_EQ(result.tab_menu_popup_height.Get(), user.tab_menu_popup_height.Get());
    EXPECT_EQ(result.cross_frame.direction, user.cross_frame.direction);
    EXPECT_EQ(result.preview_bg_color, user.preview_bg_color);
  }
}

}  // namespace
}  // namespace ob
