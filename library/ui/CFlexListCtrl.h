#pragma once

#include "library/FlexGridLayout.h"

#include <QAbstractScrollArea>

#include <vector>

class QTimer;

namespace ob {

// A grid of equal cells, left to right and top to bottom, scrolled by rows, with one selected cell,
// a hover highlight and a tooltip per cell. A derived class draws the cells, gives their tooltip
// texts and deletes their data; the grid tells its owner of selection changes and double-clicks.
class CFlexListCtrl : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum Flag : unsigned {
    kNoSelection = 1,
    kHoverTracking = 2,
    kCellFrames = 4,
    // The scroll bar stays (disabled when not needed) and a click on empty space clears the selection.
    kKeepScrollBar = 8,
  };

  explicit CFlexListCtrl(QWidget* parent = nullptr);
  // Derived classes delete their cells' data in their own destructor (DeleteAllItems).
  ~CFlexListCtrl() override;

  void SetFlags(unsigned flags);
  unsigned flags() const { return flags_; }
  void SetCellSize(int width, int height);
  void SetSpacing(int x, int y);
  void SetMargins(int left, int top, int right, int bottom);

  // Inserts a cell holding `data` at the index (appended when out of range); returns its index.
  int InsertItem(int index, void* data);
  void DeleteItem(int index, bool deleteData);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  void* GetItemData(int index) const;

  void SelectItem(int index, bool notify);
  void DeselectItem(int index);
  bool IsItemSelected(int index) const;
  // The selected cell, -1 when none.
  int GetSelectedItem() const { return selection_.empty() ? -1 : selection_.front(); }
  int GetSelectedCount() const { return static_cast<int>(selection_.size()); }
  int hoverIndex() const { return hover_; }

  int GetColumnCount() const { return Layout().Columns(); }
  int GetVisibleRowCount() const { return Layout().VisibleRows(); }
  int GetRowCount() const { return Layout().Rows(); }
  QRect GetItemRect(int index) const;
  int HitTest(const QPoint& point) const;
  int GetIndexAt(int row, int column) const { return Layout().IndexAt(row, column); }
  void EnsureVisible(int index);
  void UpdateScrollBar();

 signals:
  void selectionChanged();
  void itemDoubleClicked(int index);

 protected:
  virtual void DrawItem(QPainter& p, int index, const QRect& cell) {}
  virtual void DeleteItemData(int index) {}
  virtual bool GetTipText(int index, QString& text) { return false; }

  FlexGridLayout Layout() const;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  std::vector<void*> items_;
  std::vector<int> selection_;
  int cellW_ = 32, cellH_ = 32, spaceX_ = 0, spaceY_ = 0;
  int marginL_ = 0, marginT_ = 0, marginR_ = 0, marginB_ = 0;
  unsigned flags_ = 0;
  int hover_ = -1;
  int wheelRest_ = 0;
  QTimer* ensureTimer_;
};

}  // namespace ob
