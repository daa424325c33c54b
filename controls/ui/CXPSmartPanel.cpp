/*
 * Paints a scrolling column of collapsible groups and turns mouse, wheel and key input into hover,
 * focus and click changes. Shapes() takes a snapshot of the group and item heights, and
 * TaskPaneLayout works out rectangles, hit tests and scroll steps from it. Two pairs of raw
 * pointers, hot and focus, carry the state between events; painting reads them, and DropStalePairs
 * clears those whose target left the lists. Groups and items belong to someone else, so after the
 * lists change UpdateScrollBar has to run before the next event uses the pairs.
 */
#include "controls/ui/CXPSmartPanel.h"

#include "controls/ui/CMemoryDC.h"
#include "controls/ui/DrawingFunctions.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace ob {

namespace {

// Splits at the first line feed: "Open\nOpens a file" gives the text "Open" and the tip "Opens a
// file". Without a line feed the whole string serves as both, so a shortened text can still be
// read in full in its tip.
void SplitText(const std::string& whole, std::string& text, std::string& tip) {
  const std::size_t lf = whole.find('\n');
  if (lf == std::string::npos) {
    text = tip = whole;
  } else {
    text = whole.substr(0, lf);
    tip = whole.substr(lf + 1);
  }
}

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

// The groups' frame lines.
const QColor kFrameLine(101, 128, 157);

QFont PanelFont(bool bold) {
  QFont f = QApplication::font();
  f.setBold(bold);
  return f;
}

}  // namespace

// ---- item ----

CXPSmartPanelItem::CXPSmartPanelItem(unsigned stringId) : commandId_(static_cast<int>(stringId)) {
  // The string id doubles as the command id; the constructor from plain text leaves that at 0,
  // which makes the item a label in Draw and UpdateCursor.
  SplitText(LoadString(stringId), text_, tipText_);
}

CXPSmartPanelItem::CXPSmartPanelItem(const std::string& text) { SplitText(text, text_, tipText_); }

QRect CXPSmartPanelItem::Draw(QPainter& dc, const QRect& cell, bool selected, bool hot) {
  const QRect inner = cell.adjusted(1, 1, -1, -1);
  dc.fillRect(inner, selected ? Rgb(226, 8, 8) : Rgb(239, 240, 243));
  QRect textRect = inner.adjusted(3, 1, 0, 0);
  dc.setFont(PanelFont(false));
  dc.setPen(selected ? Qt::white : Qt::black);
  const QString text = QString::fromStdString(text_);
  if (commandId_ != 0) {
    // Commands stay on one line and are cut with an ellipsis at the cell's width; the rectangle
    // returned covers the shortened text, not the full one.
    const QString shown = dc.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    QRect used = dc.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    return used.intersected(textRect);
  }
  // Labels wrap, so the height is measured first and the block is then centred by hand: 14 pixels
  // of text in a 20 pixel cell start 3 pixels below its top.
  const QRect measured = dc.boundingRect(textRect, Qt::AlignLeft | Qt::TextWordWrap, text);
  textRect.moveTop(cell.top() + (cell.height() - measured.height()) / 2);
  dc.drawText(textRect, Qt::AlignLeft | Qt::TextWordWrap, text);
  // The null rectangle makes paintEvent store an empty textRect_ for a label.
  return {};
}

// ---- group ----

CXPSmartPanelGroup::CXPSmartPanelGroup(unsigned stringId) { SplitText(LoadString(stringId), caption_, tipText_); }
CXPSmartPanelGroup::CXPSmartPanelGroup(const std::string& text) { SplitText(text, caption_, tipText_); }

void CXPSmartPanelGroup::AddItem(CXPSmartPanelItem* item) {
  if (!item) return;
  // The back pointer is what lets IndexOfItem find the list from the item alone. The list keeps
  // the bare pointer, so the item must outlive its stay here.
  item->group_ = this;
  items_.push_back(item);
}

