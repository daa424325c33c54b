#pragma once

#include "controls/ui/GroupListControls.h"
#include "settings/ScrollTypeList.h"

namespace ob {

// The list of scrolling types on the Arrow, Background and Border pages ("Horz scrolling",
// "Vert scrolling"), a group list with a row per type: the row chosen is the type whose scroll bar
// the page edits. Choosing a row announces it on the list's own channel and as currentRowChanged.
class CAutoScrollingTypeListCtrl : public CSmartGroupListCtrl {
  Q_OBJECT
 public:
  explicit CAutoScrollingTypeListCtrl(QWidget* parent = nullptr);

  ScrollTypeList& rows() { return rows_; }
  const ScrollTypeList& rows() const { return rows_; }
  // Rows for the scrolling types switched on; the current one the type last chosen.
  void Rebuild(bool hasHorizontal, bool hasVertical);
  // The row's rectangle in the list's own coordinates.
  QRect RowRect(int row) const;
  // Wide enough for the caption and both rows' texts beside the scroll bar.
  QSize sizeHint() const override;

  int RowCount() const override { return rows_.RowCount(); }
  void DrawRow(int row, QPainter& dc, const QRect& rect) override;
  void OnSelChanged(int row) override;

 signals:
  // The user or a rebuild made a row current.
  void currentRowChanged(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ScrollTypeList rows_;
};

}  // namespace ob
