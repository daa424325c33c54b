// A colour button shows the colour it holds: the pixels on the screen, on a bare window and on every
// settings page and dialog that carries colour buttons.

#include "app/ui/COptionsSheet.h"
#include "controls/ui/CDlgColorPopup.h"
#include "controls/ui/HoverButtons.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "settings/ui/PageLayout.h"
#include "settings/ui/SettingsPages.h"
#include "tests/controls_x/ScreenPixels.h"
#include "tests/settings/SettingsFixture.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ob {
namespace {

namespace x = test::x;
using test::CountPixels;
using test::Near;
using test::OnScreen;

// The swatch of a colour button, clear of its sunken frame and of the corner triangle.
QRect SwatchSample(const CColorDropButton& b) { return QRect(4, 4, std::max(1, b.width() / 2 - 4), b.height() - 8); }

TEST(ColourButtonPixels, TheSwatchShowsTheColourOverTheCheckerboard) {
  const QRgb white = qRgb(255, 255, 255), grey = qRgb(192, 192, 192);
  struct Case {
    const char* name;
    ColorRef color;
    int alpha;
    bool enabled;
    std::vector<QRgb> shown;  // every pixel of the sample is one of these, and each of them appears
  };
  const Case cases[] = {
      {"solid red", MakeColorRef(255, 0, 0), 255, true, {qRgb(255, 0, 0)}},
      // Half washed into the face colour (199, 211, 234).
      {"disabled: the colour washed out", MakeColorRef(0, 128, 0), 255, false, {qRgb(100, 170, 117)}},
      {"no colour: the checkerboard", -1, 255, true, {white, grey}},
      // c + (128 (t - c)) >> 8 over white and over grey.
      {"blue at alpha 128", MakeColorRef(0, 0, 255), 128, true, {qRgb(128, 128, 255), qRgb(96, 96, 223)}},
  };
  QWidget window;
  window.resize(300, 80);
  auto* button = new CColorDropButton(&window);
  button->setGeometry(20, 20, 60, 26);
  ASSERT_TRUE(x::ShowActive(window));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->SetColor(c.color, c.alpha);
    button->setEnabled(c.enabled);
    const QImage shot = OnScreen(*button, SwatchSample(*button));
    const int total = shot.width() * shot.height();
    EXPECT_EQ(CountPixels(shot, [&](QRgb p) {
                for (QRgb s : c.shown)
                  if (Near(p, s, 2)) return true;
                return false;
              }),
              total);
    for (QRgb s : c.shown) EXPECT_GT(CountPixels(shot, [&](QRgb p) { return Near(p, s, 2); }), 0) << std::hex << s;
  }
}

// The four-side button as the border pages make it: each side shows its own colour in its own
// triangle, and a click on a triangle (the bottom-right corner's too) edits that side.
TEST(ColourButtonPixels, TheFourSideButtonShowsAndEditsEachOfItsSides) {
  QWidget window;
  window.resize(160, 80);
  CFourFocusButton* button = MakeSidesButton(&window, "sides", "Border");
  button->move(40, 20);
  const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(255, 200, 0)};
  for (int side = 0; side < 4; ++side)
    button->SetSideColor(side, MakeColorRef(qRed(colours[side]), qGreen(colours[side]), qBlue(colours[side])));
  ASSERT_TRUE(x::ShowActive(window));
  EXPECT_EQ(button->size(), QSize(25, 25)) << "a square of odd side";
  // Inside each triangle (0 top, 1 bottom, 2 left, 3 right), clear of its outline; the clicks go
  // near each side's outer end, the bottom and right ones into the bottom-right corner.
  const struct {
    QPoint inside, click;
  } sides[4] = {{{12, 5}, {6, 3}}, {{12, 19}, {17, 21}}, {{5, 12}, {3, 6}}, {{19, 12}, {21, 17}}};
  const QImage shot = OnScreen(*button);
  test::KeepShot(shot, "four-side-button");
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(Near(shot.pixel(sides[side].inside), colours[side], 2)) << std::hex << shot.pixel(sides[side].inside);
    ASSERT_TRUE(x::Click(*button, sides[side].click));
    EXPECT_TRUE(test::WaitFor([&] { return popup->isVisible(); }, 5000));
    EXPECT_EQ(button->currentSide(), side);
    ASSERT_TRUE(x::Keys("Escape"));
    EXPECT_TRUE(test::WaitFor([&] { return !popup->isVisible(); }, 5000));
  }
}

