/*
 * Checks the menu tree and the notices its model sends. Structural changes go through MenuModel,
 * which tells its listeners before and after each one; direct writes to a record are announced by
 * calling NotifyChanged. Snapshots hold on to the records of the tree, so a later write through
 * the Mutable functions copies a held record first and leaves the snapshot as it was. Recorder
 * turns notices into lines, while Shape and Describe turn a tree into text, so that a whole state
 * can be compared at once.
 */
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ob {
namespace {

// Writes each notice as one line; the tree is checked in the "about to" notice to be still as it was.
class Recorder : public MenuModelListener {
 public:
  // The recorder signs itself on and off, so it must be destroyed before the model. A local in a
  // test is, because the model belongs to the fixture.
  explicit Recorder(MenuModel& model) : model_(model) { model_.AddListener(this); }
  ~Recorder() override { model_.RemoveListener(this); }
  void MenuAboutToChange(const MenuChange& c) override {
    pending_ = Line(c);
    // Removal is announced while the node still hangs at the given index. This is the last moment
    // at which a listener can look it up there.
    if (c.kind == MenuChange::kRemoved) stillThere = c.parent->GetChild(c.index) == c.node;
  }
  void MenuChanged(const MenuChange& c) override {
    // Every change comes as a pair.
    EXPECT_EQ(pending_, Line(c));
    lines.push_back(Line(c));
  }
  std::string Name(const MenuNode* n) const {
    if (!n) return "-";
    if (n == model_.root()) return "root";
    return n->item ? n->item->a.text.Value() : "sep";
  }
  std::string Line(const MenuChange& c) const {
    // Indexed directly by the kind, so the order must follow the enumeration in MenuChange; a new
    // kind needs its word at the same place.
    static const char* kinds[] = {"inserted", "removed", "moved", "text", "content", "state", "settings", "replaced"};
    std::string line = std::string(kinds[c.kind]);
    // Removed and replaced lines leave out the node, since after the change it may no longer be
    // there to ask for a name.
    if (c.kind == MenuChange::kRemoved || c.kind == MenuChange::kReplaced) {
      line += " at " + Name(c.parent) + ":" + std::to_string(c.index);
      return line;
    }
    line += " " + Name(c.node) + " at " + Name(c.parent) + ":" + std::to_string(c.index);
    if (c.kind == MenuChange::kMoved) line += " from " + Name(c.oldParent) + ":" + std::to_string(c.oldIndex);
    return line;
  }
  // Hands over the lines and leaves the list empty, so the next check sees just what came after
  // this one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  bool stillThere = false;

 private:
  MenuModel& model_;
  std::string pending_;
};

class MenuModelTest : public ::testing::Test {
 protected:
  MenuNode* Add(MenuNode* parent, const std::string& text) {
    MenuNode* n = model.AppendNew(MenuNode::kItem, parent);
    // Written straight into the record, which is fine for a node just made because no snapshot
    // holds it yet. No notice is sent for the text, so a listener hears the insertion under the
    // default name.
    n->item->a.text.SetValue(text);
    return n;
  }
  // Gives the children of n, not n itself, with deeper levels in brackets: "c b(a)" is a root with
  // c and b, where a lies under b. It also checks on the way that each child points back to its
  // parent.
  std::string Shape(const MenuNode* n) {
    std::string out;
    for (int i = 0; i < n->GetChildCount(); ++i) {
      const MenuNode* c = n->GetChild(i);
      EXPECT_EQ(c->parent, n);
      out += c->item ? c->item->a.text.Value() : "sep";
      if (c->GetChildCount()) out += "(" + Shape(c) + ")";
      if (i + 1 < n->GetChildCount()) out += " ";
    }
    return out;
  }

  // Members are built in this order: the context comes before the model, and root is read from the
  // finished model. It is read just once, so after Replace or Restore the tests ask model.root()
  // again.
  test::TestAppContext ctx;
  MenuModel model;
  MenuNode* root = model.root();
};

TEST_F(MenuModelTest, ListenersHearEveryStructuralChangeInOrder) {
  MenuNode* a = Add(root, "a");
  MenuNode* b = Add(root, "b");
  Recorder rec(model);
  // The third argument is the sibling to insert after, so c lands at index 1 between a and b.
  MenuNode* c = model.InsertNew(MenuNode::kItem, root, a);
  c->item->a.text.SetValue("c");
  model.NotifyChanged(MenuChange::kTextChanged, c);
  MenuNode* d = model.AppendNew(MenuNode::kItem, b);  // b gets a popup: its arrow changes too
  EXPECT_TRUE(model.MoveDown(a));
  // b is already the last child, so nothing moves and no notice is sent.
  EXPECT_FALSE(model.MoveDown(b));
  // a goes in front of d, which shifts d to index 1; the later removal is therefore reported as
  // b:1.
  EXPECT_TRUE(model.Move(a, b, 0));
  EXPECT_TRUE(model.Remove(d));
  b->selected = true;
  model.NotifyChanged(MenuChange::kStateChanged, b);
  // A settings change concerns no node, hence the dashes and the index -1 in its line.
  model.NotifyChanged(MenuChange::kSettingsChanged, nullptr);
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                            "inserted Menu Item 1 at root:1",
                            "text c at root:1",
                            "inserted Menu Item 1 at b:0",
                            "content b at root:2",
                            "moved a at root:1 from root:0",
                            "moved a at b:0 from root:1",
                            "removed at b:1",
                            "state b at root:1",
                            "settings - at -:-1",
                        }));
  EXPECT_TRUE(rec.stillThere);
  EXPECT_EQ(Shape(root), "c b(a)");

  // Refused changes say nothing.
  EXPECT_FALSE(model.Move(b, a, 0));  // into its own subtree
  EXPECT_FALSE(model.Remove(root));
  EXPECT_TRUE(rec.Take().empty());
}

