// Every settings page as a person sees it on the screen: each image button shows a picture of its
// own, told apart from the buttons beside it; every control lies in its page's layout, inside its
// box and clear of the other controls and of the box captions; and number boxes have their arrows
// fast beside them.

#include "controls/ui/HoverButtons.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/COBSettingsPageAutoScrolling.h"
#include "settings/ui/COBSettingsPageGlobalGeneral.h"
#include "settings/ui/COBSettingsPageGlobalMenuType.h"
#include "settings/ui/COBSettingsPageGlobalResourceFolder.h"
#include "settings/ui/COBSettingsPagePopupMenuDecoration.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/SettingsPages.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ob::test {
namespace {

namespace x = ob::test::x;

// One look of a page: the page made over a fixture whose selection fills every collection, then put
// into a state (a mode of the page) by `prepare`.
struct PageLook {
  std::string name;
  COBSettingsPage* page;
};

void ForEveryPageLook(const std::function<void(PageLook&)>& check) {
  // The pointer rests away from the pages (they open at the top left): no button shows its hot frame.
  x::Xdo({"mousemove", "--sync", "1900", "1060"});
  int count = 0;
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  for (int i = 0; i < count; ++i) {
    SettingsFixture fx;
    // Items, sub-menus, a separator and the vertical scroll bar: every page has records to show.
    fx.Select({{0, 0}, {0, 1}, {0}, {1}, {3}});
    GlobalSettings& g = *fx.menu.GetGlobalSettings();
    g.scroll_v.enable_scroll.Set(true);
    if (entries[i].page == TaskPage::MenuItemImage) fx.Node({0, 0})->MutableItem().general.type.Set(2);
    if (entries[i].page == TaskPage::GlobalGeneralTab) g.type.Set(kMenuTab);
    for (int p = 0; p < 2; ++p) fx.Node({p})->MutablePopup().enable_decoration.Set(true);
    COBSettingsPage* page = entries[i].get();
    ShowPage(page, fx);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    const std::string base = std::to_string(page->dialogId()) + "_" + std::string(TaskPageName(entries[i].page));
    PageLook look{base, page};
    check(look);
    // The pages with two modes are looked at in the other mode too.
    if (qobject_cast<COBSettingsPagePopupMenuDecoration*>(page)) {
      auto* mode = Find<QWidget>(*page, ctl::kSurroundMode);
      ASSERT_TRUE(x::Click(*mode));
      look.name = base + "-corners";
      check(look);
      ASSERT_TRUE(x::Click(*Find<QWidget>(*page, ctl::kSurroundTop)));
      look.name = base + "-edges";
      check(look);
      ASSERT_TRUE(x::Click(*mode));
    } else if (qobject_cast<COBSettingsPageGlobalResourceFolder*>(page)) {
      auto& confirm = COBSettingsPageGlobalResourceFolder::ConfirmNotice();
      const auto kept = confirm;
      confirm = [](QWidget*, int) { return true; };
      ASSERT_TRUE(x::Click(*Find<QWidget>(*page, ctl::kResourceFolderAdvanced)));
      look.name = base + "-web-path";
      check(look);
      confirm = kept;
    }
    page->hide();
    page->SetContext(nullptr);
    DeleteSettingsPage(page->dialogId());
  }
}

// What a button shows in its resting state: released, as the picture of its function.
QImage RestingPicture(CImageButton* button) {
  const bool checked = button->checkedFlag();
  button->SetCheck(false);
  const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  button->SetCheck(checked);
  return picture;
}

// Pixels of the picture that differ from its top-left corner (the face around the picture).
int InkPixels(const QImage& picture) {
  const QRgb face = picture.pixel(0, 0);
  int ink = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ink += picture.pixel(x, y) != face;
  return ink;
}

// Two buttons side by side or one above the other, with no more than a button's room between them.
bool Neighbours(const QRect& a, const QRect& b) {
  const int room = std::max({a.width(), a.height(), b.width(), b.height()});
  const bool row = std::abs(a.center().y() - b.center().y()) < std::max(a.height(), b.height()) / 2 + 1;
  const bool column = std::abs(a.center().x() - b.center().x()) < std::max(a.width(), b.width()) / 2 + 1;
  const int gapX = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
  const int gapY = std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom());
  return (row && gapX <= room) || (column && gapY <= room);
}

