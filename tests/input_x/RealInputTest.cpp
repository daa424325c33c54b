#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// The input the window tests rely on really goes through the X server and the window manager:
// typing reaches the focused box, a modal dialog can be worked while its caller waits, a drag drops,
// and the close box's request reaches the window.
namespace {

class Window : public QWidget {
 public:
  Window() {
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit;
    button = new QPushButton("Ask");
    list = new QListWidget;
    list->addItems({"one", "two", "three"});
    list->setDragDropMode(QAbstractItemView::InternalMove);
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(list);
    QObject::connect(button, &QPushButton::clicked, this, [this] {
      answer = QMessageBox::question(this, "Question", "Go on?");
    });
    resize(400, 400);
  }
  QLineEdit* edit;
  QPushButton* button;
  QListWidget* list;
  int answer = 0;
  bool closeAsked = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    closeAsked = true;
    event->accept();
  }
};

TEST(RealInput, TypingModalDialogsDragsAndTheCloseBoxReachTheWindow) {
  namespace x = ob::test::x;
  Window window;
  ASSERT_TRUE(x::ShowActive(window));

  ASSERT_TRUE(x::Click(*window.edit));
  ASSERT_TRUE(x::Click(*window.edit));  // a second click where the pointer already is
  ASSERT_TRUE(x::Type(QString::fromUtf8("über 100% 成功")));
  EXPECT_EQ(window.edit->text(), QString::fromUtf8("über 100% 成功"));

  bool sawDialog = false;
  x::OnNextModal([&](QWidget& dialog) {
    sawDialog = dialog.isWindow();
    x::Keys("alt+y");
  });
  ASSERT_TRUE(x::Click(*window.button));
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(window.answer, QMessageBox::Yes);

  QWidget* viewport = window.list->viewport();
  const QRect first = window.list->visualItemRect(window.list->item(0));
  const QRect last = window.list->visualItemRect(window.list->item(2));
  ASSERT_TRUE(x::Drag(*viewport, first.center(), *viewport, QPoint(last.center().x(), last.bottom() - 1)));
  EXPECT_EQ(window.list->item(0)->text(), "two");
  EXPECT_EQ(window.list->item(2)->text(), "one");

  ASSERT_TRUE(x::CloseWindow(window));
  EXPECT_TRUE(ob::test::WaitFor([&] { return window.closeAsked; }, 5000));
}

}  // namespace
