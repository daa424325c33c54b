// What reaches the screen: windows that open over others, under a window manager with no compositor,
// read back from the screen itself (a window's own picture can be right while the screen shows
// something else in its place).

#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/WorkspaceCommands.h"
#include "controls/ui/CBalloonTip.h"
#include "tests/designer_x/DesignerX.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ob::test::designer {
namespace {

// The share (0..1) of the pixels where the widget is that the screen shows as they should be: the
// widget's own picture, and where a mask cuts the widget's shape, what was there before (`behind`).
double OnScreen(QWidget& widget, const QImage& behind) {
  const QImage own = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage seen =
      x::ScreenPixels(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size())).convertToFormat(QImage::Format_RGB32);
  if (own.size() != seen.size() || own.isNull()) return 0;
  const QRegion shape = widget.mask().isEmpty() ? QRegion(widget.rect()) : widget.mask();
  long same = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      const QRgb a = shape.contains(QPoint(x, y)) ? own.pixel(x, y) : behind.pixel(x, y), b = seen.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 24) ++same;
    }
  return double(same) / (own.width() * own.height());
}

// The widget's pixels reach the screen (after the paints that may still be on their way).
bool ReachesTheScreen(QWidget& widget, const std::string& shot, const QImage& behind = {}) {
  const bool seen = WaitFor([&] { return OnScreen(widget, behind) > 0.97; }, 10000);
  x::ScreenPixels(widget.window()->frameGeometry())
      .save(QString::fromStdString((TestOutputDir("designer") / (shot + ".png")).string()));
  return seen;
}

TEST(Screen, WindowsOpenedOverOthersReachTheScreen) {
  x::WindowManager manager;
  ASSERT_TRUE(manager.running());
  RunOnce({1, {1280, 900}}, [&](CMainFrame& frame) {
    ASSERT_TRUE(WaitPreview(frame));

    // Advanced > Options, Enable Undo/Redo unticked: the question over the modal sheet. The screen is
    // read in one request on the root window; a capture put together window by window, one visual at
    // a time (as xwd -root does while the preview gives the main window a visual of its own), shows
    // black where the question is although the screen holds it.
    bool questionSeen = false, asked = false;
    x::OnModal([](QWidget& w) { return w.inherits("ob::COptionsSheet"); },
               [&](QWidget& sheet) {
                 QCheckBox* undo = nullptr;
                 for (QCheckBox* box : sheet.findChildren<QCheckBox*>())
                   if (box->text().contains("Undo/Redo") && box->isVisible()) undo = box;
                 auto* buttons = sheet.findChild<QDialogButtonBox*>();
                 if (!undo || !buttons) {
                   ADD_FAILURE() << "no Enable Undo/Redo box";
                   static_cast<QDialog&>(sheet).reject();
                   return;
                 }
                 x::OnModal([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                            [&](QWidget& box) {
                              auto& question = static_cast<QMessageBox&>(box);
                              asked = question.text().contains("clear the undo/redo buffer");
                              auto* label = box.findChild<QLabel*>("qt_msgbox_label");
                              questionSeen = label && ReachesTheScreen(*label, "screen-question");
                              x::Click(*question.button(QMessageBox::No));
                            });
                 x::Click(*undo, QPoint(8, undo->height() / 2));
                 x::Click(*buttons->button(QDialogButtonBox::Cancel));
               });
    ASSERT_TRUE(frame.runCommand(cmd::kOptions));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(questionSeen) << "the question is not on the screen";

    // The Undo button's list of steps, opened over the preview.
    ASSERT_TRUE(ClickRow(frame, TopLevel(frame, 0)));
    ASSERT_TRUE(frame.runCommand(189));  // Insert Item After: a step to list
    QToolButton* undoButton = nullptr;
    for (QToolButton* button : frame.findChildren<QToolButton*>())
      if (button->defaultAction() && button->defaultAction()->data().toInt() == cmd::kUndo) undoButton = button;
    ASSERT_NE(undoButton, nullptr);
    ASSERT_TRUE(WaitFor([&] { return undoButton->isEnabled(); }, 5000)) << "no step to undo";
    bool listed = false, rowsSeen = false;
    x::OnPopup([&](QWidget& popup) {
      auto* rows = popup.findChild<QListWidget*>();
      listed = rows && rows->count() > 0;
      rowsSeen = listed && ReachesTheScreen(*rows->viewport(), "screen-undo-list");
      x::Keys("Escape");
    });
    ASSERT_TRUE(x::Click(*undoButton, QPoint(undoButton->width() - 4, undoButton->height() / 2)));
    EXPECT_TRUE(listed) << "no list of steps opened";
    EXPECT_TRUE(rowsSeen) << "the list's rows are not on the screen";

    // The balloon tip: its body and tail, and nothing else of its window.
    CBalloonTip* tip = GetBalloonTip();
    const QPoint point = frame.menuTree()->mapToGlobal(QPoint(40, 200));
    auto show = [&] { return tip->Show("Explains the control", point.x(), point.y(), "Title"); };
    ASSERT_EQ(show(), 1);
    tip->hide();
    ASSERT_TRUE(x::Settle());
    const QImage behind = x::ScreenPixels(tip->geometry()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(show(), 1);
    EXPECT_TRUE(ReachesTheScreen(*tip, "screen-balloon", behind)) << "the tip's window shows beside its outline";
    // The body's corners are round: the window's own corners show what lies behind.
    const QImage seen = x::ScreenPixels(tip->geometry()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(seen.size(), behind.size());
    for (QPoint corner : {QPoint(0, 0), QPoint(seen.width() - 1, 0), QPoint(0, seen.height() - 1),
                          QPoint(seen.width() - 1, seen.height() - 1)})
      EXPECT_EQ(seen.pixel(corner), behind.pixel(corner)) << "the tip's window corner " << corner.x() << "," << corner.y();
    tip->hide();
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
