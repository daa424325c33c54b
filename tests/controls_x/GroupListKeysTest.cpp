// A group list answers the arrow keys once a row was clicked, as it does after a click on its caption.

#include "settings/ui/CAutoScrollingTypeListCtrl.h"
#include "tests/support/qt/RealInput.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ob {
namespace {

namespace x = test::x;

TEST(GroupListKeys, ArrowKeysMoveTheRowAfterAClickOnARow) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  auto* list = new CAutoScrollingTypeListCtrl(&window);
  layout->addWidget(before);
  layout->addWidget(list);
  list->Rebuild(true, true);
  window.resize(220, 220);
  ASSERT_TRUE(x::ShowActive(window));
  ASSERT_EQ(list->rows().RowCount(), 2);
  for (const char* target : {"row", "caption"}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(x::Click(*before));
    const bool onRow = target[0] == 'r';
    ASSERT_TRUE(x::Click(*list, onRow ? list->RowRect(0).center() : QPoint(list->width() / 2, 10)));
    ASSERT_EQ(list->rows().CurrentRow(), 0);
    ASSERT_TRUE(x::Keys("Down"));
    EXPECT_EQ(list->rows().CurrentRow(), 1);
    ASSERT_TRUE(x::Keys("Up"));
    EXPECT_EQ(list->rows().CurrentRow(), 0);
  }
}

}  // namespace
}  // namespace ob
