#pragma once

#include "settings/ScrollTypeList.h"

#include <QWidget>

namespace ob {

// The list of scrolling types on the Arrow, Background and Border pages ("Horz scrolling",
// "Vert scrolling"): the row chosen is the type whose scroll bar the page edits.
class CAutoScrollingTypeListCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit CAutoScrollingTypeListCtrl(QWidget* parent = nullptr);

  ScrollTypeList& rows() { return rows_; }
  const ScrollTypeList& rows() const { return rows_; }
  // Rows for the scrolling types switched on; the current one the type last chosen.
  void Rebuild(bool hasHorizontal, bool hasVertical);
  QRect RowRect(int row) const;
  QSize sizeHint() const override { return {96, 120}; }

 signals:
  // The user or a rebuild made a row current.
  void currentRowChanged(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ScrollTypeList rows_;
};

}  // namespace ob