void CXPSmartPanelGroup::DrawFrame(QPainter& dc, const QRect& rect) {
  dc.save();
  if (useSkin_) {
    // With pictures, the left line is all the frame has to add here; the right and bottom lines
    // are part of the edge and band pictures.
    UnitLine(dc, rect.left() + 1, rect.top(), rect.left() + 1, rect.bottom(), kFrameLine);
  } else {
    const QRect r = rect.adjusted(1, 1, -1, -1);
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    QPolygon outline;
    // The outline follows a tab: flat for 120 pixels, sloping down 14 pixels over the next 20,
    // then along the lower top edge to a cut corner at the right.
    outline << QPoint(l, t) << QPoint(l + 120, t) << QPoint(l + 140, t + 14) << QPoint(rt - 3, t + 14)
            << QPoint(rt, t + 17) << QPoint(rt, b) << QPoint(l, b);
    dc.setPen(kFrameLine);
    dc.setBrush(Qt::NoBrush);
    dc.drawPolygon(outline);
    const QColor shadows[3] = {Rgb(147, 160, 177), Rgb(179, 192, 208), Rgb(198, 211, 228)};
    // Each pass moves one pixel further out and takes a lighter colour, which makes the shadow
    // fade to the right and below.
    for (int i = 0; i < 3; ++i) {
      UnitLine(dc, l + i, b + i, rt + i, b + i, shadows[i]);
      UnitLine(dc, rt + i, b + i, rt + i, t + 17 + i, shadows[i]);
    }
  }
  dc.restore();
}

// Needs panel_, so the group must have been added to a panel before it is painted.
void CXPSmartPanelGroup::DrawCaption(QPainter& dc, const QRect& rect, bool expanded, bool hot) {
  dc.save();
  const auto& s0 = panel_->skinBitmap(CXPSmartPanel::CaptionLeft);
  const auto& s1 = panel_->skinBitmap(CXPSmartPanel::CaptionRight);
  const auto& s2 = panel_->skinBitmap(CXPSmartPanel::CaptionMiddle);
  // The three caption pictures are used together or not at all. The switch to plain shapes is
  // stored in the group and so outlasts this paint; LoadDefaultSkin turns it back.
  if (useSkin_ && (s0.isNull() || s1.isNull() || s2.isNull())) useSkin_ = false;
  if (useSkin_) {
    StretchBitmap(dc, rect.left(), rect.top(), UnitSize(s0).width(), rect.height(), s0, 0, 0, UnitSize(s0).width(), UnitSize(s0).height());
    // QRect::right() is the last pixel inside, so one is added before the picture's width is taken
    // off: with right() 199 and a width of 7 the picture starts at 193 and ends at 199.
    StretchBitmap(dc, rect.right() + 1 - UnitSize(s1).width(), rect.top(), UnitSize(s1).width(), rect.height(), s1, 0, 0, UnitSize(s1).width(),
                  UnitSize(s1).height());
    TileBitmap(UnitSize(s2).height(), UnitSize(s2).width(), dc, rect.left() + UnitSize(s0).width(), rect.top(),
               rect.width() - UnitSize(s0).width() - UnitSize(s1).width(), rect.height(), s2, 0, 0, true);
  } else {
    QRect r = rect.adjusted(1, 1, -1, 0);
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    QPolygon tab;
    tab << QPoint(l, t) << QPoint(l + 119, t) << QPoint(l + 138, t + 16) << QPoint(rt - 3, t + 16) << QPoint(rt, t + 19)
        << QPoint(rt, b) << QPoint(l, b);
    dc.setPen(Qt::NoPen);
    dc.setBrush(Rgb(228, 229, 233));
    dc.drawPolygon(tab);
  }
  dc.setFont(PanelFont(true));
  const QRect textRect(QPoint(rect.left() + 7, rect.top() + 3), QPoint(rect.right() - 24, rect.bottom() - 2));
  const QString text = dc.fontMetrics().elidedText(QString::fromStdString(caption_), Qt::ElideRight, textRect.width());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  dc.setPen(hot ? Rgb(169, 216, 255) : Rgb(255, 236, 168));
  // The caption is drawn twice, first in a light colour one pixel down and right, then dark on
  // top. Hovering changes the light copy's colour, so the order of the two calls matters.
  dc.drawText(textRect.translated(1, 1), flags, text);
  dc.setPen(Rgb(8, 0, 0));
  dc.drawText(textRect, flags, text);
  dc.restore();
}

