// The tip after an insertion, answered as a person answers it: it opens with its box clear, so OK
// alone keeps it coming; ticking the box and OK turns it off.
#include "addin/ui/QtAddinWindows.h"
#include "addin/ui/frmAfterInsert.h"
#include "tests/support/qt/RealInput.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ob::addin {
namespace {

namespace x = ob::test::x;

TEST(AddinTip, OpensClearAndStoresWhatThePersonChose) {
  AddinContext context{EditionEW2()};
  QtAddinWindows windows(context);
  for (bool tick : {false, true}) {
    bool shownTicked = true, seen = false;
    x::OnNextModal([&](QWidget& window) {
      auto* tip = qobject_cast<frmAfterInsert*>(&window);
      ASSERT_NE(tip, nullptr);
      seen = true;
      shownTicked = tip->notShowAgain()->isChecked();
      QCheckBox* box = tip->notShowAgain();
      if (tick) ASSERT_TRUE(x::Click(*box, QPoint(8, box->height() / 2)));
      QPushButton* ok = nullptr;
      for (QPushButton* b : tip->findChildren<QPushButton*>())
        if (b->text() == "OK") ok = b;
      ASSERT_NE(ok, nullptr);
      ASSERT_TRUE(x::Click(*ok));
    });
    windows.ShowTipAfterInsert();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(shownTicked) << "the box starts ticked";
    EXPECT_EQ(context.settings.Get("Main", "Show Prompt After Insert", ""), tick ? "0" : "1") << "ticked " << tick;
  }
}

}  // namespace
}  // namespace ob::addin