TEST(PagesOnScreen, EveryImageButtonShowsAPictureOfItsOwn) {
  int buttons = 0;
  ForEveryPageLook([&](PageLook& look) {
    SCOPED_TRACE(look.name);
    std::vector<CImageButton*> shown;
    for (CImageButton* b : look.page->findChildren<CImageButton*>())
      if (b->isVisible()) shown.push_back(b);
    std::vector<QImage> pictures;
    for (CImageButton* b : shown) {
      pictures.push_back(RestingPicture(b));
      EXPECT_GT(InkPixels(pictures.back()), 6)
          << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\" shows no picture";
    }
    buttons += static_cast<int>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t k = i + 1; k < shown.size(); ++k) {
        const QRect a(shown[i]->mapTo(look.page, QPoint()), shown[i]->size());
        const QRect b(shown[k]->mapTo(look.page, QPoint()), shown[k]->size());
        // Buttons of one function (the Browse of two rows) rightly share their picture.
        if (QString(shown[i]->text()).remove('&') == QString(shown[k]->text()).remove('&') || !Neighbours(a, b))
          continue;
        EXPECT_NE(pictures[i], pictures[k]) << "\"" << shown[i]->text().toStdString() << "\" and \""
                                            << shown[k]->text().toStdString() << "\" look alike";
      }
    SaveScreenshot(*look.page, "on-screen-" + look.name);
  });
  EXPECT_GT(buttons, 100) << "the pages were looked at";
}

// Whether the layout (or one nested in it) places the widget.
bool Places(const QLayout* layout, const QWidget* widget) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget || Places(item->layout(), widget)) return true;
  }
  return false;
}

// The widgets a page builds its face from: the page itself, its group boxes and plain panels.
bool IsContainer(const QWidget* w) {
  return qobject_cast<const COBSettingsPage*>(w) || qobject_cast<const QGroupBox*>(w) ||
         w->metaObject() == &QWidget::staticMetaObject;
}

void CheckContainer(QWidget* box, const std::string& page) {
  std::vector<QWidget*> kids;
  for (QObject* o : box->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && w->isVisible()) kids.push_back(w);
  }
  QRect caption;
  if (auto* group = qobject_cast<QGroupBox*>(box); group && !group->title().isEmpty()) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  }
  for (std::size_t i = 0; i < kids.size(); ++i) {
    QWidget* w = kids[i];
    const std::string name = page + " " + box->objectName().toStdString() + "/" + w->metaObject()->className() + " " +
                             w->objectName().toStdString();
    EXPECT_TRUE(Places(box->layout(), w)) << name << " lies outside its page's layout";
    EXPECT_TRUE(box->rect().contains(w->geometry())) << name << " reaches out of its box";
    EXPECT_FALSE(caption.intersects(w->geometry())) << name << " covers the caption of its box";
    for (std::size_t k = i + 1; k < kids.size(); ++k)
      EXPECT_FALSE(w->geometry().intersects(kids[k]->geometry()))
          << name << " overlaps " << kids[k]->metaObject()->className() << " " << kids[k]->objectName().toStdString();
    if (IsContainer(w)) CheckContainer(w, page);
  }
}

TEST(PagesOnScreen, ControlsLieInTheirLayoutAndArrowsBesideTheirBoxes) {
  int arrows = 0;
  ForEveryPageLook([&](PageLook& look) {
    SCOPED_TRACE(look.name);
    CheckContainer(look.page, look.name);
    for (CUpDown* spin : look.page->findChildren<CUpDown*>()) {
      QLineEdit* box = spin->buddy();
      ASSERT_NE(box, nullptr) << spin->objectName().toStdString();
      if (!spin->isVisible() && !box->isVisible()) continue;
      EXPECT_EQ(spin->isVisible(), box->isVisible()) << spin->objectName().toStdString();
      const QRect s(spin->mapTo(look.page, QPoint()), spin->size());
      const QRect b(box->mapTo(look.page, QPoint()), box->size());
      EXPECT_GE(s.left(), b.right()) << spin->objectName().toStdString() << " covers its box";
      EXPECT_LE(s.left() - b.right(), 2) << spin->objectName().toStdString() << " stands away from its box";
      EXPECT_LE(std::abs(s.center().y() - b.center().y()), 2) << spin->objectName().toStdString();
      ++arrows;
    }
    // The scrolling type list is given the height it asks for: its rows are not cut off.
    for (QWidget* list : look.page->findChildren<QWidget*>(ctl::kScrollTypeList))
      EXPECT_GE(list->height(), list->sizeHint().height()) << "the scrolling type list is clipped";
  });
  EXPECT_GT(arrows, 30) << "the number boxes were looked at";
}