void CXPSmartPanelGroup::DrawItemsBackground(QPainter& dc, const QRect& rect) {
  dc.save();
  const auto& s6 = panel_->skinBitmap(CXPSmartPanel::ItemsRightEdge);
  if (useSkin_ && !s6.isNull()) {
    TileBitmap(UnitSize(s6).height(), UnitSize(s6).width(), dc, rect.right() + 1 - UnitSize(s6).width(), rect.top(), UnitSize(s6).width(), rect.height(), s6, 0, 0,
               false);
    const QRect filled(QPoint(rect.left() + 3, rect.top()), QPoint(rect.right() - UnitSize(s6).width(), rect.bottom()));
    dc.fillRect(filled, Rgb(239, 240, 243));
    if (expanded_ && !items_.empty()) {
      const QColor grid = Rgb(214, 214, 224);
      // The first item's height sets the spacing of all the grid lines, which therefore match the
      // rows when the items are equally high. The lower limit of 1 keeps the loop moving when that
      // height is 0. With 20 pixel items in an area 60 high, the lines fall 20 and 40 below its
      // top.
      const int step = std::max(items_.front()->GetHeight(), 1);
      for (int y = rect.top() + step; y < rect.bottom(); y += step) UnitLine(dc, filled.left(), y, filled.right(), y, grid);
      const int x = (filled.right() + 1 - filled.left()) / 2;
      UnitLine(dc, x, rect.top(), x, rect.bottom(), grid);
    }
  } else {
    dc.fillRect(rect.adjusted(1, 1, -1, -1), Rgb(239, 240, 243));
  }
  dc.restore();
}

void CXPSmartPanelGroup::DrawBottomBand(QPainter& dc, const QRect& rect, bool expanded, bool hot) {
  const auto& s3 = panel_->skinBitmap(CXPSmartPanel::BandLeft);
  const auto& s4 = panel_->skinBitmap(CXPSmartPanel::BandRight);
  const auto& s5 = panel_->skinBitmap(CXPSmartPanel::BandMiddle);
  // The same all-or-nothing rule as in DrawCaption, for the three band pictures.
  if (useSkin_ && (s3.isNull() || s4.isNull() || s5.isNull())) useSkin_ = false;
  if (useSkin_) {
    StretchBitmap(dc, rect.left(), rect.top(), UnitSize(s3).width(), rect.height(), s3, 0, 0, UnitSize(s3).width(), UnitSize(s3).height());
    StretchBitmap(dc, rect.right() + 1 - UnitSize(s4).width(), rect.top(), UnitSize(s4).width(), rect.height(), s4, 0, 0, UnitSize(s4).width(),
                  UnitSize(s4).height());
    TileBitmap(UnitSize(s5).height(), UnitSize(s5).width(), dc, rect.left() + UnitSize(s3).width(), rect.top(), rect.width() - UnitSize(s3).width() - UnitSize(s4).width(),
               rect.height(), s5, 0, 0, true);
  } else {
    dc.fillRect(rect.adjusted(1, 0, -1, -1), Rgb(228, 229, 233));
  }
  // A group's own chevron goes before the panel's default one; with neither, the band stays
  // without a chevron.
  const QPixmap& chevron = chevron_.isNull() ? panel_->defaultChevron() : chevron_;
  if (chevron.isNull()) return;
  const int frameWidth = UnitSize(chevron).width() / 4;
  // The strip holds collapsed, collapsed hot, expanded and expanded hot, in that order. An
  // expanded hot group takes frame 3, which in a strip 44 pixels wide starts at 3 * 11 = 33.
  const int frame = (expanded ? 2 : 0) + (hot ? 1 : 0);
  const int x = rect.right() + 1 - 16;
  // An 11 pixel chevron in a 16 pixel band starts (16 - 11) / 2 - 1 = 1 pixel below the band's
  // top.
  const int y = rect.top() + (rect.height() - UnitSize(chevron).height()) / 2 - 1;
  // Magenta is the colour left out; the strip drawn in LoadDefaultSkin is filled with it for this
  // reason.
  DrawTransparentBitmap(frame * frameWidth, dc, x, y, frameWidth, UnitSize(chevron).height(), chevron, 0, MakeColorRef(255, 0, 255));
  // Painting records the place for UpdateHot, which passes it to the hit test.
  chevronRect_ = QRect(x, y, frameWidth, UnitSize(chevron).height());
}

// ---- panel ----

