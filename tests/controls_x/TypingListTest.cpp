// The list an auto-completion box opens while the user types: it belongs to the box while the box
// has the keys, and it is as tall as the entries it holds.

#include "controls/ui/ComboBoxes.h"
#include "tests/controls_x/ScreenPixels.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ob {
namespace {

namespace x = test::x;
using test::WaitFor;

struct Window {
  QWidget window;
  CHistoryComboBox2* box = new CHistoryComboBox2(&window);
  // Right under the box, where the list opens.
  QPushButton* ok = new QPushButton("OK", &window);
  QLineEdit* other = new QLineEdit(&window);
  Window() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(ok);
    layout->addWidget(other);
    layout->addStretch(1);
    box->addItems({"main", "mainFrame"});
    box->setEditText({});
    window.resize(300, 200);
  }
  // Clicks into the box and types, which opens the list.
  bool TypeInto(const QString& text) {
    return x::Click(*box, QPoint(8, box->height() / 2)) && x::Keys("ctrl+a BackSpace") && x::Type(text) &&
           WaitFor([&] { return box->listDropped(); }, 5000);
  }
  int RowsShown() const {
    QListView* list = box->typingList();
    return (list->height() - 4) / std::max(1, list->sizeHintForRow(0));
  }
};

TEST(TypingList, TheListGoesWhenTheFocusLeavesTheBoxOrTheBoxLeavesTheScreen) {
  Window w;
  ASSERT_TRUE(x::ShowActive(w.window));
  int okClicks = 0;
  QObject::connect(w.ok, &QPushButton::clicked, [&] { ++okClicks; });
  ASSERT_TRUE(w.TypeInto("ma"));
  ASSERT_TRUE(w.box->typingList()->geometry().intersects(QRect(w.ok->mapToGlobal(QPoint()), w.ok->size())));
  ASSERT_TRUE(x::Keys("Tab"));
  EXPECT_EQ(QApplication::focusWidget(), w.ok);
  EXPECT_FALSE(w.box->typingList()->isVisible()) << "Tab left the list over the window";
  ASSERT_TRUE(x::Click(*w.ok));
  EXPECT_TRUE(WaitFor([&] { return okClicks == 1; }, 5000)) << "the button under the list took no click";

  ASSERT_TRUE(w.TypeInto("ma"));
  ASSERT_TRUE(x::Click(*w.other));
  EXPECT_FALSE(w.box->typingList()->isVisible()) << "a click elsewhere left the list open";

  ASSERT_TRUE(w.TypeInto("ma"));
  w.box->hide();
  EXPECT_FALSE(w.box->typingList()->isVisible()) << "the list stayed without its box";
}

TEST(TypingList, TheListGrowsAndShrinksWithItsEntriesWhileOpen) {
  Window w;
  ASSERT_TRUE(x::ShowActive(w.window));
  ASSERT_TRUE(w.TypeInto("ma"));
  EXPECT_EQ(w.RowsShown(), 2);
  // A history entry added while the list is open (the page puts the current text first); the
  // window takes its new size once the X server has it.
  w.box->AddCurrentText(false);
  EXPECT_EQ(w.box->count(), 3);
  EXPECT_TRUE(WaitFor([&] { return w.RowsShown() == 3; }, 5000)) << w.RowsShown() << " rows shown";
  w.box->removeItem(0);
  w.box->removeItem(0);
  EXPECT_TRUE(WaitFor([&] { return w.RowsShown() == 1; }, 5000)) << w.RowsShown() << " rows shown";
}

}  // namespace
}  // namespace ob
