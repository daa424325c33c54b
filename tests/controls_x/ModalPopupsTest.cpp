// The colour popup and the popup slider work for a modal dialog: a modal dialog blocks every other
// window of the program, so they must belong to the dialog; and they go when it goes.

#include "app/ui/COptionsSheet.h"
#include "controls/ui/CDlgAdvancedColor.h"
#include "controls/ui/CDlgColorPopup.h"
#include "controls/ui/CPopupSlider.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/ColorPickers.h"
#include "controls/ui/HoverButtons.h"
#include "tests/controls_x/ScreenPixels.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace ob {
namespace {

namespace x = test::x;
using test::WaitFor;

// The middle of a cell of the popup's swatch grid.
QPoint CellCentre(const QWidget& grid, int column, int row) {
  // The grid counts as 19 columns by 15 rows, and integer division drops any leftover pixels. For
  // a grid of 190 by 150 a cell is 10 by 10, so column 0, row 6 gives the point (6, 66).
  const int w = grid.width() / 19, h = grid.height() / 15;
  return {column * w + w / 2 + 1, row * h + h / 2 + 1};
}

TEST(ModalPopups, TheColourPopupPicksTheOptionsPreviewColour) {
  COptionsSheet sheet(OptionsOrigin::Options, nullptr);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  bool opened = false, closed = false;
  // Differs from the red expected below, so the check fails if the click never happens.
  ColorRef picked = -2;
  QString shownText;
  // Registered before exec(), which blocks until the sheet closes; the handler runs inside that
  // call, so its references to these locals stay valid.
  x::OnNextModal([&](QWidget&) {
    sheet.tabs()->setCurrentWidget(sheet.previewPage());
    auto* button = sheet.previewPage()->findChild<CColorDropButton*>();
    if (button && x::Click(*button)) {
      opened = WaitFor([&] { return popup->isVisible(); }, 5000);
      // Pure red: the first column of the seventh row.
      if (opened && x::Click(*popup->grid(), CellCentre(*popup->grid(), 0, 6)))
        closed = WaitFor([&] { return !popup->isVisible(); }, 5000);
      picked = button->color();
      // The colour box is recognised by its limit of seven characters, the length of "#FF0000".
      for (auto* edit : sheet.previewPage()->findChildren<QLineEdit*>())
        if (edit->maxLength() == 7) shownText = edit->text();
    }
    // Runs whether or not the steps above worked, so exec() returns and a failure shows in the
    // expectations instead of as a hang.
    sheet.reject();
  });
  sheet.exec();
  EXPECT_TRUE(opened) << "the popup shows";
  EXPECT_TRUE(closed) << "a click on a swatch picks and closes";
  EXPECT_EQ(picked, MakeColorRef(255, 0, 0));
  EXPECT_EQ(shownText.toUpper(), "#FF0000") << "the colour reaches the dialog's box";
  EXPECT_FALSE(popup->isVisible());
}

TEST(ModalPopups, EscapeClosesTheColourPopupAndLeavesItsDialogOpen) {
  COptionsSheet sheet(OptionsOrigin::Options, nullptr);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  bool opened = false, closed = false, dialogStayed = false;
  x::OnNextModal([&](QWidget&) {
    sheet.tabs()->setCurrentWidget(sheet.previewPage());
    auto* button = sheet.previewPage()->findChild<CColorDropButton*>();
    if (button && x::Click(*button)) {
      opened = WaitFor([&] { return popup->isVisible(); }, 5000);
      (void)x::Keys("Escape");
      closed = WaitFor([&] { return !popup->isVisible(); }, 5000);
      // Read after the wait for the popup and before the handler itself closes the sheet.
      dialogStayed = sheet.isVisible();
    }
    // Had Escape cancelled the sheet, it would be hidden by now, this call would be skipped and
    // exec() would not return Accepted.
    if (sheet.isVisible()) sheet.done(QDialog::Accepted);
  });
  EXPECT_EQ(sheet.exec(), QDialog::Accepted) << "Escape reached the dialog as Cancel";
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed) << "Escape closes the popup";
  EXPECT_TRUE(dialogStayed);
}