CXPSmartPanel::CXPSmartPanel(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("XPSmartPanel");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  // A click on a group or item never takes the focus from the window that has it.
  setFocusPolicy(Qt::TabFocus);
  // Without tracking, moves would arrive only while a button is held, and nothing would light up
  // under a free mouse.
  viewport()->setMouseTracking(true);
  // Qt does not clear the viewport first, so paintEvent has to cover all of it, starting with
  // DrawBackground.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(20);
  connect(&hoverTimer_, &QTimer::timeout, this, &CXPSmartPanel::CheckCursorLeft);
  // Ten times a second the timer checks whether the mouse has gone, in addition to leaveEvent.
  hoverTimer_.start(100);
  UpdateScrollBar();
}

// Clears the pointers without deleting the groups, which their owner keeps.
CXPSmartPanel::~CXPSmartPanel() { groups_.clear(); }

// Does not refresh the scroll range, so several groups can be added before one call of
// UpdateScrollBar. The panel pointer set here is what the group's drawing methods reach the
// pictures through.
void CXPSmartPanel::AddGroup(CXPSmartPanelGroup* group) {
  if (!group) return;
  group->panel_ = this;
  groups_.push_back(group);
}

void CXPSmartPanel::ClearGroups() {
  groups_.clear();
  // All four pointers are cleared together with the list, as the owner may delete the groups and
  // items next.
  hotGroup_ = focusGroup_ = nullptr;
  hotItem_ = focusItem_ = nullptr;
  UpdateScrollBar();
  viewport()->update();
}

// An override that does not call this one keeps itemClicked from being emitted.
void CXPSmartPanel::OnItemClick(CXPSmartPanelGroup* group, CXPSmartPanelItem* item) { emit itemClicked(group, item); }

void CXPSmartPanel::DrawBackground(QPainter& dc, const QRect& rect) { DrawPanelFrame(dc, rect.adjusted(0, -1, 0, 0), 2); }

void CXPSmartPanel::SetFocusItem(CXPSmartPanelGroup* group, CXPSmartPanelItem* item, bool notify) {
  // Setting the same pair again does nothing, so it sends no second click notice.
  if (group == focusGroup_ && item == focusItem_) return;
  focusGroup_ = group;
  focusItem_ = item;
  if (group && !group->expanded_) {
    // A collapsed group is opened so that its focus item can be seen; that changes the content
    // height, hence the new scroll range.
    group->expanded_ = true;
    UpdateScrollBar();
  }
  if (notify && group && item) {
    // The repaint is requested before the handler runs, and the pair is already stored, so the
    // handler sees the new focus item.
    viewport()->update();
    OnItemClick(group, item);
  }
}

int CXPSmartPanel::IndexOfGroup(const CXPSmartPanelGroup* group) const {
  const auto it = std::find(groups_.begin(), groups_.end(), group);
  return it == groups_.end() ? -1 : static_cast<int>(it - groups_.begin());
}