// The part of the screen the widget covers.
QImage OnScreen(QWidget& w) {
  QApplication::processEvents();
  (void)x::Settle();
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  return w.screen()->grabWindow(0, at.x(), at.y(), w.width(), w.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The sum of the channel differences of the two pictures' mean colours.
int MeanDistance(const QImage& a, const QImage& b) {
  auto mean = [](const QImage& p) {
    long long sum[3] = {0, 0, 0};
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const QRgb c = p.pixel(x, y);
        sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
      }
    const long long n = std::max(1LL, static_cast<long long>(p.width()) * p.height());
    return std::array<int, 3>{int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
  };
  const auto ma = mean(a), mb = mean(b);
  return std::abs(ma[0] - mb[0]) + std::abs(ma[1] - mb[1]) + std::abs(ma[2] - mb[2]);
}

// The darkest pixel's grey level: 0 for black ink.
int DarkestInk(const QImage& picture) {
  int darkest = 255;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  return darkest;
}

TEST(PagesOnScreen, AStateShowsAtFirstSight) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  // The alignment chosen on Global General stands out from the two others.
  COBSettingsPage& general = ShowPage<COBSettingsPage>(GetSettingsPageGlobalGeneral(), fx);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&general));
  auto* centre = Find<CImageButton>(general, ctl::kGlobalGeneralAlignCenter);
  auto* right = Find<CImageButton>(general, ctl::kGlobalGeneralAlignRight);
  ASSERT_TRUE(x::Click(*centre));
  ASSERT_TRUE(centre->checkedFlag());
  x::Xdo({"mousemove", "--sync", "1900", "1060"});
  // The middle of each picture, where its ground shows between the lines.
  const QRect middle(centre->width() / 2 - 6, centre->height() / 2 - 6, 12, 12);
  const QImage chosen = OnScreen(*centre).copy(middle), other = OnScreen(*right).copy(middle);
  SaveScreenshot(general, "state-alignment");
  EXPECT_GE(MeanDistance(chosen, other), 60) << "the chosen alignment hardly differs";
  general.hide();
  general.SetContext(nullptr);

  // A disabled number box takes the word after it along.
  COBSettingsPage& highlight = ShowPage<COBSettingsPage>(GetSettingsPageGlobalHighlight(), fx);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&highlight));
  ASSERT_FALSE(Find<QWidget>(highlight, ctl::kHighlightLevels)->isEnabled());
  QWidget* levels = Find<QWidget>(highlight, ctl::kHighlightLevelsLabel);
  EXPECT_FALSE(levels->isEnabled());
  EXPECT_GT(DarkestInk(OnScreen(*levels)), 80) << "\"levels\" stays black beside its disabled box";
  highlight.hide();
  highlight.SetContext(nullptr);

  // The scrolling choices each show their picture.
  COBSettingsPage& scrolling = ShowPage<COBSettingsPage>(GetSettingsPageAutoScrollingGeneral(), fx);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scrolling));
  for (const char* id : {ctl::kScrollGeneralHorizontalPicture, ctl::kScrollGeneralVerticalPicture}) {
    QWidget* picture = Find<QWidget>(scrolling, id);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_GT(InkPixels(OnScreen(*picture)), 100) << id << " shows no picture";
  }
  SaveScreenshot(scrolling, "state-scrolling-pictures");
  scrolling.hide();
  scrolling.SetContext(nullptr);
}

}  // namespace
}  // namespace ob::test