TEST(ModalPopups, TheColourPopupOfAModalDialogClosesWithTheDialogAndOutlivesIt) {
  // A QPointer turns null when its object is deleted, so the checks below can tell a destroyed
  // popup from a hidden one without touching freed memory.
  QPointer<CDlgColorPopup> popup = CDlgColorPopup::GetInstance();
  bool opened = false;
  {
    // The inner block makes the sheet's destructor run before the last checks.
    COptionsSheet sheet(OptionsOrigin::Options, nullptr);
    x::OnNextModal([&](QWidget&) {
      sheet.tabs()->setCurrentWidget(sheet.previewPage());
      auto* button = sheet.previewPage()->findChild<CColorDropButton*>();
      if (button && x::Click(*button)) opened = WaitFor([&] { return popup && popup->isVisible(); }, 5000);
      (void)x::CloseWindow(sheet);
      (void)WaitFor([&] { return !sheet.isVisible(); }, 5000);
      if (sheet.isVisible()) sheet.reject();
    });
    sheet.exec();
    EXPECT_TRUE(opened);
    ASSERT_FALSE(popup.isNull());
    EXPECT_FALSE(popup->isVisible()) << "no popup is left on the screen";
  }
  // The shared popup (and the custom colours it shows) outlives the dialog it served.
  ASSERT_FALSE(popup.isNull()) << "the dialog took the popup with it";
  EXPECT_EQ(popup.data(), CDlgColorPopup::GetInstance());
  // Qt deletes children with their parent, so a popup still parented to the sheet would have died
  // with it.
  EXPECT_EQ(popup->parentWidget(), nullptr);
}

CPopupSliderButton* SliderOf(QWidget& dialog, QWidget* buddy) {
  for (auto* s : dialog.findChildren<CPopupSliderButton*>())
    if (s->slider().buddy() == buddy) return s;
  return nullptr;
}

TEST(ModalPopups, ThePopupSliderSetsANumberOfTheAdvancedColourDialog) {
  CDlgAdvancedColor dialog;
  // Starting from black means that any red found later comes from the drag.
  dialog.SetStart(MakeColorRef(0, 0, 0), 100, true);
  CNumberEdit* red = dialog.box(CDlgAdvancedColor::R);
  CPopupSliderButton* arrow = SliderOf(dialog, red);
  ASSERT_NE(arrow, nullptr);
  bool shownWhileHeld = false, hiddenAfterRelease = false;
  x::OnNextModal([&](QWidget&) {
    // The input tool moves the pointer in screen coordinates, so the arrow's centre is mapped to
    // them.
    const QPoint start = arrow->mapToGlobal(arrow->rect().center());
    // Press, hold and drag up (the top of the slider is the largest value) in one gesture; then release.
    QStringList gesture{"mousemove", "--sync", QString::number(start.x()), QString::number(start.y())};
    gesture << "mousedown" << "1" << "sleep" << "0.2";
    // Eight steps of 8 pixels end 64 pixels above the starting point, with a short pause after
    // each.
    for (int i = 1; i <= 8; ++i) {
      gesture << "mousemove" << QString::number(start.x()) << QString::number(start.y() - 8 * i);
      gesture << "sleep" << "0.05";
    }
    (void)x::Xdo(gesture);
    // The gesture holds no mouseup, so the button is still down here.
    shownWhileHeld = arrow->slider().host()->isVisible();
    (void)x::Xdo({"mouseup", "1"});
    hiddenAfterRelease = WaitFor([&] { return !arrow->slider().host()->isVisible(); }, 5000);
    dialog.accept();
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(shownWhileHeld) << "the slider shows while the button is held";
  EXPECT_TRUE(hiddenAfterRelease);
  EXPECT_GT(dialog.red(), 30) << "dragging up raised the value";
  // Green and blue must still be 0: the slider changes only the box it is buddy to.
  EXPECT_EQ(dialog.newColor(), MakeColorRef(dialog.red(), 0, 0));
}

TEST(ModalPopups, ThePopupSliderGoesWhenItsDialogClosesUnderIt) {
  CDlgAdvancedColor dialog;
  dialog.SetStart(MakeColorRef(0, 0, 0), 100, true);
  CPopupSliderButton* arrow = SliderOf(dialog, dialog.box(CDlgAdvancedColor::G));
  ASSERT_NE(arrow, nullptr);
  bool shown = false;
  x::OnNextModal([&](QWidget&) {
    const QPoint start = arrow->mapToGlobal(arrow->rect().center());
    (void)x::Xdo({"mousemove", "--sync", QString::number(start.x()), QString::number(start.y()), "mousedown", "1"});
    // The dialog is closed while the button is still down; the release comes afterwards, so the
    // button is not left pressed.
    shown = WaitFor([&] { return arrow->slider().host()->isVisible(); }, 5000);
    (void)x::CloseWindow(dialog);
    (void)WaitFor([&] { return !dialog.isVisible(); }, 5000);
    (void)x::Xdo({"mouseup", "1"});
    if (dialog.isVisible()) dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(shown);
  (void)x::Settle();
  // The dialog is closed but not yet destroyed, so the arrow and its slider can still be asked.
  EXPECT_FALSE(arrow->slider().host()->isVisible()) << "the slider left with its dialog";
}

}  // namespace
}  // namespace ob