// Reads the item's group_, so the item must still exist. Callers that hold a stored pointer let
// DropStalePairs run first, as keyPressEvent does.
int CXPSmartPanel::IndexOfItem(const CXPSmartPanelItem* item) const {
  if (!item || !item->group_) return -1;
  const auto& items = item->group_->items_;
  const auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The shapes keep the order of groups_ and items_, so an index that TaskPaneLayout returns can be
// used directly in those lists. Heights come from the virtual GetHeight, and so follow a derived
// item.
std::vector<TaskPaneGroupShape> CXPSmartPanel::Shapes() const {
  std::vector<TaskPaneGroupShape> shapes;
  shapes.reserve(groups_.size());
  for (const auto* g : groups_) {
    TaskPaneGroupShape s;
    s.captionHeight = g->captionHeight_;
    s.bottomBandHeight = g->bottomBandHeight_;
    s.expanded = g->expanded_;
    for (const auto* item : g->items_) s.itemHeights.push_back(item->GetHeight());
    shapes.push_back(std::move(s));
  }
  return shapes;
}

IntRect CXPSmartPanel::Client() const {
  const QRect r = viewport()->rect();
  // IntRect takes the first pixel outside as right and bottom: a viewport of 200 x 300 gives 0, 0,
  // 200, 300, while QRect reports 199 and 299.
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int CXPSmartPanel::scrollPosition() const { return verticalScrollBar()->value(); }

static QRect ToQRect(const IntRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QRect CXPSmartPanel::CaptionRect(int group) const {
  return ToQRect(layout_.CaptionRect(Shapes(), group, Client(), scrollPosition()));
}

QRect CXPSmartPanel::CellRect(int group, int item) const {
  return ToQRect(layout_.CellRect(Shapes(), group, item, Client(), scrollPosition(), UnitSize(skin_[ItemsRightEdge]).width()));
}

bool CXPSmartPanel::DropStalePairs() {
  // Compares pointers only: an item taken out of its group may already be gone.
  auto listed = [this](CXPSmartPanelGroup* group, CXPSmartPanelItem* item) {
    // The group has to be found in the panel before its items_ is read; the order keeps a deleted
    // group from being touched.
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) return false;
    return !item || std::find(group->items_.begin(), group->items_.end(), item) != group->items_.end();
  };
  bool dropped = false;
  if (focusGroup_ && !listed(focusGroup_, focusItem_)) {
    // When just the item is gone, its group keeps the focus, so Left and Right still work on it
    // and Up and Down start from item -1. The hot pair below is dropped as a whole, since the next
    // mouse move finds it again.
    if (std::find(groups_.begin(), groups_.end(), focusGroup_) == groups_.end()) focusGroup_ = nullptr;
    focusItem_ = nullptr;
    dropped = true;
  }
  if (hotGroup_ && !listed(hotGroup_, hotItem_)) {
    hotGroup_ = nullptr;
    hotItem_ = nullptr;
    dropped = true;
  }
  return dropped;
}

void CXPSmartPanel::UpdateScrollBar() {
  // Stale pairs go first, so that a repaint after this call has no pointer to a removed item to
  // compare with.
  if (DropStalePairs()) viewport()->update();
  const int content = layout_.ContentHeight(Shapes());
  const int page = viewport()->height();
  verticalScrollBar()->setPageStep(page);
  // QScrollBar pulls its value into the new range, so collapsing a group near the end also moves
  // the content back into view.
  verticalScrollBar()->setRange(0, TaskPaneLayout::MaxScroll(content, page));
}

void CXPSmartPanel::SetSkinBitmap(int index, const QPixmap& bitmap) {
  // Other indexes are ignored. No repaint is requested here, so several pictures can be set in a
  // row.
  if (index >= 0 && index < SkinCount) skin_[index] = bitmap;
}

// Draws the seven pictures and the chevron strip in code. Their heights match the groups'
// defaults, 26 for captions and 16 for bands. The frame line lies at x = 1 in the left pictures
// and at w - 2 in the right ones, so caption, items and band join into one line; a change to one
// has to be made in the others too.
void CXPSmartPanel::LoadDefaultSkin() {
  auto make = [](int w, int h, auto paint) {
    QPixmap p = MakeBitmap(w, h, Qt::white);
    QPainter dc(&p);
    paint(dc, w, h);
    return p;
  };
  skin_[CaptionLeft] = make(97, 26, [&](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(199, 211, 234));
    // The gradient is twice as long as the picture, so its right edge reaches about half way, near
    // (226, 233, 251). That is close to the (226, 233, 248) of the middle picture that continues
    // it.
    QLinearGradient g(0, 0, 97 * 2, 0);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(198, 211, 247));
    dc.setPen(Qt::NoPen);
    dc.setBrush(g);
    // Wider and taller than what is left of the picture, so that only the top left corner shows
    // rounded.
    dc.drawRoundedRect(QRect(1, 3, w + 8, h), 4, 4);
    UnitLine(dc, 1, 5, 1, h, kFrameLine);
  });
  skin_[CaptionRight] = make(7, 26, [](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(199, 211, 234));
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColor(198, 211, 247));
    // Starts 8 pixels left of the picture, which leaves just the top right corner rounded.
    dc.drawRoundedRect(QRect(-8, 3, w + 6, h), 4, 4);
    UnitLine(dc, w - 2, 6, w - 2, h, kFrameLine);
  });
  skin_[CaptionMiddle] = make(10, 26, [&](QPainter& dc, int w, int h) {
    // Both fills run the full width, so the picture can be repeated sideways without a seam.
    dc.fillRect(0, 0, w, 3, QColor(199, 211, 234));
    dc.fillRect(0, 3, w, h - 3, QColor(226, 233, 248));
  });
  skin_[BandLeft] = make(5, 16, [](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(214, 223, 245));
    UnitLine(dc, 1, 0, 1, h - 2, kFrameLine);
    UnitLine(dc, 1, h - 2, w, h - 2, kFrameLine);
    dc.fillRect(0, h - 1, w, 1, QColor(199, 211, 234));
  });
  skin_[BandRight] = make(8, 16, [](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(214, 223, 245));
    UnitLine(dc, w - 2, 0, w - 2, h - 2, kFrameLine);
    UnitLine(dc, 0, h - 2, w - 2, h - 2, kFrameLine);
    dc.fillRect(0, h - 1, w, 1, QColor(199, 211, 234));
    dc.fillRect(w - 1, 0, 1, h, QColor(199, 211, 234));
  });
  skin_[BandMiddle] = make(9, 16, [](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(214, 223, 245));
    UnitLine(dc, 0, h - 2, w, h - 2, kFrameLine);
    dc.fillRect(0, h - 1, w, 1, QColor(199, 211, 234));
  });
  skin_[ItemsRightEdge] = make(4, 9, [](QPainter& dc, int w, int h) {
    dc.fillRect(0, 0, w, h, QColor(239, 240, 243));
    UnitLine(dc, w - 2, 0, w - 2, h, kFrameLine);
    dc.fillRect(w - 1, 0, 1, h, QColor(199, 211, 234));
  });
  // Chevron strip: collapsed, collapsed hot, expanded, expanded hot (11 x 11 each).
  chevron_ = make(44, 11, [](QPainter& dc, int, int) {
    dc.fillRect(0, 0, 44, 11, QColor(255, 0, 255));
    // Frame order must agree with the index that DrawBottomBand computes: 0 and 1 collapsed, 2 and
    // 3 expanded, odd ones hot.
    for (int f = 0; f < 4; ++f) {
      const bool expanded = f >= 2, hot = f % 2 == 1;
      const int x0 = f * 11;
      dc.setPen(Qt::NoPen);
      dc.setBrush(hot ? QColor(255, 255, 255) : QColor(233, 238, 250));
      dc.drawEllipse(QRect(x0, 0, 10, 10));
      dc.setPen(QPen(hot ? QColor(226, 8, 8) : QColor(33, 66, 132), 1));
      for (int k = 0; k < 2; ++k) {
        // Collapsed frames get two arrows starting at y 3 and 6 and pointing down; expanded ones
        // start at 6 and 3 and point up.
        const int y = expanded ? 5 - k * 3 + 1 : 3 + k * 3;
        const int dir = expanded ? -1 : 1;
        dc.drawLine(x0 + 2, y, x0 + 5, y + 3 * dir);
        dc.drawLine(x0 + 5, y + 3 * dir, x0 + 8, y);
      }
    }
  });
  // Groups that had fallen back to plain shapes for want of a picture return to the skin.
  for (auto* g : groups_) g->useSkin_ = true;
  viewport()->update();
}

