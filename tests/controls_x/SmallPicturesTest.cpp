// The small pictures drawn in code (the page buttons' strips, the task pane's arrows and frames) on
// the screen: no key colour shows, and on a screen of scale 2 they are drawn for that scale rather
// than blown up. The scale tests run in their own program run with QT_SCALE_FACTOR=2.

#include "controls/ui/CXPSmartPanel.h"
#include "controls/ui/HoverButtons.h"
#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "settings/ui/PageBitmaps.h"
#include "tests/controls_x/ScreenPixels.h"
#include "tests/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace ob {
namespace {

namespace x = test::x;
using test::CountPixels;
using test::Near;
using test::OnScreen;

bool Magenta(QRgb p) { return qRed(p) > qGreen(p) + 60 && qBlue(p) > qGreen(p) + 60; }

// The Font page's style buttons, Bold to Overline, for the mouse-out state.
std::vector<CImageButton*> StyleButtons(COBSettingsPage& page) {
  std::vector<CImageButton*> buttons;
  for (const char* id : {"1250", "1251", "1252", "1253", "1254"})
    buttons.push_back(qobject_cast<CImageButton*>(page.control(id)));
  return buttons;
}

struct FontPage {
  test::SettingsFixture fx;
  COBSettingsPage* page = GetSettingsPageMenuItemFont();
  FontPage() {
    fx.Select({{0, 0}, {0, 1}});
    page->Create();
    page->SetContext(&fx);
    page->resize(page->initialSize());
  }
  ~FontPage() {
    page->hide();
    page->SetContext(nullptr);
  }
};

TEST(SmallPictures, TheFontStyleButtonsShowNoKeyColour) {
  FontPage f;
  ASSERT_TRUE(x::ShowActive(*f.page));
  f.page->RefreshFromSelection();
  const std::vector<CImageButton*> buttons = StyleButtons(*f.page);
  for (CImageButton* b : buttons) ASSERT_NE(b, nullptr);
  // Normal, under the mouse, and disabled.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      ASSERT_TRUE(x::MoveTo(*buttons[0]));
    } else if (round == 2) {
      for (CImageButton* b : buttons) b->setEnabled(false);
    }
    if (round == 0) test::KeepShot(OnScreen(*f.page), "font_page");
    for (CImageButton* b : buttons) {
      const QImage shot = OnScreen(*b);
      EXPECT_EQ(CountPixels(shot, Magenta), 0) << b->objectName().toStdString();
      // The letter is there: dark ink on the button face.
      EXPECT_GT(CountPixels(shot, [](QRgb p) { return qGray(p) < 190; }), 6) << b->objectName().toStdString();
    }
  }
  for (CImageButton* b : buttons) b->setEnabled(true);
}

// 2 x 2 blocks of screen pixels that are not one colour: a picture of scale 1 blown up to scale 2
// has none.
int FineBlocks(const QImage& image) {
  int n = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb a = image.pixel(x, y);
      n += image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a || image.pixel(x + 1, y + 1) != a ? 1 : 0;
    }
  return n;
}

bool AtScaleTwo() { return qFuzzyCompare(qApp->devicePixelRatio(), 2.0); }

TEST(AtScaleTwo, PageButtonPicturesAreDrawnForTheScreen) {
  if (!AtScaleTwo()) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
  for (int id : {4363, 4376}) {  // Bold, the "?" of the help buttons
    const QPixmap strip = PageBitmap(id);
    EXPECT_EQ(strip.devicePixelRatio(), 2.0) << id;
    EXPECT_EQ(strip.deviceIndependentSize().toSize(), QSize(64, 16)) << id;
  }
  FontPage f;
  ASSERT_TRUE(x::ShowActive(*f.page));
  f.page->RefreshFromSelection();
  test::KeepShot(OnScreen(*f.page), "font_page_scale2");
  for (CImageButton* b : StyleButtons(*f.page)) {
    ASSERT_NE(b, nullptr);
    const QImage shot = OnScreen(*b);
    ASSERT_EQ(shot.width(), b->width() * 2) << "the screen shows device pixels";
    EXPECT_GT(FineBlocks(shot), 3) << b->objectName().toStdString();
    EXPECT_EQ(CountPixels(shot, Magenta), 0) << b->objectName().toStdString();
  }
}

struct Pane {
  CXPSmartPanel panel;
  std::vector<std::unique_ptr<CXPSmartPanelGroup>> groups;
  std::vector<std::unique_ptr<CXPSmartPanelItem>> items;
  Pane() {
    for (const char* caption : {"Menu Item", "Popup Menu"}) {
      groups.push_back(std::make_unique<CXPSmartPanelGroup>(caption));
      panel.AddGroup(groups.back().get());
      for (int i = 0; i < 4; ++i) {
        items.push_back(std::make_unique<CXPSmartPanelItem>(std::string("Page ") + std::to_string(i)));
        groups.back()->AddItem(items.back().get());
      }
    }
    panel.LoadDefaultSkin();
    panel.resize(240, 300);
  }
};

TEST(AtScaleTwo, TaskPaneArrowsAndFramesAreDrawnForTheScreen) {
  if (!AtScaleTwo()) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
  Pane p;
  ASSERT_TRUE(x::ShowActive(p.panel));
  p.panel.UpdateScrollBar();
  test::KeepShot(OnScreen(p.panel), "task_pane_scale2");
  EXPECT_EQ(p.panel.defaultChevron().devicePixelRatio(), 2.0);
  // The chevron of the first group.
  const QRect chevron = p.groups[0]->chevronRect();
  ASSERT_FALSE(chevron.isEmpty());
  const QImage arrow = OnScreen(*p.panel.viewport(), chevron);
  EXPECT_GT(FineBlocks(arrow), 3) << "the arrow is drawn at the screen's scale";
  EXPECT_EQ(CountPixels(arrow, Magenta), 0);

  // Frames and their neighbours cover whole units: no line straddles two units, leaving half-unit
  // seams or a second thin line beside it. Strips across the group's left and right edges (clear of
  // the text) and down its left side (above the caption, and from the caption's foot down past the
  // items), in screen pixels.
  const QRect cell = p.panel.CellRect(0, 0), right = p.panel.CellRect(0, 1);
  const QRect caption = p.panel.CaptionRect(0);
  const int y = cell.center().y();
  const QRect strips[] = {QRect(0, y, cell.left() + 2, 1), QRect(right.right() - 2, y, p.panel.viewport()->width() - right.right() + 2, 1),
                          QRect(caption.left() - 2, caption.top() - 4, 4, 6),
                          QRect(caption.left() - 2, caption.bottom(), 4, cell.bottom() - caption.bottom() + 30)};
  for (const QRect& strip : strips) {
    const QImage shot = OnScreen(*p.panel.viewport(), strip.adjusted(0, 0, 0, strip.height() == 1 ? 1 : 0));
    EXPECT_EQ(FineBlocks(shot), 0) << "strip at " << strip.x() << "," << strip.y();
    EXPECT_EQ(CountPixels(shot, [](QRgb c) { return qGray(c) < 40; }), 0) << "no unpainted seam";
  }
}

}  // namespace
}  // namespace ob