TEST_F(MenuModelTest, MovesDetachesAndClonesKeepTheTreeConsistent) {
  MenuNode* a = Add(root, "a");
  MenuNode* b = Add(root, "b");
  MenuNode* a1 = Add(a, "a1");
  Add(a1, "a11");
  a1->MutableItem().general.width.Set(77);
  // A branch moved keeps its look; the parent it left loses its emptied popup.
  ASSERT_TRUE(model.Move(a1, b, 5));
  EXPECT_EQ(Shape(root), "a b(a1(a11))");
  EXPECT_FALSE(a->popup);
  EXPECT_EQ(a1->item->general.width.Get(), 77);
  EXPECT_EQ(a1->GetDepth(), 2);
  // Within one popup the index is the place after the move.
  Add(root, "c");
  // Order a b c becomes b c a. Counting the index with a still in its old place would give b a c.
  ASSERT_TRUE(model.Move(a, root, 2));
  EXPECT_EQ(Shape(root), "b(a1(a11)) c a");
  EXPECT_TRUE(model.Move(a, root, 2));  // already there
  // Cut and paste elsewhere: the branch leaves whole and comes back whole.
  std::unique_ptr<MenuNode> cut = model.Detach(a1);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->parent, nullptr);
  EXPECT_EQ(Shape(root), "b c a");
  // Insert returns the very node that was cut, so pointers to it stay good across the cut and
  // paste.
  ASSERT_EQ(model.Insert(std::move(cut), root, b), a1);
  EXPECT_EQ(Shape(root), "b a1(a11) c a");
  // A clone is a separate tree with the same shape; placing it twice is refused.
  std::unique_ptr<MenuNode> copy = model.CloneBranch(a1, true);
  EXPECT_EQ(Shape(copy.get()), "a11");
  EXPECT_NE(copy->GetChild(0), a1->GetChild(0));
  MenuNode* placed = model.Append(std::move(copy), root);
  EXPECT_EQ(Shape(root), "b a1(a11) c a a1(a11)");
  // Cloning a branch and placing the clone inside that same branch is allowed, because the clone
  // is finished before it is attached.
  MenuNode* grandchild = model.Append(model.CloneBranch(placed, false), placed->GetChild(0));
  EXPECT_EQ(grandchild, placed->GetChild(0)->GetChild(0));
  // A null sibling means the first place.
  MenuNode* first = model.Insert(model.CloneBranch(root, false), root, nullptr);
  EXPECT_EQ(first, root->GetChild(0));
  std::unique_ptr<MenuNode> attached = std::make_unique<MenuNode>(MenuNode::kItem);
  // A node that already has a parent counts as placed, so Append refuses it and returns null.
  attached->parent = root;
  EXPECT_EQ(model.Append(std::move(attached), root), nullptr);
}

TEST_F(MenuModelTest, ReplacingTheModelIsOneNotice) {
  Add(root, "a");
  Recorder rec(model);
  MenuModel other;
  other.AppendNew(MenuNode::kItem, other.root());
  other.AppendNew(MenuNode::kItem, other.root());
  // Release gives away root and settings together and leaves the other model with a new empty
  // root, still usable.
  auto [newRoot, newSettings] = other.Release();
  EXPECT_EQ(other.root()->GetChildCount(), 0);
  newSettings->type.Set(kMenuTab);
  // A missing root is refused before listeners are told, so the single line recorded below belongs
  // to the second call.
  EXPECT_FALSE(model.Replace(nullptr, std::make_unique<GlobalSettings>()));
  EXPECT_TRUE(model.Replace(std::move(newRoot), std::move(newSettings)));
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"replaced at -:-1"});
  EXPECT_EQ(model.root()->GetChildCount(), 2);
  EXPECT_TRUE(model.IsTabMenu());
}

