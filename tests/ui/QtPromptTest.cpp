/*
 * Checks a modal message box by answering it from inside its own event loop. A timer callback is
 * queued first, then the blocking Show call opens the box. The callback notes its text and title
 * and clicks a button, which lets Show return. Arm must therefore come before Show.
 */
#include "platform/ui/QtPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace ob {
namespace {

// Presses the button with that text on the box once it is up, and keeps what the box showed.
struct BoxPresser {
  QString press;
  QString seenText;
  QString seenTitle;
  QStringList seenButtons;
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenText = box->text();
      seenTitle = box->windowTitle();
      for (QAbstractButton* b : box->buttons()) {
        // The '&' that marks a shortcut key is taken out of a copy, so "&Yes" compares equal to
        // "Yes" and the button itself is unchanged.
        seenButtons << b->text().remove('&');
        if (b->text().remove('&') == press) b->click();
      }
    });
  }
};

TEST(QtPrompt, AnswersWithTheWindowsNumberOfThePressedButton) {
  struct Case {
    unsigned type;
    QString press;
    int expected;
  } cases[] = {
      {MB_OK, "OK", IDOK},
      {MB_YESNOCANCEL, "No", IDNO},
      {MB_YESNO | MB_ICONQUESTION, "Yes", IDYES},
      {MB_ABORTRETRYIGNORE, "Ignore", IDIGNORE},
      {MB_RETRYCANCEL, "Retry", IDRETRY},
  };
  QtPrompt prompt("Designer");
  for (const Case& c : cases) {
    BoxPresser presser{c.press, {}, {}, {}};
    presser.Arm();
    // The caption is empty here, so the title check below expects the one given to the
    // constructor.
    EXPECT_EQ(prompt.Show("Save changes to menu.pgt?", "", c.type), c.expected) << c.press.toStdString();
    EXPECT_EQ(presser.seenText, "Save changes to menu.pgt?");
    EXPECT_EQ(presser.seenTitle, "Designer");
  }
}

TEST(QtPrompt, ShowsUtf8TextAndOwnCaption) {
  QtPrompt prompt;
  BoxPresser presser{"OK", {}, {}, {}};
  presser.Arm();
  EXPECT_EQ(prompt.Show("Menü \xE2\x80\x93 100% fertig", "Titel", MB_OK), IDOK);
  EXPECT_EQ(presser.seenText, QString::fromUtf8("Menü – 100% fertig"));
  EXPECT_EQ(presser.seenTitle, "Titel");
}

}  // namespace
}  // namespace ob