void CXPSmartPanel::paintEvent(QPaintEvent*) {
  QPainter target(viewport());
  const QRect client = viewport()->rect();
  CMemoryDC mem(target, client);
  QPainter& dc = mem.dc();
  DrawBackground(dc, client);
  // One snapshot serves the whole paint, so all rectangles below rest on the same heights and
  // scroll position.
  const auto shapes = Shapes();
  const IntRect c = Client();
  const int scroll = scrollPosition();
  const int edge = UnitSize(skin_[ItemsRightEdge]).width();
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    CXPSmartPanelGroup* group = groups_[g];
    // The caption and band light up when the group itself is hot, not when one of its items is.
    const bool groupHot = hotGroup_ == group && !hotItem_;
    group->DrawFrame(dc, ToQRect(layout_.GroupRect(shapes, g, c, scroll)));
    const IntRect caption = layout_.CaptionRect(shapes, g, c, scroll);
    if (TaskPaneLayout::IsVisible(caption, c)) group->DrawCaption(dc, ToQRect(caption), group->expanded_, groupHot);
    const IntRect area = layout_.ItemsArea(shapes, g, c, scroll);
    if (group->expanded_ && TaskPaneLayout::IsVisible(area, c) && !area.isEmpty()) {
      group->DrawItemsBackground(dc, ToQRect(area));
      for (int k = 0; k < static_cast<int>(group->items_.size()); ++k) {
        IntRect cell = layout_.CellRect(shapes, g, k, c, scroll, edge);
        if (!TaskPaneLayout::IsVisible(cell, c)) continue;
        // Even indexes are the left column and odd ones the right; each cell gives up one pixel on
        // its outer side.
        if (k % 2 == 0) {
          cell.left += 1;
        } else {
          cell.right -= 1;
        }
        CXPSmartPanelItem* item = group->items_[k];
        const QRect cellRect = ToQRect(cell);
        // Draw can be overridden and changes font and pen, so the painter's state is put back
        // after each item.
        dc.save();
        const QRect used = item->Draw(dc, cellRect, focusGroup_ == group && focusItem_ == item,
                                      hotGroup_ == group && hotItem_ == item);
        dc.restore();
        // Stored relative to the cell, so it stays right when scrolling moves the cell: text at
        // (14, 42) in a cell at (10, 40) is kept as (4, 2).
        item->textRect_ = used.isNull() ? QRect() : used.translated(-cellRect.topLeft());
      }
    }
    const IntRect band = layout_.BottomBand(shapes, g, c, scroll);
    if (TaskPaneLayout::IsVisible(band, c)) group->DrawBottomBand(dc, ToQRect(band), group->expanded_, groupHot);
  }
  // Drawn last, over the groups.
  DrawPanelFrame(dc, client.adjusted(0, -1, 0, 0), 1);
}