TEST_F(MenuModelTest, AListenerMayLeaveWhileBeingTold) {
  struct Leaver : MenuModelListener {
    MenuModel* model = nullptr;
    MenuModelListener* other = nullptr;
    int heard = 0;
    void MenuChanged(const MenuChange&) override {
      ++heard;
      // Whichever listener is told first takes both off the list in the middle of the notice. The
      // model must then neither call the other one nor trip over its changed list, so two
      // additions are heard once in total.
      model->RemoveListener(other);
      model->RemoveListener(this);
    }
  } first, second;
  first.model = second.model = &model;
  first.other = &second;
  second.other = &first;
  model.AddListener(&first);
  model.AddListener(&second);
  model.AddListener(&first);  // once only
  Add(root, "a");
  Add(root, "b");
  EXPECT_EQ(first.heard + second.heard, 1);
}

// Everything an undo step must bring back, one line per node in menu order.
std::string Describe(const MenuModel& m) {
  std::string out = m.settings()->name.Value() + " type " + std::to_string(m.settings()->type.Get()) + "\n";
  std::vector<std::pair<const MenuNode*, int>> work{{m.root(), 0}};
  while (!work.empty()) {
    auto [n, depth] = work.back();
    work.pop_back();
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    if (n->item) out += n->item->a.text.Value() + " w" + std::to_string(n->item->general.width.Get());
    if (n->separator) out += "sep " + std::to_string(n->separator->size);
    if (n->popup) out += " popup s" + std::to_string(n->popup->spacing.Get()) + " d" + std::to_string(n->popup->display.Get());
    out += n->selected ? " selected" : "";
    out += n->expanded ? " expanded" : "";
    out += " " + n->condition_prefix + "\n";
    // The work list is a stack, so children are pushed last to first in order to come off first to
    // last.
    for (int i = n->GetChildCount() - 1; i >= 0; --i) work.emplace_back(n->GetChild(i), depth + 1);
  }
  return out;
}

TEST_F(MenuModelTest, ARestoredSnapshotIsExactlyTheMenuItWasTaken) {
  MenuNode* a = Add(root, "a");
  MenuNode* b = Add(root, "b");
  Add(a, "a1");
  model.AppendNew(MenuNode::kSeparator, a)->MutableSeparator().size = 3;
  Add(b, "b1");
  model.settings()->name.SetValue("first");
  const MenuSnapshot first = model.TakeSnapshot();
  const std::string firstText = Describe(model);

  // Every kind of change: records, popup, state, shape and settings.
  a->MutableItem().a.text.SetValue("a changed");
  model.NotifyChanged(MenuChange::kTextChanged, a);
  b->MutablePopup().spacing.Set(9);
  b->selected = true;
  b->condition_prefix = "if (x) {";
  model.NotifyChanged(MenuChange::kStateChanged, b);
  // b loses its single child and with it the popup whose spacing was just set, so restoring the
  // first snapshot has to bring back a whole popup and not just a value.
  model.Move(b->GetChild(0), a, 0);
  // After the move a holds b1, a1 and the separator, so index 1 is a1.
  model.Remove(a->GetChild(1));
  model.InsertNew(MenuNode::kSeparator, root, nullptr);
  model.settings()->type.Set(kMenuTab);
  model.settings()->name.SetValue("second");
  const MenuSnapshot second = model.TakeSnapshot();
  const std::string secondText = Describe(model);
  // If the two texts were equal, the comparisons below would pass without proving anything.
  ASSERT_NE(firstText, secondText);

  Recorder rec(model);
  ASSERT_TRUE(model.Restore(first));
  EXPECT_EQ(Describe(model), firstText);
  EXPECT_EQ(rec.Take(), std::vector<std::string>{"replaced at -:-1"});
  // Writing the restored menu leaves the snapshot as it was.
  model.root()->GetChild(0)->MutableItem().a.text.SetValue("edited after undo");
  model.root()->GetChild(0)->MutablePopup().spacing.Set(44);
  model.settings()->name.SetValue("edited");
  ASSERT_TRUE(model.Restore(second));
  EXPECT_EQ(Describe(model), secondText);
  ASSERT_TRUE(model.Restore(first));
  EXPECT_EQ(Describe(model), firstText);
  // An empty snapshot is refused and the current menu stays.
  EXPECT_FALSE(model.Restore(MenuSnapshot()));
  EXPECT_EQ(Describe(model), firstText);
}

