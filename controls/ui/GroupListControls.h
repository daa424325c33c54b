#pragma once

#include "controls/GroupListRows.h"
#include "controls/NotifierChannels.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFrame>
#include <QTimer>

#include <optional>
#include <string>

namespace ob {

// A box with a framed header band (a gradient and the bold caption) over a framed body.
class CStaticGroupBoxCtrl : public QFrame {
  Q_OBJECT
 public:
  explicit CStaticGroupBoxCtrl(const QString& caption = {}, QWidget* parent = nullptr);
  void setCaption(const QString& caption) { caption_ = caption; update(); }
  const QString& caption() const { return caption_; }
  // The body's inside, where content goes.
  QRect BodyRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

class CSmartGroupListCtrl;

// The scrolling inner window of a group list: rows of a fixed height, scrolled by whole rows.
class CSmartGroupNestedListCtrl : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CSmartGroupNestedListCtrl(CSmartGroupListCtrl* list);
  void UpdateScrollBar();
  int hoverRow() const { return hover_; }
  // Scroll codes as the scroll bar sends them.
  void Scroll(ScrollCode code, int thumb = 0);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  CSmartGroupListCtrl* list_;
  int hover_ = -1;
  QTimer leaveTimer_;
};

// A group box holding a list of tall, owner-drawn rows. A click selects a row and, by default,
// announces its index to the listeners of the list's channel. Derived lists own the items, draw
// the rows and call UpdateScrollBar after adding or removing them.
class CSmartGroupListCtrl : public CStaticGroupBoxCtrl, public ChangeSubject {
  Q_OBJECT
 public:
  explicit CSmartGroupListCtrl(const QString& caption = {}, QWidget* parent = nullptr);

  virtual void OnDeleteItem(int index) {}
  virtual void DrawRow(int row, QPainter& dc, const QRect& rect) {}
  virtual void OnSelChanged(int row) { Notify(row); }
  virtual std::string GetRowTip(int row) const { return {}; }

  // The number of rows (the derived list's items).
  virtual int RowCount() const { return 0; }
  QRect GetRowRect(int row) const;
  int GetVisibleRowCount() const;
  int currentRow() const { return current_; }
  void setCurrentRow(int row) { current_ = row; }
  void setHandCursor(const QCursor& cursor) { hand_ = cursor; }
  const std::optional<QCursor>& handCursor() const { return hand_; }
  CSmartGroupNestedListCtrl* inner() const { return inner_; }
  GroupListRows& rowGeometry() { return rows_; }
  const GroupListRows& rowGeometry() const { return rows_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class CSmartGroupNestedListCtrl;
  CSmartGroupNestedListCtrl* inner_;
  GroupListRows rows_;
  int current_ = -1;
  std::optional<QCursor> hand_;
};

}  // namespace ob
