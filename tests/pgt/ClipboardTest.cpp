/*
 * Checks copying and pasting of menu branches. CopyToClipboard turns the children of a node into
 * XML and stores it under one private format; PasteFromClipboard fetches that format and builds a
 * new node tree, or returns null when the content does not fit the document. An in-memory buffer
 * takes the place of the system clipboard, so the tests can inspect the exact bytes and make the
 * clipboard unavailable.
 */
#include "pgt/MenuClipboard.h"
#include "tests/pgt/PgtTestSupport.h"

#include <map>

namespace ob {
namespace {

using test::Child;
using test::ItemText;

// Empty reports the value of available, so a test can make the clipboard refuse a copy. Storing a
// format again replaces its bytes, and a format that was not stored reads as nullopt.
class MemoryClipboard : public ClipboardBuffer {
 public:
  bool Empty() override {
    data.clear();
    return available;
  }
  bool SetData(std::string_view format, std::string bytes) override {
    data[std::string(format)] = std::move(bytes);
    return true;
  }
  std::optional<std::string> GetData(std::string_view format) const override {
    auto it = data.find(std::string(format));
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  bool available = true;
  std::map<std::string, std::string> data;
};

class ClipboardTest : public test::PgtTest {
 protected:
  // A branch as the menu tree's Copy gathers it: clones under a temporary root.
  std::unique_ptr<MenuNode> Branch() {
    MenuModel model;
    MenuNode* owner = model.root();
    owner->GetOrCreatePopup();
    MenuNode* first = model.AppendNew(MenuNode::kItem, owner);
    first->item->a.text.SetValue("First");
    first->MutableItem().background.out_color.SetValue("navy");
    MenuNode* second = model.AppendNew(MenuNode::kItem, owner);
    second->item->a.text.SetValue("Second");
    // The line break is there on purpose: an XML reader turns a plain CR LF into LF, so it
    // survives the round trip only if the writer protects it.
    second->condition_suffix = "x;\r\n";
    MenuNode* inner = model.AppendNew(MenuNode::kItem, second);
    inner->item->a.text.SetValue("Inner");
    model.AppendNew(MenuNode::kSeparator, second);
    second->popup->spacing.Set(7);
    // The root is moved out of the local model, so the nodes outlive it and belong to the caller.
    return std::move(model.Release().first);
  }

  MemoryClipboard clipboard;
  MenuPagelet doc;
};

TEST_F(ClipboardTest, ABranchRoundTrips) {
  auto owner = Branch();
  CopyToClipboard(clipboard, *owner);
  const std::string bytes = clipboard.data.at(kClipboardMimeType);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the bytes.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><velmora_menu>\r\n  <ul>\r\n    <li ", 0), 0u);
  EXPECT_NE(bytes.find("\r\n  </ul>\r\n  <layer>\r\n    <setting>"), std::string::npos);
  // 36 is the length of the expected ending, counting CR and LF as one each. Change both together.
  EXPECT_EQ(bytes.substr(bytes.size() - 36), "\r\n    </node></layer></velmora_menu>");
  EXPECT_EQ(bytes.find("<global>"), std::string::npos);

  auto pasted = PasteFromClipboard(doc, clipboard);
  ASSERT_TRUE(pasted);
  ASSERT_EQ(pasted->GetChildCount(), 2);
  EXPECT_EQ(ItemText(Child(pasted.get(), 0)), "First");
  EXPECT_EQ(Child(pasted.get(), 0)->item->background.out_color.Value(), "navy");
  MenuNode* second = Child(pasted.get(), 1);
  EXPECT_EQ(second->condition_suffix, "x;\r\n");
  ASSERT_TRUE(MenuNode::HasPopup(second));
  EXPECT_EQ(second->popup->spacing.Get(), 7);
  EXPECT_EQ(ItemText(Child(second, 0)), "Inner");
  EXPECT_TRUE(MenuNode::IsSeparator(Child(second, 1)));
  // Copying what was pasted gives the same bytes.
  MemoryClipboard again;
  CopyToClipboard(again, *pasted);
  EXPECT_EQ(again.data.at(kClipboardMimeType), bytes);
}

// A popup without items is different from no popup, and the difference has to survive the round
// trip.
TEST_F(ClipboardTest, AnEmptyPopupRoundTripsEmpty) {
  MenuNode owner;
  owner.GetOrCreatePopup();
  CopyToClipboard(clipboard, owner);
  auto pasted = PasteFromClipboard(doc, clipboard);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(MenuNode::HasPopup(pasted.get()));
  EXPECT_EQ(pasted->GetChildCount(), 0);
}

TEST_F(ClipboardTest, PasteRefusesWhatIsNotMenuNodes) {
  auto owner = Branch();
  const std::string good = CopyToClipboardBytes(*owner);
  // Apart from the plain text, each case is made from valid bytes by one change, so a refusal can
  // be traced to that change.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not xml", "plain text"},
      {"another root", test::Replaced(good, "velmora_menu>", "other>")},
      {"an item without a", test::Replaced(good, "<a href=\"\" target=\"_self\">First</a>", "")},
      {"no layer", good.substr(0, good.find("\r\n  <layer>")) + "</velmora_menu>"},
      {"a DTD", test::Replaced(good, "<velmora_menu>", "<!DOCTYPE velmora_menu [<!ENTITY e \"x\">]><velmora_menu>")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(PasteFromClipboardBytes(doc, c.bytes)) << c.what;
  }
  // Only the private format counts.
  MemoryClipboard text;
  text.SetData("text/plain", good);
  EXPECT_FALSE(PasteFromClipboard(doc, text));
  // A paste that finds nothing must also leave the buffer as it was.
  EXPECT_EQ(text.data.size(), 1u);
  // A tree document pastes only what its nodes hold, and no separator.
  doc.documentKind = 2;
  EXPECT_FALSE(PasteFromClipboardBytes(doc, good));
  MenuModel plain;
  plain.AppendNew(MenuNode::kItem, plain.root())->MutableItem().general.width.Set(50);
  auto pasted =
      PasteFromClipboardBytes(doc, test::Replaced(CopyToClipboardBytes(*plain.root()), "velmora_menu", "velmora_tree"));
  ASSERT_TRUE(pasted);
  // The width 50 was set on the copied item but is not taken over by a tree document, so the new
  // node has 0.
  EXPECT_EQ(Child(pasted.get(), 0)->item->general.width.Get(), 0);
}

TEST_F(ClipboardTest, AFailedCopyLeavesTheClipboardAsItWasOrEmpty) {
  clipboard.SetData("text/plain", "kept");
  // From here Empty returns false, and the copy must then not store its own format.
  clipboard.available = false;
  CopyToClipboard(clipboard, *Branch());
  EXPECT_EQ(clipboard.data.count(kClipboardMimeType), 0u);
  // A tree too deep to write puts nothing on the clipboard.
  clipboard.available = true;
  MenuModel deep;
  MenuNode* node = deep.root();
  // Each new item goes under the one before it, which gives a chain 300 levels deep rather than
  // 300 siblings.
  for (int i = 0; i < 300; ++i) node = deep.AppendNew(MenuNode::kItem, node);
  CopyToClipboard(clipboard, *deep.root());
  // The whole buffer is checked, not just the private format, so a partly written tree would be
  // noticed too.
  EXPECT_TRUE(clipboard.data.empty());
}

}  // namespace
}  // namespace ob
