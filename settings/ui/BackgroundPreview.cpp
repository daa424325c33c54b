/*
 * Builds a small picture of an item background from up to three image files.
 * ComposeBackgroundPreview loads the pieces, places the two caps, lets DrawImageTiled fill the
 * space between them, and finally turns white pixels transparent. A path that is empty or has no
 * file gives a null image, which the later steps skip.
 */
#include "settings/ui/BackgroundPreview.h"

#include "platform/PathUtil.h"

#include <QPainter>

#include <algorithm>

namespace ob {

namespace {
constexpr int kWidth = 120, kHeight = 30, kCap = 15;

QImage LoadIfExists(const std::string& path) {
  if (path.empty() || !FileExists(path)) return {};
  return QImage(QString::fromStdString(path));
}
}  // namespace

void DrawImageTiled(const QImage& image, QPainter& dc, int left, int top, int right, int bottom, int tileVertically,
                    int tileHorizontally) {
  if (image.isNull()) return;
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  QImage tile = image;
  if (image.width() > w || image.height() > h) {
    tile = QImage(w, h, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    // A 180 x 30 picture for a 90 x 30 space shrinks to 90 x 15 and is drawn 7 pixels down, so the
    // tile fills the space exactly.
    const QImage fitted = image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&tile);
    p.drawImage((w - fitted.width()) / 2, (h - fitted.height()) / 2, fitted);
  }
  const int tw = std::max(1, tile.width()), th = std::max(1, tile.height());
  dc.save();
  dc.setClipRect(left, top, w, h);
  for (int x = left; x < right; x += tw) {
    for (int y = top; y < bottom; y += th) {
      dc.drawImage(x, y, tile);
      // Any value but 1 stops after the first tile of the column.
      if (tileVertically != 1) break;
    }
    if (tileHorizontally != 1) break;
  }
  dc.restore();
}

QImage ComposeBackgroundPreview(const std::string& left, const std::string& middle, const std::string& right,
                                bool tileVertically, bool tileHorizontally) {
  QImage preview(kWidth, kHeight, QImage::Format_ARGB32);
  preview.fill(Qt::white);
  const QImage leftCap = LoadIfExists(left), middleImage = LoadIfExists(middle), rightCap = LoadIfExists(right);
  const int leftHeight = leftCap.isNull() ? 0 : std::min(leftCap.height(), kHeight);
  const int rightHeight = rightCap.isNull() ? 0 : std::min(rightCap.height(), kHeight);
  const int bottom = std::max(leftHeight, rightHeight);
  QPainter dc(&preview);
  if (!leftCap.isNull()) {
    // A cap narrower than 15 keeps its width and touches the middle: a width of 10 gives x = 5.
    const int x = leftCap.width() >= kCap ? 0 : kCap - leftCap.width();
    dc.drawImage(QRect(x, 0, kCap - x, bottom), leftCap);
  }
  if (!rightCap.isNull()) {
    // The right cap mirrors this: a width of 10 ends at 115, so it covers 105 to 115.
    const int end = rightCap.width() >= kCap ? kWidth : kWidth - kCap + rightCap.width();
    dc.drawImage(QRect(kWidth - kCap, 0, end - (kWidth - kCap), bottom), rightCap);
  }
  // With no caps bottom is 0, and the middle picture gets the full 30 pixels.
  DrawImageTiled(middleImage, dc, kCap, 0, kWidth - kCap, bottom > 0 ? bottom : kHeight, tileVertically ? 1 : 0,
                 tileHorizontally ? 1 : 0);
  dc.end();
  // White is the preview's transparent colour.
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(preview.scanLine(y));
    for (int x = 0; x < kWidth; ++x)
      if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
  }
  return preview;
}

}  // namespace ob
