/*
 * Drives the colour widgets with simulated mouse and keyboard input: the drop-down button with its
 * popup grid and eyedropper, the advanced dialog, the hex box and the four-sided button. A button
 * opens the popup on a press, and a choice there comes back as the button's new colour and a
 * colorChanged signal. The popup, the palette and the stored swatches are shared by the tests, so
 * a test that changes one of them has to put it back. Positions are compared in global
 * coordinates, so the windows must really be shown.
 */
#include "controls/ColorPalette.h"
#include "controls/ui/CDlgAdvancedColor.h"
#include "controls/ui/CDlgColorPopup.h"
#include "controls/ui/ColorPickers.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/StaticControls.h"

#include "platform/Profile.h"
#include "tests/controls_ui/UiTestSupport.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ob {
namespace {

// Integer division gives the size of one cell, and half a cell more leads to its middle, so the
// click keeps clear of the borders between swatches.
QPoint CellCentre(CColorSwatchStatic* grid, int column, int row) {
  const int w = grid->width() / kPaletteColumns, h = grid->height() / kPaletteRows;
  return QPoint(column * w + w / 2, row * h + h / 2);
}

// The button is a child of the window, which deletes it, so the raw pointer is valid as long as
// the fixture.
struct ColorButtonFixture {
  QWidget window;
  CColorDropButton* button;
  ColorButtonFixture() {
    window.resize(200, 120);
    button = new CColorDropButton(&window);
    button->setGeometry(20, 20, 40, 22);
    button->SetColor(MakeColorRef(255, 0, 0), 255);
    test::ShowTop(window);
  }
};

TEST(ColorControlsTest, PickingASwatchReportsTheColour) {
  // Clearing the stored swatches before loading gives the palette its defaults, so the clicked
  // cell holds the expected colour.
  Profile::Get().DeleteSection(kColorSwatchSection);
  LoadColorSwatches();
  ColorButtonFixture f;
  QSignalSpy opened(f.button, &CColorDropButton::popupOpened);
  QSignalSpy changed(f.button, &CColorDropButton::colorChanged);
  // The popup opens on the press alone. Press and release are sent apart so that its state can be
  // checked in between.
  QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(opened.count(), 1);
  // Placed under the button, one pixel to its left.
  EXPECT_EQ(popup->pos(), f.button->mapToGlobal(QPoint(-1, f.button->height())));
  EXPECT_EQ(popup->color(), MakeColorRef(255, 0, 0));
  // Released where it was pressed, the mouse picks nothing: the single change counted below comes
  // from the grid.
  QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(10, 10));
  CColorSwatchStatic* grid = popup->grid();
  QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(grid, 0, 8));  // pure blue
  QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(grid, 0, 8));
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(f.button->color(), MakeColorRef(0, 0, 255));
}

TEST(ColorControlsTest, PopupOpensAboveAButtonNearTheScreenBottom) {
  ColorButtonFixture f;
  const QRect screen = f.window.screen()->geometry();
  // This puts the button about 40 pixels above the bottom of the screen, too little room for the
  // popup below it.
  f.window.move(screen.left() + 100, screen.bottom() - 60);
  // The window system may apply the move late, and mapToGlobal has to see the new position.
  QTest::qWait(20);
  QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(10, 10));
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->pos().y() + popup->height(), f.button->mapToGlobal(QPoint(0, 0)).y());
  // The popup is a shared object and must not stay open for the next test.
  popup->HidePopup();
}

TEST(ColorControlsTest, EscapeClosesThePopupWithoutAColour) {
  ColorButtonFixture f;
  QSignalSpy changed(f.button, &CColorDropButton::colorChanged);
  QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(10, 10));
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  ASSERT_TRUE(popup->isVisible());
  QTest::mousePress(popup->grid(), Qt::LeftButton, {}, CellCentre(popup->grid(), 3, 3));  // picks, held
  // A swatch is already chosen but the mouse is still down, so Escape has to drop that choice. The
  // key goes to the button, not to the popup.
  QTest::keyClick(f.button, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(f.button->color(), MakeColorRef(255, 0, 0));
  // Completes the press from above, so no mouse button still counts as held afterwards.
  QTest::mouseRelease(popup->grid(), Qt::LeftButton, {}, CellCentre(popup->grid(), 3, 3));
}