TEST_F(MenuModelTest, SnapshotsShareWhatDidNotChange) {
  for (int i = 0; i < 5; ++i) Add(Add(root, "top"), "sub");
  const MenuSnapshot before = model.TakeSnapshot();
  std::vector<const ItemSettings*> records;
  // Raw pointers are enough here: the snapshot keeps these records alive even after the tree has
  // let go of one, so an address cannot be reused and compare equal by chance.
  for (int i = 0; i < 5; ++i) records.push_back(root->GetChild(i)->GetChild(0)->item.get());
  // Only the written record is copied; the snapshot keeps the old one.
  MenuNode* changed = root->GetChild(2)->GetChild(0);
  changed->MutableItem().a.text.SetValue("new");
  EXPECT_NE(changed->item.get(), records[2]);
  EXPECT_EQ(root->GetChild(3)->GetChild(0)->item.get(), records[3]);
  // A record no snapshot holds is written in place.
  const ItemSettings* own = changed->item.get();
  changed->MutableItem().a.text.SetValue("newer");
  EXPECT_EQ(changed->item.get(), own);

  const MenuSnapshot after = model.TakeSnapshot();
  ASSERT_TRUE(model.Restore(before));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model.root()->GetChild(i)->GetChild(0)->item.get(), records[i]) << i;
  ASSERT_TRUE(model.Restore(after));
  // The record written twice was taken into the second snapshot as it stood, so restoring gives
  // back the same object and not a copy.
  EXPECT_EQ(model.root()->GetChild(2)->GetChild(0)->item.get(), own);
  EXPECT_EQ(model.root()->GetChild(2)->GetChild(0)->item->a.text.Value(), "newer");
  EXPECT_EQ(model.root()->GetChild(4)->GetChild(0)->item.get(), records[4]);
}

// A new item styled exactly like its neighbour shares the neighbour's style block, as items read
// from one file do; a style write through the model gives it a block of its own and leaves the
// neighbour, and a text write after a snapshot copies the record but not the style.
TEST_F(MenuModelTest, ANewItemStyledLikeItsNeighbourSharesItsBlockUntilWritten) {
  MenuNode* first = Add(root, "one");
  first->MutableItem().font.out_face.SetValue("Verdana");
  MenuNode* second = Add(root, "two");
  // Add sets the text in the item's own part, which is not shared, so the style block stays common
  // to both.
  EXPECT_TRUE(second->item->SameStyleBlock(*first->item));
  EXPECT_EQ(second->item->a.text.Value(), "two");
  EXPECT_EQ(first->item->a.text.Value(), "one");

  const MenuSnapshot before = model.TakeSnapshot();
  const ItemSettings* snapshotRecord = second->item.get();
  // MutableItemOwn copies the record for the snapshot's sake but keeps pointing at the same style
  // block. MutableItem below is the one that splits the block, because its caller may write style.
  second->MutableItemOwn().text.SetValue("two changed");
  EXPECT_NE(second->item.get(), snapshotRecord);
  EXPECT_TRUE(second->item->SameStyleBlock(*first->item));
  EXPECT_EQ(snapshotRecord->a.text.Value(), "two");

  second->MutableItem().font.out_face.SetValue("Arial");
  EXPECT_FALSE(second->item->SameStyleBlock(*first->item));
  EXPECT_EQ(first->item->font.out_face.Value(), "Verdana");
  EXPECT_EQ(snapshotRecord->font.out_face.Value(), "Verdana");
  EXPECT_EQ(second->item->a.text.Value(), "two changed");

  ASSERT_TRUE(model.Restore(before));
  EXPECT_EQ(model.root()->GetChild(1)->item->a.text.Value(), "two");
  EXPECT_EQ(model.root()->GetChild(1)->item->font.out_face.Value(), "Verdana");

  // Appending takes the neighbour's look but not its picture: the styles differ, nothing is shared.
  MenuNode* last = model.root()->GetChild(1);
  // Restore has put the old tree back, so the node is fetched from model.root() again and not
  // through second.
  last->MutableItem().image.out.SetPath("/pictures/x.gif");
  MenuNode* third = Add(model.root(), "three");
  EXPECT_FALSE(third->item->SameStyleBlock(*last->item));
  EXPECT_EQ(third->item->image.out.GetPath(), "");
  EXPECT_EQ(last->item->image.out.GetPath(), "/pictures/x.gif");
}

}  // namespace
}  // namespace ob
