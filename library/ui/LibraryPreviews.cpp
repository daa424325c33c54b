/*
 * Converts pictures between the imaging kit's Image and Qt's QImage, and builds the small previews
 * of the library windows from them. Files are read and written through Image, so LoadPicture and
 * SavePreviewPng both pass the pixels through the RGBA conversions. Composing works on QImage
 * alone and tinting on Image alone.
 */
#include "library/ui/LibraryPreviews.h"

#include "controls/FileFunctions.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <QPainter>

#include <algorithm>
#include <filesystem>

namespace ob {

QImage ToQImage(const Image& image) {
  if (!image.IsValid()) return {};
  // The QImage constructor only wraps the pixels of the Image; copy() gives the result its own, so
  // it may outlive the source.
  return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGBA8888).copy();
}

Image FromQImage(const QImage& image) {
  Image out;
  if (image.isNull()) return out;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  if (!out.Allocate(rgba.width(), rgba.height())) return out;
  // Row by row, since the two sides may lay out their rows differently; the count is the target's
  // row length.
  for (int y = 0; y < rgba.height(); ++y)
    std::copy_n(rgba.constScanLine(y), out.bytesPerLine(), out.scanLine(y));
  return out;
}

QImage LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  Image image;
  if (!image.Load(path)) return {};
  return ToQImage(image);
}

void TileImageInto(QPainter& p, const QImage& picture, const QRect& rect, bool tileVertically, bool tileHorizontally) {
  if (picture.isNull() || rect.isEmpty()) return;
  QImage tile = picture;
  if (tile.width() > rect.width() || tile.height() > rect.height()) {
    // An oversized picture ends up centred in a transparent tile of exactly the rectangle's size,
    // so both loops stop after one step. A 180 x 30 picture for a 90 x 30 rectangle shrinks to 90
    // x 15 and is drawn at y = (30 - 15) / 2 = 7.
    const QImage shrunk = picture.scaled(rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    tile = QImage(rect.size(), QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter t(&tile);
    t.drawImage((rect.width() - shrunk.width()) / 2, (rect.height() - shrunk.height()) / 2, shrunk);
  }
  p.save();
  p.setClipRect(rect);
  for (int y = rect.top(); y < rect.top() + rect.height(); y += tile.height()) {
    for (int x = rect.left(); x < rect.left() + rect.width(); x += tile.width()) {
      p.drawImage(x, y, tile);
      if (!tileHorizontally) break;
    }
    if (!tileVertically) break;
  }
  p.restore();
}

QImage ComposeBackgroundPreview(const QImage& left, const QImage& middle, const QImage& right, bool tileVertically,
                                bool tileHorizontally) {
  QImage surface(120, 30, QImage::Format_ARGB32);
  surface.fill(Qt::white);
  QPainter p(&surface);
  const int lh = left.isNull() ? 0 : std::min(left.height(), 30);
  const int rh = right.isNull() ? 0 : std::min(right.height(), 30);
  // Both side pieces are stretched to the taller one's height, and the middle strip follows:
  // heights 12 and 20 give 20 for all three. Without side pieces this is 0 and the middle takes
  // the full 30.
  const int common = std::max(lh, rh);
  if (!left.isNull()) {
    // A narrow left piece is pushed against the middle: 10 wide, it starts at x = 5.
    const int w = std::min(left.width(), 15);
    p.drawImage(QRect(15 - w, 0, w, common), left);
  }
  if (!right.isNull()) {
    const int w = std::min(right.width(), 15);
    p.drawImage(QRect(105, 0, w, common), right);
  }
  TileImageInto(p, middle, QRect(15, 0, 90, common > 0 ? common : 30), tileVertically, tileHorizontally);
  return surface;
}

QImage ComposeSurroundPreview(const std::array<QImage, 8>& pics, int c) {
  QImage surface(100, 80, QImage::Format_ARGB32);
  surface.fill(Qt::white);
  QPainter p(&surface);
  // Corner boxes touch the inner area and grow outwards up to 20. QRect's two-point form includes
  // both end points, so c = 12 gives e = 8 and a left-top box over 8..19, 12 pixels; c = 0 gives
  // empty boxes, which are skipped.
  const int e = c < 20 ? 20 - c : 0;
  const int m = std::min(c, 20);
  const QRect corners[4] = {QRect(QPoint(e, e), QPoint(19, 19)), QRect(QPoint(80, e), QPoint(80 + m - 1, 19)),
                            QRect(QPoint(e, 60), QPoint(19, 60 + m - 1)),
                            QRect(QPoint(80, 60), QPoint(80 + m - 1, 60 + m - 1))};
  for (int i = 0; i < 4; ++i)
    if (!pics[i].isNull() && !corners[i].isEmpty()) p.drawImage(corners[i], pics[i]);
  const QRect edges[4] = {QRect(QPoint(e, 20), QPoint(19, 59)), QRect(QPoint(20, e), QPoint(79, 19)),
                          QRect(QPoint(80, 20), QPoint(80 + m - 1, 59)), QRect(QPoint(20, 60), QPoint(79, 60 + m - 1))};
  for (int i = 0; i < 4; ++i) {
    QImage edge = pics[4 + i];
    if (edge.isNull() || edges[i].isEmpty()) continue;
    // With c = 40 an edge 30 wide becomes 15. The minimum of 1 keeps the loops below advancing.
    if (c > 20) edge = edge.scaled(std::max(1, edge.width() * 20 / c), std::max(1, edge.height() * 20 / c));
    p.save();
    p.setClipRect(edges[i]);
    for (int y = edges[i].top(); y <= edges[i].bottom(); y += edge.height())
      for (int x = edges[i].left(); x <= edges[i].right(); x += edge.width()) p.drawImage(x, y, edge);
    p.restore();
  }
  return surface;
}

Image TintPicture(const Image& source, long color, int brightness, int percent) {
  Image work = source;
  if (!work.IsValid()) return work;
  if (brightness != 0) work.AdjustBrightness(brightness);
  // Red is in the lowest byte of the colour, blue in the third.
  const Hsl hsl = RgbToHsl(static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
                           static_cast<std::uint8_t>((color >> 16) & 0xFF));
  work.Colorize(hsl.h, hsl.s, std::clamp(percent, 0, 100) * 0.01);
  return work;
}

bool SavePreviewPng(const QImage& image, const std::string& path) {
  if (image.isNull()) return false;
  const Image picture = FromQImage(image);
  return CreateFolderTree(GetPathFolderNoSlash(path)) && picture.Save(path, kImagePng);
}

void RemoveFileQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

std::string LibraryTempFolder() { return JoinPath(App().GetWorkFolder(), "tmp"); }

}  // namespace ob
