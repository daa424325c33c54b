/*
 * Tests the number edit, the popup slider that feeds it and the picture buttons, using simulated
 * keys and mouse events. An edit corrects and commits its text when it loses focus or gets Return;
 * a message about the correction is posted, so the tests let pending events run before they look
 * for it. The slider writes into its buddy edit while the mouse is dragged and commits once on
 * release. Button tests follow the frame shown as the pointer enters, presses, releases and
 * leaves.
 */
#include "controls/ui/CPopupSlider.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/HoverButtons.h"

#include "platform/RecordingPrompt.h"
#include "tests/controls_ui/UiTestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ob {
namespace {

// A shown dialog with the number edit focused, a second edit to move the focus to, and a default
// button that accepts the dialog. The three controls are children of the dialog, which deletes
// them, so the raw pointers are valid as long as the struct lives.
struct EditDialog {
  QDialog dialog;
  CNumberEdit* edit;
  QLineEdit* other;
  QPushButton* ok;
  EditDialog() {
    dialog.resize(240, 100);
    edit = new CNumberEdit(&dialog);
    edit->setGeometry(10, 10, 60, 22);
    other = new QLineEdit(&dialog);
    other->setGeometry(10, 40, 60, 22);
    ok = new QPushButton("OK", &dialog);
    ok->setGeometry(150, 60, 70, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    test::ShowTop(dialog);
    edit->setFocus();
  }
  void Type(const QString& text) {
    // Selecting the old text first makes the typed keys replace it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
};

TEST(NumberEditTest, StrictOutOfRangeIsCorrectedAndReportedAfterTheFocusChange) {
  RecordingPrompt prompt;
  EditDialog d;
  // The last argument turns on strict mode, in which a correction is reported; with false, as in
  // the next test, it stays silent. The length limit of 4 is one more than the digits of 100.
  d.edit->SetRange(0, 100, 0, false, true);
  EXPECT_EQ(d.edit->maxLength(), 4);
  QSignalSpy committed(d.edit, &CSmartEdit::valueCommitted);
  d.Type("150");
  d.other->setFocus();
  EXPECT_EQ(d.edit->text(), "100");
  EXPECT_EQ(committed.count(), 1);
  EXPECT_EQ(prompt.count(), 0u);  // not yet: posted
  // Running the posted message shows the prompt, after which the focus is back in the edit with
  // the corrected text selected.
  test::Settle();
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.lastText(), "A number between 0 and 100 is required. Closest value inserted.");
  EXPECT_TRUE(d.edit->hasFocus());
  EXPECT_EQ(d.edit->selectedText(), "100");
}

TEST(NumberEditTest, SilentCorrectionsAndFilteredKeys) {
  RecordingPrompt prompt;
  EditDialog d;
  d.edit->SetRange(1, 10, 5, false, false);
  d.edit->selectAll();
  QTest::keyClick(d.edit, Qt::Key_Delete);
  QTest::keyClicks(d.edit, "-x3");  // minus and letters are dropped
  EXPECT_EQ(d.edit->text(), "3");
  d.edit->clear();
  // clear() is a program call, not typing, so the flag is set by hand to make leaving the box
  // treat the text as edited. The empty text then becomes 5, the third argument of SetRange.
  d.edit->setModifiedFlag(true);
  d.other->setFocus();
  EXPECT_EQ(d.edit->text(), "5");
  test::Settle();
  EXPECT_EQ(prompt.count(), 0u);
  EXPECT_EQ(d.edit->GetValue(), 5);
}

TEST(NumberEditTest, EnterCommitsFirstThenPressesTheDefaultButton) {
  EditDialog d;
  d.edit->SetRange(0, 50, 0);
  QSignalSpy committed(d.edit, &CSmartEdit::valueCommitted);
  QSignalSpy accepted(&d.dialog, &QDialog::accepted);
  d.Type("42");
  // The first Return has a new value to commit and stops there. The second finds nothing left to
  // commit, so it goes on to the default button and closes the dialog.
  QTest::keyClick(d.edit, Qt::Key_Return);
  EXPECT_EQ(committed.count(), 1);
  EXPECT_EQ(accepted.count(), 0);
  QTest::keyClick(d.edit, Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(d.edit->GetValue(), 42);
}

TEST(NumberEditTest, RealModeTrimsAndSetTextAcceptsQuietly) {
  RecordingPrompt prompt;
  EditDialog d;
  // No SetRange is called here, so the limits of 0 and 100 are the ones the edit starts with.
  d.edit->setStrict(true);
  d.Type("150");
  d.other->setFocus();
  EXPECT_EQ(d.edit->text(), "100");
  test::Settle();
  EXPECT_EQ(prompt.lastText(), "A number between 0 and 100 is required. Closest value inserted.");
  QSignalSpy changed(d.edit, &QLineEdit::textChanged);
  d.edit->setModifiedFlag(true);
  // Setting the text it already has emits no textChanged, yet still clears the modified flag.
  d.edit->SetText("100");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(d.edit->modified());
}

TEST(PopupSliderTest, DragFeedsTheBuddyAndReleaseCommits) {
  EditDialog d;
  d.edit->SetRange(10, 100, 10);
  d.edit->SetText("40");
  auto* button = new CPopupSliderButton(&d.dialog);
  button->setGeometry(75, 14, 13, 14);
  button->show();
  button->SetBuddy(d.edit);
  button->SetRange(10, 100);
  QSignalSpy committed(d.edit, &CSmartEdit::valueCommitted);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(6, 6));
  CPopupSliderCtrl& slider = button->slider();
  ASSERT_TRUE(slider.host()->isVisible());
  // The slider takes its starting value from the buddy's text.
  EXPECT_EQ(slider.GetValue(), 40);
  // The thumb lies under the press.
  const QPoint press = button->mapToGlobal(QPoint(6, 6));
  EXPECT_LE(std::abs(slider.mapToGlobal(QPoint(7, 0)).x() - press.x()), 7);
  QTest::mouseMove(button, QPoint(6, -20));  // the first move is ignored
  EXPECT_EQ(d.edit->text(), "40");
  // Up means larger: positions beyond either end of the slider are held at 100 and 10.
  QTest::mouseMove(button, QPoint(6, -200));  // far up: the maximum
  EXPECT_EQ(d.edit->text(), "100");
  QTest::mouseMove(button, QPoint(6, 300));
  EXPECT_EQ(d.edit->text(), "10");
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(6, 300));
  EXPECT_FALSE(slider.host()->isVisible());
  // The drag changed the text twice, but the value is committed once, on release.
  EXPECT_EQ(committed.count(), 1);
  EXPECT_TRUE(d.edit->hasFocus());
  EXPECT_EQ(d.edit->selectedText(), "10");
}

TEST(PopupSliderTest, PlainBuddyTextStartsTheSlider) {
  // The buddy here is a plain QLineEdit and no button is involved, so the slider is created,
  // opened and released by direct calls.
  QLineEdit edit;
  edit.setText("abc");
  CPopupSliderCtrl slider;
  slider.Create(2, false);
  slider.setRange(10, 100);
  slider.SetBuddy(&edit);
  slider.PopupAt(QPoint(300, 300));
  EXPECT_EQ(slider.GetValue(), 10);  // 0, clamped into the range
  slider.TrackRelease(QPoint(300, 300));
  EXPECT_FALSE(slider.host()->isVisible());
}

// Builds a row of 10 by 10 frames on magenta. Frame i has a 6 by 6 square starting at x = 10 * i +
// 2 with red 60 * i, so four frames have red 0, 60, 120 and 180.
QPixmap Strip(int frames) {
  QPixmap p(10 * frames, 10);
  p.fill(QColor(255, 0, 255));
  QPainter dc(&p);
  for (int i = 0; i < frames; ++i) dc.fillRect(i * 10 + 2, 2, 6, 6, QColor(i * 60, 0, 0));
  return p;
}

TEST(HoverButtonTest, ImageButtonFramesFollowTheMouse) {
  QWidget window;
  window.resize(100, 60);
  auto* button = new CImageButton(&window);
  button->setGeometry(10, 10, 20, 20);
  ASSERT_TRUE(button->SetBitmap(4, Strip(4)));
  test::ShowTop(window);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  EXPECT_EQ(button->ShownFrame(), 0);
  // The event is built and sent by hand, so the test does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(button->ShownFrame(), 1);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(button->ShownFrame(), 2);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));  // released outside: no click
  EXPECT_EQ(clicked.count(), 0);
  // A double click is two clicks: press, release, double-click press, release.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    // A release names the left button as the one that changed but no longer lists it among those
    // held down.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent e(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  down ? Qt::LeftButton : Qt::NoButton, {});
    QApplication::sendEvent(button, &e);
  }
  EXPECT_EQ(clicked.count(), 2);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(button->ShownFrame(), 0);
  button->setEnabled(false);
  // A disabled button shows frame 1 until setDisabledFrame lets it use the fourth frame, number 3.
  EXPECT_EQ(button->ShownFrame(), 1);
  button->setDisabledFrame(true);
  EXPECT_EQ(button->ShownFrame(), 3);
}

TEST(HoverButtonTest, ToggleButtonRestsPressedWhenChecked) {
  QWidget window;
  auto* button = new CImageButton(&window);
  // Adds Toggle to the flags already set instead of replacing them.
  button->setStyleFlags(button->styleFlags() | CHoverButton::Toggle);
  button->setGeometry(10, 10, 20, 20);
  test::ShowTop(window);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(button->checkedFlag());
  // With the pointer gone, the pressed look can no longer come from hovering and must come from
  // the check.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(button->visualState(), CHoverButton::Pressed);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(button->checkedFlag());
}

}  // namespace
}  // namespace ob