// Every colour button of a window set to red shows red on the screen (washed out where disabled).
void ExpectEveryColourButtonShowsRed(QWidget& window, const std::string& where) {
  const QList<CColorDropButton*> buttons = window.findChildren<CColorDropButton*>();
  int checked = 0;
  for (CColorDropButton* b : buttons) {
    if (!b->isVisibleTo(&window) || b->width() < 12 || b->height() < 12) continue;
    b->SetColor(MakeColorRef(255, 0, 0), 255);
  }
  for (CColorDropButton* b : buttons) {
    if (!b->isVisibleTo(&window) || b->width() < 12 || b->height() < 12) continue;
    const QImage shot = OnScreen(*b, SwatchSample(*b));
    const QRgb red = b->isEnabled() ? qRgb(255, 0, 0) : qRgb(227, 106, 117);
    EXPECT_EQ(CountPixels(shot, [red](QRgb p) { return Near(p, red, 2); }), shot.width() * shot.height())
        << where << " button " << b->objectName().toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 0) << where << " shows colour buttons";
}

TEST(ColourButtonPixels, EveryPageWithColourButtonsShowsTheirColours) {
  test::SettingsFixture fx;
  int count = 0;
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  int pagesWithButtons = 0;
  for (int i = 0; i < count; ++i) {
    COBSettingsPage* page = entries[i].get();
    page->Create();
    if (page->findChildren<CColorDropButton*>().isEmpty()) continue;
    ++pagesWithButtons;
    fx.SelectForCollection(Collection::Items);
    page->SetContext(&fx);
    page->resize(page->initialSize().expandedTo(QSize(420, 480)));
    ASSERT_TRUE(x::ShowActive(*page));
    page->RefreshFromSelection();
    ExpectEveryColourButtonShowsRed(*page, "page " + std::to_string(entries[i].dialogId));
    page->hide();
    page->SetContext(nullptr);
  }
  // Font, item background, separator, popup background, border, effect, surround, multi-column,
  // scrolling arrow, background and border, global highlight and more.
  EXPECT_GE(pagesWithButtons, 8);

  COptionsSheet options(OptionsOrigin::Options, nullptr);
  options.tabs()->setCurrentWidget(options.previewPage());
  ASSERT_TRUE(x::ShowActive(options));
  ExpectEveryColourButtonShowsRed(*options.previewPage(), "the preview options");
}

TEST(ColourButtonPixels, TheFontPageShowsTheItemsFontColour) {
  test::SettingsFixture fx;
  for (int i = 0; i < 2; ++i) fx.Node({0, i})->MutableItem().font.out_color.SetValue("#FF0000");
  fx.Select({{0, 0}, {0, 1}});
  COBSettingsPage* page = GetSettingsPageMenuItemFont();
  page->Create();
  page->SetContext(&fx);
  page->resize(page->initialSize());
  ASSERT_TRUE(x::ShowActive(*page));
  page->RefreshFromSelection();
  auto* button = qobject_cast<CColorDropButton*>(page->control("1248"));
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->color(), MakeColorRef(255, 0, 0));
  const QImage shot = OnScreen(*button, SwatchSample(*button));
  EXPECT_EQ(CountPixels(shot, [](QRgb p) { return Near(p, qRgb(255, 0, 0), 2); }), shot.width() * shot.height());
  page->hide();
  page->SetContext(nullptr);
}

}  // namespace
}  // namespace ob
