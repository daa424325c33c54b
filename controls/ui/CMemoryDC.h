#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace ob {

// An off-screen painter standing in for a window's painter: everything drawn through `dc()` is
// collected in a pixmap of the clip rectangle (in the target's coordinates) and copied to the
// target in one step when the object goes. A printer target is drawn on directly.
class CMemoryDC {
 public:
  CMemoryDC(QPainter& target, const QRect& clip);
  ~CMemoryDC();
  CMemoryDC(const CMemoryDC&) = delete;
  CMemoryDC& operator=(const CMemoryDC&) = delete;

  QPainter& dc() { return memoryMode_ ? painter_ : target_; }
  bool memoryMode() const { return memoryMode_; }

 private:
  QPainter& target_;
  QRect clip_;
  bool memoryMode_;
  QPixmap pixmap_;
  QPainter painter_;
};

}  // namespace ob