void CXPSmartPanel::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

// Repaints everything instead of shifting pixels, because the background and frame stay fixed to
// the viewport while the groups move.
void CXPSmartPanel::scrollContentsBy(int, int) { viewport()->update(); }

// Every group contributes one entry, an empty rectangle if its chevron has not been drawn, so that
// the list lines up with the group indexes. The hit test's answer is turned into pointers: a group
// without an item means its caption or chevron. Unless the pair changes there is no repaint, which
// keeps plain mouse moves cheap.
bool CXPSmartPanel::UpdateHot(const QPoint& p) {
  std::vector<IntRect> chevrons;
  for (const auto* g : groups_) {
    const QRect r = g->chevronRect_;
    chevrons.push_back(r.isNull() ? IntRect{} : IntRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  // The left caption picture's width goes to the hit test as the caption's hot width.
  const int captionHot = UnitSize(skin_[CaptionLeft]).width();
  const TaskPanePos pos = layout_.HitTest(Shapes(), {p.x(), p.y()}, Client(), scrollPosition(), captionHot,
                                          UnitSize(skin_[ItemsRightEdge]).width(), chevrons);
  CXPSmartPanelGroup* g = pos.group >= 0 ? groups_[pos.group] : nullptr;
  CXPSmartPanelItem* i = (g && pos.item >= 0) ? g->items_[pos.item] : nullptr;
  if (g == hotGroup_ && i == hotItem_) return false;
  hotGroup_ = g;
  hotItem_ = i;
  QToolTip::hideText();
  viewport()->update();
  return true;
}

void CXPSmartPanel::UpdateCursor() {
  // The hand marks what a click would change: not the pair that already has the focus, and not a
  // label, whose command id is 0.
  const bool hand = handCursor_ && hotGroup_ && !(hotGroup_ == focusGroup_ && hotItem_ == focusItem_) &&
                    (!hotItem_ || hotItem_->commandId_ != 0);
  if (hand) {
    viewport()->setCursor(*handCursor_);
  } else {
    viewport()->unsetCursor();
  }
}

void CXPSmartPanel::mouseMoveEvent(QMouseEvent* event) {
  UpdateHot(event->position().toPoint());
  UpdateCursor();
}

void CXPSmartPanel::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  CheckCursorLeft();
}

void CXPSmartPanel::CheckCursorLeft() {
  // With nothing lit there is nothing to let go, so most timer ticks in an idle panel end here.
  if (!hotGroup_ && !hotItem_) return;
  if (viewport()->underMouse() && viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) return;
  hotGroup_ = nullptr;
  hotItem_ = nullptr;
  viewport()->update();
}

void CXPSmartPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  // The content may have moved since the last mouse move, for example by a key, so the pair is
  // found afresh from the press position.
  UpdateHot(event->position().toPoint());
  if (hotItem_) {
    if (!(hotGroup_ == focusGroup_ && hotItem_ == focusItem_)) {
      // The focus pair is stored before the handler is called, so focusItem() already names the
      // clicked item there. Clicking the focus item again sends no notice.
      focusGroup_ = hotGroup_;
      focusItem_ = hotItem_;
      OnItemClick(focusGroup_, focusItem_);
      viewport()->update();
    }
  } else if (hotGroup_) {
    hotGroup_->expanded_ = !hotGroup_->expanded_;
    // Folding or unfolding changes the content height, so the scroll range has to follow.
    UpdateScrollBar();
    viewport()->update();
  } else {
    // The focus policy leaves out clicks, so a press on empty space takes the keyboard focus
    // explicitly.
    setFocus(Qt::MouseFocusReason);
  }
  UpdateCursor();
}

