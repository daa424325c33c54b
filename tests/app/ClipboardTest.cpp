/*
 * Copies a small menu branch to the system clipboard, checks that it is offered under the private
 * format, and pastes it through a second buffer. Ordinary text on the clipboard must then give no
 * branch and stay where it is.
 */
#include "app/ui/QtClipboardBuffer.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "tests/support/TestAppContext.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(SystemClipboard, BranchTravelsUnderThePrivateFormatAndPlainTextIsIgnored) {
  test::TestAppContext context;
  MenuPagelet menu;
  // The holder only carries the branch: the pasted root stands for it, and its two children are
  // the copied items, the second with its own child.
  MenuNode holder;
  MenuNode* first = holder.AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
  MenuNode* second = holder.AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem));
  first->item->a.text.FromText("First");
  second->item->a.text.FromText("Second");
  second->AdoptChild(std::make_unique<MenuNode>(MenuNode::kItem))->item->a.text.FromText("Child");

  CopyToClipboard(SystemClipboard(), holder);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(kClipboardMimeType));

  // A second reader, as another designer would be.
  QtClipboardBuffer other;
  std::unique_ptr<MenuNode> pasted = PasteFromClipboard(menu, other);
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(pasted->GetChildCount(), 2);
  EXPECT_EQ(pasted->GetChild(0)->item->a.text.ToText(), "First");
  ASSERT_EQ(pasted->GetChild(1)->GetChildCount(), 1);
  EXPECT_EQ(pasted->GetChild(1)->GetChild(0)->item->a.text.ToText(), "Child");

  // Setting text replaces the whole clipboard content, the private format included, so the paste
  // finds nothing it can read.
  QApplication::clipboard()->setText("just text");
  EXPECT_EQ(PasteFromClipboard(menu, other), nullptr);
  EXPECT_EQ(QApplication::clipboard()->text(), "just text") << "a failed paste leaves the clipboard alone";
}

}  // namespace
}  // namespace ob
