#pragma once

#include "controls/TaskPaneLayout.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPixmap>
#include <QRect>
#include <QTimer>

#include <array>
#include <deque>
#include <optional>
#include <string>

class QPainter;

namespace ob {

class CXPSmartPanel;
class CXPSmartPanelGroup;

// One entry of a task pane group. Built from a string id (the item's command id; the text up to
// the first line feed is shown, the rest is its tip) or from plain text (command id 0: a label,
// drawn as plain text and never showing the hand cursor). Derived items override Draw.
class CXPSmartPanelItem {
 public:
  explicit CXPSmartPanelItem(unsigned stringId);
  explicit CXPSmartPanelItem(const std::string& text);
  virtual ~CXPSmartPanelItem() = default;

  virtual int GetHeight() const { return height_; }
  virtual std::string GetTipText() const { return tipText_; }
  // Paints the item into its cell; returns the rectangle the text took (empty for a label).
  virtual QRect Draw(QPainter& dc, const QRect& cell, bool selected, bool hot);

  CXPSmartPanelGroup* group() const { return group_; }
  const std::string& text() const { return text_; }
  int commandId() const { return commandId_; }
  void setHeight(int height) { height_ = height; }
  // Where Draw last put the text, relative to the cell's top-left corner.
  QRect textRect() const { return textRect_; }

 private:
  friend class CXPSmartPanelGroup;
  friend class CXPSmartPanel;
  CXPSmartPanelGroup* group_ = nullptr;
  std::string text_, tipText_;
  int height_ = 20;
  int commandId_ = 0;
  QRect textRect_;
};

// A collapsible group: a caption, the items in two columns and a bottom band with a chevron.
// The group does not own its items; the derived panel keeps both.
class CXPSmartPanelGroup {
 public:
  explicit CXPSmartPanelGroup(unsigned stringId);
  explicit CXPSmartPanelGroup(const std::string& text);
  virtual ~CXPSmartPanelGroup() = default;

  virtual std::string GetTipText() const { return tipText_; }
  virtual void DrawItemsBackground(QPainter& dc, const QRect& rect);
  virtual void DrawCaption(QPainter& dc, const QRect& rect, bool expanded, bool hot);
  virtual void DrawBottomBand(QPainter& dc, const QRect& rect, bool expanded, bool hot);
  virtual void DrawFrame(QPainter& dc, const QRect& rect);

  void AddItem(CXPSmartPanelItem* item);
  // Empties the item list (the items stay with their owner).
  void ClearItems() { items_.clear(); }
  const std::deque<CXPSmartPanelItem*>& items() const { return items_; }
  CXPSmartPanel* panel() const { return panel_; }
  const std::string& caption() const { return caption_; }
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded) { expanded_ = expanded; }
  bool useSkin() const { return useSkin_; }
  int captionHeight() const { return captionHeight_; }
  int bottomBandHeight() const { return bottomBandHeight_; }
  void setChevron(const QPixmap& chevron) { chevron_ = chevron; }
  // Where the chevron was last drawn (client coordinates).
  QRect chevronRect() const { return chevronRect_; }
  QRect itemMargins() const { return itemMargins_; }

 private:
  friend class CXPSmartPanel;
  CXPSmartPanel* panel_ = nullptr;
  std::deque<CXPSmartPanelItem*> items_;
  std::string caption_, tipText_;
  bool expanded_ = true;
  QRect itemMargins_{9, 9, 9, 9};
  QPixmap chevron_;
  int captionHeight_ = 26;
  int bottomBandHeight_ = 16;
  bool useSkin_ = true;
  QRect chevronRect_;
};

// A vertically scrolling column of collapsible groups in the manner of an explorer task pane. It
// paints from seven skin pictures when they are set (plain shapes otherwise), lights up what lies
// under the mouse, collapses a group on a click on its caption or chevron, makes a clicked item
// the focus item and moves the focus with the arrow keys. Derived panels push their groups and
// react in OnItemClick (or connect to itemClicked).
class CXPSmartPanel : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // Skin picture indexes.
  enum Skin { CaptionLeft, CaptionRight, CaptionMiddle, BandLeft, BandRight, BandMiddle, ItemsRightEdge, SkinCount };

  explicit CXPSmartPanel(QWidget* parent = nullptr);
  ~CXPSmartPanel() override;

  void AddGroup(CXPSmartPanelGroup* group);
  void ClearGroups();
  const std::deque<CXPSmartPanelGroup*>& groups() const { return groups_; }

  virtual void OnItemClick(CXPSmartPanelGroup* group, CXPSmartPanelItem* item);
  virtual void DrawBackground(QPainter& dc, const QRect& rect);
  virtual void SetFocusItem(CXPSmartPanelGroup* group, CXPSmartPanelItem* item, bool notify);
  virtual int IndexOfGroup(const CXPSmartPanelGroup* group) const;
  virtual int IndexOfItem(const CXPSmartPanelItem* item) const;
  // Call after changing the groups or their items: a focus or hot item that is no longer in its
  // group's list (or a group no longer in the panel) is let go.
  void UpdateScrollBar();

  void SetSkinBitmap(int index, const QPixmap& bitmap);
  const QPixmap& skinBitmap(int index) const { return skin_[index]; }
  void SetDefaultChevron(const QPixmap& chevron) { chevron_ = chevron; }
  const QPixmap& defaultChevron() const { return chevron_; }
  // Pictures drawn in code in the sizes the task panel uses, for panels that ship none.
  void LoadDefaultSkin();
  void SetHandCursor(const QCursor& cursor) { handCursor_ = cursor; }

  CXPSmartPanelGroup* hotGroup() const { return hotGroup_; }
  CXPSmartPanelItem* hotItem() const { return hotItem_; }
  CXPSmartPanelGroup* focusGroup() const { return focusGroup_; }
  CXPSmartPanelItem* focusItem() const { return focusItem_; }
  int scrollPosition() const;

  // Geometry in viewport coordinates (scroll position applied).
  QRect CaptionRect(int group) const;
  QRect CellRect(int group, int item) const;
  TaskPaneLayout& layout() { return layout_; }

 signals:
  void itemClicked(ob::CXPSmartPanelGroup* group, ob::CXPSmartPanelItem* item);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  std::vector<TaskPaneGroupShape> Shapes() const;
  IntRect Client() const;
  // Brings the hot pair up to the point; true when it changed.
  bool UpdateHot(const QPoint& p);
  // Lets go of focus and hot pairs whose group or item left the lists; true when one was dropped.
  bool DropStalePairs();
  void UpdateCursor();
  void CheckCursorLeft();

  std::deque<CXPSmartPanelGroup*> groups_;
  TaskPaneLayout layout_;
  CXPSmartPanelGroup* hotGroup_ = nullptr;
  CXPSmartPanelItem* hotItem_ = nullptr;
  CXPSmartPanelGroup* focusGroup_ = nullptr;
  CXPSmartPanelItem* focusItem_ = nullptr;
  QPixmap chevron_;
  std::array<QPixmap, SkinCount> skin_;
  QTimer hoverTimer_;
  std::optional<QCursor> handCursor_;
};

}  // namespace ob