TEST(ColorControlsTest, EyedropperReadsTheScreenOnlyOutsideThePopupAndButton) {
  ColorButtonFixture f;
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  // The fake reader puts the x position into the red part, so the colour shows which point was
  // read, and no real screen content is needed.
  popup->SetScreenReader([](const QPoint& p) -> std::optional<ColorRef> { return MakeColorRef(p.x() % 256, 7, 9); });
  QSignalSpy changed(f.button, &CColorDropButton::colorChanged);
  QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(popup->isVisible());
  // Still over the button: nothing is read.
  QTest::mouseMove(f.button, QPoint(12, 10));
  EXPECT_EQ(popup->color(), MakeColorRef(255, 0, 0));
  // The point lies to the right of the button and above it, and therefore clear of the popup too,
  // which opens underneath.
  const QPoint outside(f.button->width() + 100, -15);
  QTest::mouseMove(f.button, outside);
  const int x = f.button->mapToGlobal(outside).x();
  EXPECT_EQ(popup->color(), MakeColorRef(x % 256, 7, 9));
  QTest::mouseRelease(f.button, Qt::LeftButton, {}, outside);
  popup->HidePopup();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(f.button->color(), MakeColorRef(x % 256, 7, 9));
  // The popup outlives this test, so the fake reader must not stay in it.
  popup->SetScreenReader(CDlgColorPopup::PlatformScreenReader());
  // Where the platform cannot read the screen the eyedropper is off, not broken.
  EXPECT_FALSE(CDlgColorPopup::PlatformScreenReader() && QGuiApplication::platformName() != "xcb");
}

TEST(ColorControlsTest, AdvancedDialogKeepsItsBoxesInStep) {
  Profile::Get().DeleteSection(kColorSwatchSection);
  CDlgAdvancedColor dlg;
  QSignalSpy changed(&dlg, &CDlgAdvancedColor::colorChanged);
  dlg.SetStart(MakeColorRef(255, 0, 0), 50, true);
  EXPECT_EQ(dlg.box(CDlgAdvancedColor::H)->text(), "0");
  EXPECT_EQ(dlg.box(CDlgAdvancedColor::S)->text(), "100");
  EXPECT_EQ(dlg.htmlBox()->text(), "#ff0000");
  // The opacity is given in percent: 50 * 255 / 100 is 127.5, cut to 127.
  EXPECT_EQ(dlg.newPreview()->opacity(), 127);
  // Setting the text counts as an edit: the colour, the hex text and the hue strip all follow,
  // with hue 120 being pure green.
  dlg.box(CDlgAdvancedColor::H)->setText("120");
  EXPECT_EQ(dlg.newColor(), MakeColorRef(0, 255, 0));
  EXPECT_EQ(dlg.htmlBox()->text(), "#00ff00");
  EXPECT_EQ(dlg.strip()->hue(), 120);
  dlg.htmlBox()->setText("#0000ff");
  EXPECT_EQ(dlg.box(CDlgAdvancedColor::H)->text(), "240");
  EXPECT_EQ(dlg.box(CDlgAdvancedColor::B)->text(), "255");
  // The box being edited must keep its own text while the others are refilled from it.
  EXPECT_EQ(dlg.htmlBox()->text(), "#0000ff");
  dlg.box(CDlgAdvancedColor::R)->setText("999");  // out of range: the handlers wait
  EXPECT_EQ(dlg.newColor(), MakeColorRef(0, 0, 255));
  // A lower bound, because one edit may send more than one signal.
  EXPECT_GE(changed.count(), 3);
  // Clicking the starting colour puts everything back.
  QTest::mouseClick(dlg.startPreview(), Qt::LeftButton);
  EXPECT_EQ(dlg.newColor(), MakeColorRef(255, 0, 0));
  dlg.addCustomButton()->click();
  // The default of -1 matches no colour, so a missing entry fails the check.
  EXPECT_EQ(GetProfileInt(kColorSwatchSection, "Color #0", -1), MakeColorRef(255, 0, 0));
  EXPECT_EQ(ColorPalette::Shared().at(0, 13), MakeColorRef(255, 0, 0));
  // Dragging the hue strip to its very end reports 360; the field's top-left corner is full
  // saturation and value.
  QTest::mousePress(dlg.strip(), Qt::LeftButton, {}, QPoint(dlg.strip()->width(), 5));
  QTest::mouseRelease(dlg.strip(), Qt::LeftButton, {}, QPoint(dlg.strip()->width(), 5));
  // The press was at x = width, one past the last pixel, and still gives the full 360 instead of
  // wrapping to 0.
  EXPECT_EQ(dlg.strip()->hue(), 360);
  // (QTest reads a point of 0, 0 as the widget's centre, so the corner is sent directly.)
  QMouseEvent cornerPress(QEvent::MouseButtonPress, QPointF(0, 0), dlg.field()->mapToGlobal(QPointF(0, 0)),
                          Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(dlg.field(), &cornerPress);
  EXPECT_EQ(dlg.field()->saturation(), 255);
  EXPECT_EQ(dlg.field()->value(), 255);
  // Removes the custom colour added above and reloads, so that later tests find the default
  // palette.
  Profile::Get().DeleteSection(kColorSwatchSection);
  LoadColorSwatches();
}

TEST(ColorControlsTest, AdvancedDialogFromTheColourButtonStoresTruncatedAlpha) {
  ColorButtonFixture f;
  f.button->SetColor(MakeColorRef(10, 20, 30), 128);
  QSignalSpy changed(f.button, &CColorDropButton::colorChanged);
  QString shownAlpha;
  // OnColorAdvanced does not return until the dialog closes, so the code that closes it is queued
  // first and runs inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<CDlgAdvancedColor*>(QApplication::activeModalWidget());
    // A failed assertion here leaves just the lambda, not the test.
    ASSERT_NE(dlg, nullptr);
    shownAlpha = dlg->box(CDlgAdvancedColor::A)->text();
    dlg->accept();
  });
  f.button->OnColorAdvanced();
  EXPECT_EQ(shownAlpha, "50");
  // Accepting without an edit still changes the alpha: 128 * 100 / 255 shows as 50, and 50 * 255 /
  // 100 comes back as 127. That counts as a change.
  EXPECT_EQ(f.button->alpha(), 127);
  EXPECT_EQ(changed.count(), 1);
}