void CXPSmartPanel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CXPSmartPanel::wheelEvent(QWheelEvent* event) {
  const int old = scrollPosition();
  const int next = TaskPaneLayout::WheelScroll(old, event->angleDelta().y(), verticalScrollBar()->maximum());
  if (next != old) {
    verticalScrollBar()->setValue(next);
    // The content moved under a resting mouse, so another item may now lie beneath it.
    UpdateHot(event->position().toPoint());
    UpdateCursor();
    viewport()->update();
  }
  // Accepted even at the end of the range, so that a parent does not start scrolling instead.
  event->accept();
}

void CXPSmartPanel::keyPressEvent(QKeyEvent* event) {
  TaskPaneKey key;
  switch (event->key()) {
    case Qt::Key_Left: key = TaskPaneKey::Left; break;
    case Qt::Key_Right: key = TaskPaneKey::Right; break;
    case Qt::Key_Up: key = TaskPaneKey::Up; break;
    case Qt::Key_Down: key = TaskPaneKey::Down; break;
    default: return QAbstractScrollArea::keyPressEvent(event);
  }
  // Must come before the index lookups below, which read the stored item.
  DropStalePairs();
  if (key == TaskPaneKey::Left || key == TaskPaneKey::Right) {
    // Left folds and Right unfolds; a group already in the wanted state is left alone. For Left
    // the wanted value is false, so the test passes while the group is expanded.
    if (focusGroup_ && focusGroup_->expanded_ != (key == TaskPaneKey::Right)) {
      focusGroup_->expanded_ = key == TaskPaneKey::Right;
      viewport()->update();
    }
  } else {
    const TaskPanePos from{IndexOfGroup(focusGroup_), IndexOfItem(focusItem_)};
    const TaskPanePos to = TaskPaneLayout::MoveFocus(Shapes(), from, key);
    // A step that leads nowhere returns the same position and so sends no click notice.
    if (!(to == from) && to.group >= 0) {
      CXPSmartPanelGroup* g = groups_[to.group];
      SetFocusItem(g, g->items_[to.item], true);
    }
  }
  // SetFocusItem may have run a handler that changed the lists, and folding changes the height.
  // This refresh drops stale pairs and sets the new maximum, both of which the scrolling below
  // depends on.
  UpdateScrollBar();
  if (focusGroup_ && focusItem_) {
    const int g = IndexOfGroup(focusGroup_), k = IndexOfItem(focusItem_);
    const IntRect cell = layout_.CellRect(Shapes(), g, k, Client(), scrollPosition(), UnitSize(skin_[ItemsRightEdge]).width());
    const int next = TaskPaneLayout::ScrollForFocus(scrollPosition(), cell, Client(), k == 0, verticalScrollBar()->maximum());
    if (next != scrollPosition()) verticalScrollBar()->setValue(next);
  }
  event->accept();
}

bool CXPSmartPanel::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // Uses the help position, so the tip belongs to what lies there now.
    UpdateHot(help->pos());
    std::string tip;
    QRect rect;
    if (hotItem_) {
      tip = hotItem_->GetTipText();
      rect = CellRect(IndexOfGroup(hotGroup_), IndexOfItem(hotItem_));
    } else if (hotGroup_) {
      tip = hotGroup_->GetTipText();
      rect = CaptionRect(IndexOfGroup(hotGroup_));
    }
    if (tip.empty()) {
      QToolTip::hideText();
    } else {
      // Qt hides the tip once the mouse leaves the given rectangle, and after 60000 ms at the
      // latest.
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport(), rect, 60000);
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace ob
