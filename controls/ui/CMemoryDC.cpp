/*
 * Brackets a paint pass: the constructor opens a pixmap painter and the destructor delivers the
 * result, unless a printer or an empty clip disables buffering.
 */
#include "controls/ui/CMemoryDC.h"

#include <QPaintDevice>

namespace ob {

CMemoryDC::CMemoryDC(QPainter& target, const QRect& clip)
    : target_(target), clip_(clip), memoryMode_(target.device() && target.device()->devType() != QInternal::Printer) {
  if (!memoryMode_ || clip_.isEmpty()) {
    memoryMode_ = false;
    return;
  }
  const qreal ratio = target.device()->devicePixelRatioF();
  pixmap_ = QPixmap(clip_.size() * ratio);
  pixmap_.setDevicePixelRatio(ratio);
  pixmap_.fill(Qt::transparent);
  painter_.begin(&pixmap_);
  // With a clip at (10, 20), drawing at (10, 20) lands on the pixmap's origin.
  painter_.translate(-clip_.topLeft());
  painter_.setFont(target.font());
}

CMemoryDC::~CMemoryDC() {
  if (!memoryMode_) return;
  painter_.end();
  target_.drawPixmap(clip_.topLeft(), pixmap_);
}

}  // namespace ob