TEST(ColorControlsTest, HexBoxCutsAndRefuses) {
  CHexColorEdit edit;
  test::ShowTop(edit);
  edit.setFocus();
  QTest::keyClicks(&edit, "#a1b2c3d4");
  // Nine characters were typed, but the box stops at seven: the # and six digits.
  EXPECT_EQ(edit.text(), "#a1b2c3");
  edit.SetText("#12");
  // With the cursor at the end and room left, the z is refused for not being a hex digit, not for
  // length.
  edit.setCursorPosition(3);
  QTest::keyClicks(&edit, "z");
  EXPECT_EQ(edit.text(), "#12");
  edit.clear();
  EXPECT_EQ(edit.text(), "");
}

TEST(ColorControlsTest, FourSideButtonIsSquareAndEditsOneSide) {
  QWidget window;
  auto* four = new CFourFocusButton(&window);
  four->resize(40, 30);
  // Sides count from 0 to 3, so 4 is out of range and gives -1.
  EXPECT_EQ(four->SetSideColor(4, 0), -1);
  test::ShowTop(window);
  // The 40 by 30 asked for has become 41 by 41, so clicks must be worked out from the new size.
  EXPECT_EQ(four->size(), QSize(41, 41));
  QSignalSpy changed(four, &CFourFocusButton::colorChanged);
  // x 5 is near the left edge and y 20 is the middle row of 41, well inside that triangle.
  QTest::mousePress(four, Qt::LeftButton, {}, QPoint(5, 20));  // the left triangle
  EXPECT_EQ(four->currentSide(), 2);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  ASSERT_TRUE(popup->isVisible());
  QTest::mouseRelease(four, Qt::LeftButton, {}, QPoint(5, 20));
  QTest::mousePress(popup->grid(), Qt::LeftButton, {}, CellCentre(popup->grid(), 0, 6));
  QTest::mouseRelease(popup->grid(), Qt::LeftButton, {}, CellCentre(popup->grid(), 0, 6));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(four->sideColor(2), MakeColorRef(255, 0, 0));
  // The other sides keep their colour; side 0 is still the white it started with.
  EXPECT_EQ(four->sideColor(0), 0xFFFFFF);
}

}  // namespace
}  // namespace ob
