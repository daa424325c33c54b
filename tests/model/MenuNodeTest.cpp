/*
 * Exercises the menu tree through a `MenuModel`: adding, refusing, removing, moving and cloning
 * nodes, the style a new node takes from its neighbours, and the numbering of popups. A node's
 * children hang under its popup, so several tests first give a node a child and then read `popup`.
 * The fixture gives each test a fresh model, while tests that need a second tree build a local
 * one. Two parts check against independent code: the style-source search against a plain tree
 * walk, and popup lookup against a fake tree view. The last test runs on a small stack.
 */
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>
#include <random>

namespace ob {
namespace {

// Members are constructed in declaration order, so `ctx` is in place before the model, and `root`
// can read from the finished `model`.
class MenuNodeTest : public ::testing::Test {
 protected:
  MenuNode* Item(MenuNode* parent) { return model.AppendNew(MenuNode::kItem, parent); }
  // Only for item nodes: it dereferences `item` unchecked.
  const std::string& Text(const MenuNode* n) { return n->item->a.text.Value(); }

  test::TestAppContext ctx;
  MenuModel model;
  MenuNode* root = model.root();
};

TEST_F(MenuNodeTest, NewItemsAreNumberedAgainstTheirSiblings) {
  MenuNode* a = Item(root);
  MenuNode* b = Item(root);
  MenuNode* c = Item(root);
  EXPECT_EQ(Text(a), "Menu Item 1");
  EXPECT_EQ(Text(b), "Menu Item 2");
  EXPECT_EQ(Text(c), "Menu Item 3");
  // Taking the number 2 away from `b` leaves 1 and 3 in use, the latter twice and once in lower
  // case, so the next item fills the gap with 2 instead of continuing at 4.
  b->item->a.text.SetValue("menu item 3");
  EXPECT_EQ(Text(Item(root)), "Menu Item 2");
  // Only siblings count.
  EXPECT_EQ(Text(Item(a)), "Menu Item 1");
}

TEST_F(MenuNodeTest, OnlyTheExactTextOfANumberTakesIt) {
  // Sibling texts, and the text a new item gets beside them.
  const struct {
    std::vector<std::string> siblings;
    std::string expected;
  } cases[] = {
      {{"MENU ITEM 1", "menu item 2"}, "Menu Item 3"},
      {{"Menu Item 01", "Menu Item +1", "Menu Item 1 ", " Menu Item 1", "Menu Item"}, "Menu Item 1"},
      {{"Menu Item 2", "Menu Item 1", "Menu Item 4"}, "Menu Item 3"},
      {{"Menu Item 1", "Menu Item 99999999999", "Menu Item 3"}, "Menu Item 2"},
      {{"Menu Item 1x", "Menu Item 1"}, "Menu Item 2"},
  };
  // The lowest free number wins: beside 2, 1 and 4 the new item gets 3. Leading zeros, a plus
  // sign, outer spaces or a trailing letter make a text count for nothing, so the second case
  // still yields 1. The number 99999999999 does not fit 32 bits and must not disturb the others: 1
  // and 3 are taken, which leaves 2.
  for (const auto& c : cases) {
    MenuModel menu;
    for (const std::string& text : c.siblings) {
      auto sibling = std::make_unique<MenuNode>(MenuNode::kItem);
      // The text is set before the node joins the menu, and `Append` has to keep it; `AppendNew`
      // would number the node itself.
      sibling->item->a.text.SetValue(text);
      menu.Append(std::move(sibling), menu.root());
    }
    // A separator among the siblings must neither take a number nor upset the search.
    menu.AppendNew(MenuNode::kSeparator, menu.root());
    // The first sibling text names the failing case, so every case needs at least one sibling.
    EXPECT_EQ(Text(menu.AppendNew(MenuNode::kItem, menu.root())), c.expected) << c.siblings.front();
  }
}

TEST_F(MenuNodeTest, RefusedChangesLeaveTheTreeAlone) {
  MenuNode* item = Item(root);
  MenuNode* sep = model.AppendNew(MenuNode::kSeparator, root);
  ASSERT_NE(sep, nullptr);
  // Separators cannot have children, whether the model makes the node or receives it ready-made.
  EXPECT_EQ(model.AppendNew(MenuNode::kItem, sep), nullptr);
  EXPECT_EQ(model.Append(nullptr, sep), nullptr);
  EXPECT_EQ(model.Append(std::make_unique<MenuNode>(MenuNode::kItem), sep), nullptr);
  // A refusal must come before any popup is created, or the separator would be left with an empty
  // one.
  EXPECT_EQ(sep->popup, nullptr);
  EXPECT_EQ(root->GetChildCount(), 2);

  MenuNode stranger(MenuNode::kItem);
  EXPECT_FALSE(model.Remove(&stranger));
  EXPECT_FALSE(model.Remove(root));
  // The third argument of `Insert` is the sibling to insert after. A stranger is refused both
  // under a parent without children and under one that has some.
  EXPECT_EQ(model.Insert(std::make_unique<MenuNode>(MenuNode::kItem), item, &stranger), nullptr);
  EXPECT_EQ(model.Insert(std::make_unique<MenuNode>(MenuNode::kItem), root, &stranger), nullptr);
  // A node of another tree is not this model's to change.
  MenuModel other;
  MenuNode* foreign = other.AppendNew(MenuNode::kItem, other.root());
  EXPECT_EQ(model.AppendNew(MenuNode::kItem, foreign), nullptr);
  EXPECT_FALSE(model.Remove(foreign));
  EXPECT_EQ(other.root()->GetChildCount(), 1);
  EXPECT_EQ(model.InsertNew(MenuNode::kItem, root, &stranger), nullptr);
  // `item` is first and `sep` is last, so neither can go further; the one legal move then swaps
  // them.
  EXPECT_FALSE(model.MoveUp(item));
  EXPECT_FALSE(model.MoveDown(sep));
  EXPECT_TRUE(model.MoveDown(item));
  EXPECT_EQ(root->GetChild(1), item);
  // With two children the valid indexes are 0 and 1; anything outside, negative included, gives
  // null instead of failing.
  EXPECT_EQ(root->GetChild(2), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
}

TEST_F(MenuNodeTest, RemovingTheLastChildDeletesThePopup) {
  MenuNode* top = Item(root);
  MenuNode* sub = Item(top);
  // `HasPopup` is called with the node as an argument because it also serves as a predicate for
  // `FindStyleSource`.
  EXPECT_TRUE(MenuNode::HasPopup(top));
  EXPECT_TRUE(model.Remove(sub));
  EXPECT_FALSE(MenuNode::HasPopup(top));
  EXPECT_EQ(top->GetChildCount(), 0);
}

TEST_F(MenuNodeTest, NewSubmenusTakeTheStyleOfLikePopups) {
  // The root needs its popup early because the style source is set up through it before the first
  // submenu exists.
  root->GetOrCreatePopup();
  MenuNode* first = Item(root);
  root->popup->display.Set(0);  // a horizontal menu bar
  root->popup->spacing.Set(11);
  root->popup->direction.Set(3);
  // The only popup is the root's: no orientation, direction, position or decorations; vertical.
  MenuNode* sub = Item(first);
  // Spacing 11 is inherited, while display 0 and direction 3 are not: the submenu stands upright
  // with direction 0. Gaining its first child also gives `first` the standard arrow image.
  EXPECT_EQ(first->popup->display.Get(), 1);
  EXPECT_EQ(first->popup->direction.Get(), 0);
  EXPECT_EQ(first->popup->spacing.Get(), 11);
  EXPECT_EQ(first->item->arrow.out.GetPath(), ctx.installFolder + "/Resource/arrow_r.gif");

  // A second-level popup is a closer source: everything but decorations and columns.
  first->popup->direction.Set(4);
  first->popup->corner_x.Set(5);
  first->popup->enable_decoration.Set(true);
  // The arrow belongs to the owner's item, not to the popup, yet it has to follow the popup's
  // style to the next submenu owner.
  first->MutableItem().arrow.out.SetPath("/my/arrow.gif");
  first->MutableItem().arrow.width.Set(13);
  MenuNode* second = Item(root);
  Item(second);
  EXPECT_EQ(second->popup->direction.Get(), 4);
  EXPECT_EQ(second->popup->corner_x.Get(), 5);
  // The source has decoration switched on, so false here shows that it was left out and not merely
  // unset.
  EXPECT_FALSE(second->popup->enable_decoration.Get());
  EXPECT_EQ(second->item->arrow.out.GetPath(), "/my/arrow.gif");
  EXPECT_EQ(second->item->arrow.width.Get(), 13);
  (void)sub;
}

TEST_F(MenuNodeTest, GettingAPopupNeverTurnsIt) {
  PopupSettings& p = root->GetOrCreatePopup();
  p.display.Set(0);
  // The second call has to return the existing popup as it is; putting the vertical default back
  // would turn a horizontal bar.
  EXPECT_EQ(root->GetOrCreatePopup().display.Get(), 0);
}

TEST_F(MenuNodeTest, NewItemsTakeTheSizeOfTheFirstItem) {
  MenuNode* a = Item(root);
  a->MutableItem().general.width.Set(120);
  a->MutableItem().general.height.Set(30);
  MenuNode* b = Item(root);
  EXPECT_EQ(b->item->general.width.Get(), 120);  // vertical popup: width
  root->popup->display.Set(0);
  // A null sibling means insertion at the front. The height still comes from `a`, which was first
  // until this call, so `c` gets 30.
  MenuNode* c = model.InsertNew(MenuNode::kItem, root, nullptr);
  EXPECT_EQ(c->item->general.height.Get(), 30);
  EXPECT_EQ(root->GetChild(0), c);
  // With `mc_enable` set the size rule is off, and the appended node keeps height 0 although its
  // siblings have 30.
  root->popup->mc_enable.Set(true);
  MenuNode* loose = model.Append(std::make_unique<MenuNode>(MenuNode::kItem), root);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->item->general.height.Get(), 0);

  // A tab menu takes the height even in a vertical popup; the rule is the menu's own, whichever
  // menu the designer shows.
  MenuModel tab;
  tab.settings()->type.Set(kMenuTab);
  MenuNode* v1 = tab.AppendNew(MenuNode::kItem, tab.root());
  v1->MutableItem().general.height.Set(44);
  // Ready-made nodes follow the size rule just as those from `AppendNew` do, so both ways are
  // tried.
  MenuNode* v2 = tab.Append(std::make_unique<MenuNode>(MenuNode::kItem), tab.root());
  EXPECT_EQ(v2->item->general.height.Get(), 44);
  EXPECT_EQ(v2->item->general.width.Get(), 0);
  MenuNode* v3 = tab.AppendNew(MenuNode::kItem, tab.root());
  EXPECT_EQ(v3->item->general.height.Get(), 44);
}

TEST_F(MenuNodeTest, NewItemsAndSeparatorsCopyTheirNeighbours) {
  MenuNode* a = Item(root);
  a->MutableItem().background.out_color.SetValue("red");
  a->MutableItem().image.out.SetPath("/i.gif");
  MenuNode* added = Item(root);
  EXPECT_EQ(added->item->background.out_color.Value(), "red");
  EXPECT_TRUE(added->item->image.out.GetPath().empty());  // readers' mask leaves the image
  // Inserting after a sibling copies more than appending does: here the image path comes along
  // too.
  MenuNode* inserted = model.InsertNew(MenuNode::kItem, root, a);
  EXPECT_EQ(root->GetChild(1), inserted);
  EXPECT_EQ(inserted->item->image.out.GetPath(), "/i.gif");

  MenuNode* s1 = model.AppendNew(MenuNode::kSeparator, root);
  s1->separator->size = 5;
  s1->separator->bg_color.SetValue("blue");
  s1->separator->bg_transparent.Set(true);
  s1->separator->line_img.out.SetPath("/line.gif");
  MenuNode* s2 = model.InsertNew(MenuNode::kSeparator, root, s1);
  // The size is the exception: `s1` has 5, but the new separator stays at 1, while colour,
  // transparency and line image are copied.
  EXPECT_EQ(s2->separator->size, 1);
  EXPECT_EQ(s2->separator->bg_color.Value(), "blue");
  EXPECT_TRUE(s2->separator->bg_transparent.Get());
  EXPECT_EQ(s2->separator->line_img.out.GetPath(), "/line.gif");
  // The defaults prove the checks above: 1 is the untouched size, and "blue" can only have come
  // from `s1`.
  SeparatorSettings fresh;
  EXPECT_EQ(fresh.size, 1);
  EXPECT_EQ(fresh.bg_color.Value(), "#000000");
  EXPECT_EQ(fresh.line_img.width.Get(), -1);
}

TEST_F(MenuNodeTest, PopupNumbersFollowDepthFirstOrder) {
  MenuNode* first = Item(root);
  MenuNode* second = Item(root);
  MenuNode* sub = Item(first);
  Item(sub);
  Item(second);
  Item(first);
  // The search counts through the reference, so the counter must be back at 0 before each call.
  // Numbers follow position in the tree: root 0, `first` 1, `sub` 2, `second` 3. Nodes without a
  // popup take no number.
  int counter = 0;
  EXPECT_TRUE(root->FindPopupIndex(counter, root));
  EXPECT_EQ(counter, 0);
  const MenuNode* expected[] = {first, sub, second};
  for (int i = 0; i < 3; ++i) {
    counter = 0;
    EXPECT_TRUE(expected[i]->FindPopupIndex(counter, root));
    EXPECT_EQ(counter, i + 1);
  }
  counter = 0;
  // A leaf owns no popup, so it has no number to find.
  EXPECT_FALSE(sub->GetChild(0)->FindPopupIndex(counter, root));
  std::array<bool, 2> flags{false, false};
  // The flags are indexed by the `display` value. Only `second` is horizontal, so `flags[0]`
  // depends on the walk reaching the last branch.
  second->popup->display.Set(0);
  root->CollectPopupOrientations(flags);
  EXPECT_TRUE(flags[0] && flags[1]);
  // Levels are counted below the node asked: root has `first`, `sub` and a leaf under it, which is
  // three, while `first` has only two. Depth counts from root at 0, which puts the leaf at 3.
  EXPECT_FALSE(root->IsAtMostTwoLevels());
  EXPECT_TRUE(first->IsAtMostTwoLevels());
  EXPECT_EQ(sub->GetChild(0)->GetDepth(), 3);
}

// The menu tree panel's tree, made here as a mirror of a model (or not).
struct FakeTree : MenuTreeView {
  struct Node {
    // A plain back pointer; ownership runs downwards through `children`.
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };
  Node top;
  // The view's handles are not const, so the const method has to cast to hand out its own member.
  Item RootItem() const override { return const_cast<Node*>(&top); }
  Item FirstChild(Item item) const override {
    auto* n = static_cast<Node*>(item);
    return n->children.empty() ? nullptr : n->children.front().get();
  }
  Item NextSibling(Item item) const override {
    auto* n = static_cast<Node*>(item);
    if (!n->parent) return nullptr;
    auto& sibs = n->parent->children;
    // The loop stops before the last child, which has no successor and falls through to null.
    for (std::size_t i = 0; i + 1 < sibs.size(); ++i)
      if (sibs[i].get() == n) return sibs[i + 1].get();
    return nullptr;
  }
  Item Parent(Item item) const override { return static_cast<Node*>(item)->parent; }
  // Records the view node of each model node. The nodes are held by pointer, so the recorded
  // addresses stay valid when a `children` vector grows.
  static void Mirror(const MenuNode* model, Node* view, std::map<const MenuNode*, Node*>& map) {
    map[model] = view;
    for (int i = 0; i < model->GetChildCount(); ++i) {
      view->children.push_back(std::make_unique<Node>());
      view->children.back()->parent = view;
      Mirror(model->GetChild(i), view->children.back().get(), map);
    }
  }
};

TEST_F(MenuNodeTest, TreeItemsOfPopups) {
  MenuNode* first = Item(root);
  MenuNode* second = Item(root);
  MenuNode* sub = Item(first);
  Item(sub);
  Item(second);
  FakeTree tree;
  std::map<const MenuNode*, FakeTree::Node*> map;
  FakeTree::Mirror(root, &tree.top, map);
  // Listed in the order of their popup numbers, so the index is the number to look up.
  const MenuNode* owners[] = {root, first, sub, second};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(root->FindTreeItemOfPopup(i, tree), map[owners[i]]) << i;
  EXPECT_EQ(root->FindTreeItemOfPopup(4, tree), nullptr);
  // A tree that lost an item does not mirror the model: no answer instead of a wrong one.
  map[second]->parent->children.pop_back();
  // `second` was the last child, so its view node is gone and `map[second]` must not be used any
  // more. The model still has a popup 3, but the view has no item for it.
  EXPECT_EQ(root->FindTreeItemOfPopup(3, tree), nullptr);
}

TEST_F(MenuNodeTest, CloneCopiesTheSubtree) {
  MenuNode* top = Item(root);
  top->condition_prefix = "if (x) {";
  top->advanced_disable = true;
  top->selected = true;
  MenuNode* a = Item(top);
  a->MutableItem().general.width.Set(90);
  MenuNode* b = Item(top);
  b->MutableItem().general.width.Set(40);
  model.AppendNew(MenuNode::kSeparator, top)->separator->size = 4;
  top->popup->enable_decoration.Set(true);
  top->popup->display.Set(0);
  top->popup->positionFlags[2] = 0;

  // Without the subtree only the node's own data is copied, and the clone has no popup at all.
  std::unique_ptr<MenuNode> shallow = model.CloneBranch(top, false);
  EXPECT_EQ(shallow->popup, nullptr);
  EXPECT_EQ(shallow->condition_prefix, "if (x) {");

  std::unique_ptr<MenuNode> copy = model.CloneBranch(top, true);
  ASSERT_EQ(copy->GetChildCount(), 3);
  EXPECT_TRUE(copy->advanced_disable && copy->selected);
  EXPECT_TRUE(copy->popup->enable_decoration.Get());
  EXPECT_EQ(copy->popup->display.Get(), 0);
  // The original holds 0 here, so 1 shows that this flag is not carried over by cloning.
  EXPECT_EQ(copy->popup->positionFlags[2], 1);
  // Parent links must point into the copy, which has to outlive the original.
  EXPECT_EQ(copy->GetChild(0)->parent, copy.get());
  EXPECT_EQ(copy->GetChild(2)->separator->size, 4);
  // Clone with the width rule of appending: the popup is horizontal, so heights follow the first.
  EXPECT_EQ(copy->GetChild(1)->item->general.width.Get(), 40);
  // In a vertical popup the clone's second item takes the width of the first, so its 40 becomes
  // 90.
  top->popup->display.Set(1);
  std::unique_ptr<MenuNode> vertical = model.CloneBranch(top, true);
  EXPECT_EQ(vertical->GetChild(1)->item->general.width.Get(), 90);
}

TEST_F(MenuNodeTest, CopyItemStateBetweenMouseStates) {
  MenuNode* n = Item(root);
  ItemSettings& s = *n->item;
  s.background.out_color.SetValue("red");
  s.background.out_image.SetPath("/bg.gif");
  s.background.out_image.library.SetValue("/lib.gif");
  s.font.out_face.SetValue("Arial");
  s.font.bold[0].Set(true);
  s.icon.out.SetPath("/icon.gif");
  s.icon.width.Set(16);
  s.arrow.out.SetPath("/arrow.gif");
  // The first argument is the state written to: 1 fills `over` from `out`, 0 goes the other way.
  // The second is a bit mask of what to copy, and 0x1FF sets all nine low bits.
  EXPECT_TRUE(n->CopyItemState(1, 0x1FF));
  EXPECT_EQ(s.background.over_color.Value(), "red");
  EXPECT_EQ(s.background.over_image.library.Value(), "/lib.gif");
  EXPECT_EQ(s.font.over_face.Value(), "Arial");
  EXPECT_TRUE(s.font.bold[1].Get());
  EXPECT_EQ(s.icon.over.GetPath(), "/icon.gif");
  EXPECT_TRUE(s.arrow.over.GetPath().empty());  // no submenu
  s.general.type.Set(2);
  s.font.over_face.SetValue("Times");
  s.image.over.SetPath("/over.gif");
  // The smaller mask has two bits set, 0x100 and 0x004. The image is copied back, but the face
  // "Times" is not, as the item's type is now 2.
  EXPECT_TRUE(n->CopyItemState(0, 0x104));
  EXPECT_EQ(s.font.out_face.Value(), "Arial");  // not for an image item
  EXPECT_EQ(s.image.out.GetPath(), "/over.gif");
  // The root is refused even with the full mask.
  EXPECT_FALSE(root->CopyItemState(0, 0x1FF));
}

TEST_F(MenuNodeTest, EqualizeSizes) {
  MenuNode* a = Item(root);
  model.AppendNew(MenuNode::kSeparator, root);
  MenuNode* b = Item(root);
  root->popup->mc_enable.Set(true);
  a->MutableItem().general.width.Set(50);
  b->MutableItem().general.height.Set(60);
  // The values come from different ends of the popup: the width 50 from the first item, the height
  // 60 from the last. Neither position may therefore be preferred, and the separator between them
  // must be skipped.
  root->EqualizeItemWidths();
  root->EqualizeItemHeights();
  EXPECT_EQ(b->item->general.width.Get(), 50);
  EXPECT_EQ(a->item->general.height.Get(), 60);
}

// The style-source search as the plain walk over the whole tree that it stands for.
MenuNode* ReferenceStyleSource(MenuNode* root, const MenuNode* node, MenuNode::Predicate pred, bool fallback) {
  // Every node except the root, in depth-first order with parents before their children.
  std::vector<MenuNode*> order;
  std::function<void(MenuNode*)> walk = [&](MenuNode* n) {
    for (int i = 0; i < n->GetChildCount(); ++i) {
      order.push_back(n->GetChild(i));
      walk(n->GetChild(i));
    }
  };
  walk(root);
  // The root has no parent; -100 is a depth no node has, so `same` stays empty for it.
  const int parentDepth = node->parent ? node->parent->GetDepth() : -100;
  MenuNode *sibling = nullptr, *same = nullptr, *any = nullptr;
  // The walk starts at the root: for the root itself every other node comes after it.
  bool before = node != root;
  for (MenuNode* m : order) {
    // A node is never its own source. From here on candidates come after it, its own descendants
    // first.
    if (m == node) {
      before = false;
      continue;
    }
    if (!pred(m)) continue;
    auto take = [&](MenuNode*& slot) {
      // Before the node each match replaces the last, so the nearest one remains; after it only an
      // empty slot is filled. With matches A, B, the node, then C, the result is B; without A and
      // B it is C.
      if (before || !slot) slot = m;
    };
    if (m->parent == node->parent) take(sibling);
    if (m->parent && m->parent->GetDepth() == parentDepth) take(same);
    take(any);
  }
  // Closeness in the tree beats closeness in the walk: a sibling first, then a node at the same
  // depth. The fallback returns the parent without testing it against `pred`, and for the root
  // that is null.
  if (sibling) return sibling;
  if (same) return same;
  if (fallback) return node->parent;
  return any;
}

TEST_F(MenuNodeTest, StyleSourceMatchesTheWholeTreeWalk) {
  // A fixed seed gives the same trees on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    auto tree = std::make_unique<MenuNode>();
    std::vector<MenuNode*> nodes{tree.get()};
    for (int i = 0; i < 60; ++i) {
      MenuNode* parent = nodes[rng() % nodes.size()];
      // Separators take no children, so a round that draws one as parent adds nothing and the tree
      // may end up with fewer than 61 nodes.
      if (parent->separator) continue;
      nodes.push_back(
          parent->AdoptChild(std::make_unique<MenuNode>(rng() % 4 == 0 ? MenuNode::kSeparator : MenuNode::kItem)));
    }
    for (MenuNode* n : nodes) {
      for (MenuNode::Predicate pred : {&MenuNode::IsItem, &MenuNode::IsSeparator, &MenuNode::HasPopup}) {
        for (bool fallback : {false, true}) {
          EXPECT_EQ(MenuNode::FindStyleSource(n, pred, fallback), ReferenceStyleSource(tree.get(), n, pred, fallback));
        }
      }
    }
  }
}

// Runs the work on a thread with a small stack: a walk that recursed once per level would overflow it.
void RunOnSmallStack(void (*work)()) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 131072 bytes over the 4000 levels of the test below leave about 32 bytes a level, too little
  // for a call frame each.
  pthread_attr_setstacksize(&attr, 128 * 1024);
  pthread_t thread;
  // The function pointer travels through the thread's `void*` argument, so `work` must be a lambda
  // without captures. A failed assertion leaves only this function; the caller notices because its
  // result was never computed.
  ASSERT_EQ(pthread_create(&thread, &attr, [](void* w) -> void* { reinterpret_cast<void (*)()>(w)(); return nullptr; },
                           reinterpret_cast<void*>(work)), 0);
  // The caller reads what the thread wrote, so the thread must have ended first.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST_F(MenuNodeTest, DeepTreesAreClonedAndDeletedWithoutRecursion) {
  // Static because the lambda cannot capture, and reset separately because a repeated run in the
  // same process would otherwise add to the old count.
  static int depth;
  depth = 0;
  RunOnSmallStack([] {
    // The model and the copy are also destroyed inside the lambda, which puts deletion on the
    // small stack too.
    MenuModel menu;
    MenuNode* deep = menu.root();
    MenuNode* tip = deep;
    for (int i = 0; i < 4000; ++i) tip = tip->AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
    std::unique_ptr<MenuNode> copy = menu.CloneBranch(deep, true);
    // Counts the nodes that own a popup: the root and all below it but the tip, which makes 4000.
    for (const MenuNode* n = copy.get(); n->popup; n = n->GetChild(0)) ++depth;
    int counter = 0;
    // Neither this result nor the flags are checked; the calls only have to finish within the
    // stack.
    tip->parent->FindPopupIndex(counter, deep);
    std::array<bool, 2> flags{false, false};
    deep->CollectPopupOrientations(flags);
    // Like nodes found only through the whole deep branch, first before it and then after it.
    MenuNode* bottom = menu.AppendNew(MenuNode::kSeparator, tip);
    MenuNode* front = menu.InsertNew(MenuNode::kItem, deep, nullptr);
    // A wrong source is reported through `depth`: -1 can never equal the 4000 expected after the
    // thread has ended.
    if (MenuNode::FindStyleSource(front, MenuNode::IsSeparator, false) != bottom) depth = -1;
    MenuNode* back = menu.AppendNew(MenuNode::kSeparator, deep);
    if (MenuNode::FindStyleSource(back, MenuNode::IsSeparator, false) != bottom) depth = -1;
  });
  EXPECT_EQ(depth, 4000);
}

}  // namespace
}  // namespace ob
