/*
 * Draws one menu item style in one of its two states, scaled for a cell, and reports where the
 * parts landed. Measure gathers the style's sizes and gets a scale from them. Painting then goes
 * from back to front: ground, end pictures, fill, background picture, border, icon and text. Sizes
 * are multiplied by the scale and cut to whole pixels, with minimums for some parts that would
 * otherwise vanish.
 */
#include "library/ui/ItemStylePreview.h"

#include "controls/ColorFunctions.h"
#include "library/ItemStyle.h"
#include "library/ItemStyleGeometry.h"
#include "library/ui/LibraryPreviews.h"
#include "platform/PathUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ob {
namespace {

QColor Qc(long ref) { return ref < 0 ? QColor(Qt::black) : QColor(RedOf(ref), GreenOf(ref), BlueOf(ref)); }

// The size is in tenths of a point: 90 gives 9.0, and the least is 0.1 because Qt needs a size
// above zero. The face list is split at its commas and stripped of quotes, so 'Arial', Verdana
// gives two families; an empty list leaves the default family.
QFont StateFont(const ItemSettings& s, int state, int tenths) {
  QFont font;
  QStringList families;
  for (const QString& f : QString::fromStdString(s.font.face(state).Value()).split(',')) {
    QString name = f.trimmed();
    name.remove('"').remove('\'');
    if (!name.isEmpty()) families << name;
  }
  if (!families.isEmpty()) font.setFamilies(families);
  font.setPointSizeF(std::max(tenths, 1) / 10.0);
  font.setBold(s.font.bold[state].Get());
  font.setItalic(s.font.italic[state].Get());
  font.setUnderline(s.font.underline[state].Get());
  font.setStrikeOut(s.font.line_through[state].Get());
  return font;
}

int Tenths(const ItemSettings& s, int state) {
  return FontPointSize(s.font.size(state).Value(), s.font.size(state).GetUnit());
}

struct Measured {
  StyleMeasure m;
  int textWidth = 0;
  int iconWidth = 0, iconHeight = 0;
};

Measured Measure(ItemStyle& style, int state, const QRect& cell) {
  ItemSettings& s = *style.settings;
  Measured r;
  StyleMeasureInput in;
  in.borderInUse = s.border.style.Get() != 0 ? s.border.width.Get() : 0;
  const QFontMetrics metrics(StateFont(s, state, Tenths(s, state)));
  in.textWidth = metrics.horizontalAdvance(QString::fromStdString(style.name));
  in.textHeight = metrics.height();
  const std::string icon = state ? s.icon.over.GetPath() : s.icon.out.GetPath();
  if (!icon.empty()) {
    in.iconWidth = s.icon.width.Get();
    in.iconHeight = s.icon.height.Get();
    if (FileExists(icon)) {
      const QImage picture = LoadPicture(icon);
      // A size of -1 takes the picture's own; if the file is missing it stays -1 for MeasureStyle
      // and becomes 0 in the result.
      if (in.iconWidth == -1) in.iconWidth = picture.width();
      if (in.iconHeight == -1) in.iconHeight = picture.height();
    }
  }
  in.iconBorder = s.icon.border.Get();
  in.padding = style.padding;
  in.leftMaxWidth = s.background.left_image_max_with.Get();
  in.rightMaxWidth = s.background.right_image_max_with.Get();
  in.maxHeight = s.background.image_max_height.Get();
  in.itemWidth = s.general.width.Get();
  in.itemHeight = s.general.height.Get();
  in.cellWidth = cell.width();
  in.cellHeight = cell.height();
  r.m = MeasureStyle(in);
  r.textWidth = in.textWidth;
  r.iconWidth = std::max(0, in.iconWidth);
  r.iconHeight = std::max(0, in.iconHeight);
  return r;
}

// One ring: left side upwards from the bottom-left corner, the top, the right side down, the bottom
// back, each side in its own colour; right and bottom one pixel inside the rectangle.
void Ring(QPainter& p, const QRect& r, const QColor colors[4]) {
  // Each side leaves out one corner, so no corner is painted twice. For a 10 by 6 rectangle at 0,0
  // the left side takes rows 1 to 5, the top columns 0 to 8, the right rows 0 to 4 and the bottom
  // columns 1 to 9.
  const int l = r.left(), t = r.top(), rr = r.left() + r.width() - 1, b = r.top() + r.height() - 1;
  if (r.width() <= 0 || r.height() <= 0) return;
  p.fillRect(QRect(l, t + 1, 1, std::max(0, b - t)), colors[0]);
  p.fillRect(QRect(l, t, std::max(0, rr - l), 1), colors[1]);
  p.fillRect(QRect(rr, t, 1, std::max(0, b - t)), colors[2]);
  p.fillRect(QRect(l + 1, b, std::max(0, rr - l), 1), colors[3]);
}

QColor Fraction(const QColor& c, int num, int den) {
  return QColor(c.red() * num / den, c.green() * num / den, c.blue() * num / den);
}

QColor Darken(const QColor& c) {
  const long r = DarkenColor(MakeColorRef(c.red(), c.green(), c.blue()));
  return Qc(r);
}
QColor Lighten(const QColor& c) {
  const long r = LightenColor(MakeColorRef(c.red(), c.green(), c.blue()));
  return Qc(r);
}

void DrawBorder(QPainter& p, ItemSettings& s, int state, const QRect& drawRect, double scale, QRect& inner) {
  const int style = s.border.style.Get();
  const int widthSetting = s.border.width.Get();
  int n = static_cast<int>(widthSetting * scale);
  // Least width in pixels by style number, for borders that scaling would make too thin. Width 3
  // at scale 0.3 gives 0: style 2 is raised to 2 pixels, while style 7 stays at 0 and is not
  // drawn.
  static constexpr int kMinimum[9] = {0, 1, 1, 2, 1, 1, 1, 0, 0};
  if (style >= 1 && style <= 8 && widthSetting > 0) n = std::max(n, kMinimum[style]);
  inner = drawRect.adjusted(n, n, -n, -n);
  if (style == 0 || n <= 0) {
    if (style == 0) inner = drawRect;
    return;
  }
  QColor side[4];
  for (int i = 0; i < 4; ++i) side[i] = Qc(s.border.color(state).GetSideColor(i));
  QRect ring = drawRect;
  auto shrink = [&] { ring.adjust(1, 1, -1, -1); };
  switch (style) {
    case 1:
      for (int i = 0; i < n; ++i, shrink()) Ring(p, ring, side);
      break;
    case 2: {
      // t is the gap, d the outer line, and the rest the inner line. With n = 5, t is 1 and d is
      // 2, so rings 0 and 1 are drawn, 2 is left out, 3 and 4 are drawn; with n = 2 there is no
      // gap.
      const int t = n / 3, c = n % 3 == 2 ? 1 : 0;
      const int d = std::max(1, n - c - 2 * t);
      for (int i = 0; i < n; ++i, shrink())
        if (i < d || i >= d + t) Ring(p, ring, side);
      break;
    }
    case 5:
    case 6:
      for (int i = 0; i < n; ++i, shrink()) {
        // An odd width gives the inner part the extra ring: n = 3 has one outer and two inner. In
        // style 5 the outer rings are dark at the left and top and light at the right and bottom,
        // and the inner ones the reverse; style 6 swaps the two.
        const bool outer = i < n / 2;
        const bool darkTopLeft = (style == 5) == outer;
        QColor c[4];
        for (int k = 0; k < 4; ++k) {
          const bool topLeft = k < 2;
          const bool dark = topLeft ? darkTopLeft : !darkTopLeft;
          c[k] = dark ? Darken(Darken(side[k])) : Lighten(Lighten(side[k]));
        }
        Ring(p, ring, c);
      }
      break;
    case 7:
    case 8:
      for (int i = 0; i < n; ++i, shrink()) {
        // Here the outer part gets the extra ring: n = 3 has two outer and one inner. Style 7
        // shades the right and bottom darker than the left and top, and style 8 swaps them.
        const bool innerHalf = i + 1 > (n + 1) / 2;
        QColor c[4];
        for (int k = 0; k < 4; ++k) {
          const bool topLeft = k < 2;
          if (style == 7) {
            c[k] = innerHalf ? (topLeft ? side[k] : Fraction(side[k], 1, 4))
                             : (topLeft ? Fraction(side[k], 3, 4) : Fraction(side[k], 1, 2));
          } else {
            c[k] = innerHalf ? (topLeft ? Fraction(side[k], 1, 4) : side[k])
                             : (topLeft ? Fraction(side[k], 1, 2) : Fraction(side[k], 3, 4));
          }
        }
        Ring(p, ring, c);
      }
      break;
    case 3: {
      const int l = drawRect.left(), t = drawRect.top(), r = drawRect.left() + drawRect.width(),
                b = drawRect.top() + drawRect.height();
      std::vector<int> pos;
      auto dot = [&](int x, int y, const QColor& c) {
        p.setPen(c);
        p.setBrush(c);
        p.drawEllipse(QRect(x, y, n, n).adjusted(0, 0, -1, -1));
      };
      p.save();
      p.setRenderHint(QPainter::Antialiasing, false);
      PlaceDots(t + n, b - n, n, pos);
      for (auto it = pos.rbegin(); it != pos.rend(); ++it) dot(l, *it, side[0]);
      pos.clear();
      // Corner dots take the colours of the top and bottom sides, so the runs in between start n
      // in from either end.
      dot(l, t, side[1]);
      dot(r - n, t, side[1]);
      PlaceDots(l + n, r - n, n, pos);
      for (auto it = pos.rbegin(); it != pos.rend(); ++it) dot(*it, t, side[1]);
      pos.clear();
      PlaceDots(t + n, b - n, n, pos);
      for (auto it = pos.rbegin(); it != pos.rend(); ++it) dot(r - n, *it, side[2]);
      pos.clear();
      dot(l, b - n, side[3]);
      dot(r - n, b - n, side[3]);
      PlaceDots(l + n, r - n, n, pos);
      for (auto it = pos.rbegin(); it != pos.rend(); ++it) dot(*it, b - n, side[3]);
      p.restore();
      break;
    }
    case 4: {
      const int l = drawRect.left(), t = drawRect.top(), r = drawRect.left() + drawRect.width(),
                b = drawRect.top() + drawRect.height();
      std::vector<int> pos;
      // Left and right sides (vertical), then top and bottom.
      for (int k : {0, 2}) {
        const int x = k == 0 ? l : r - n;
        // A side of at least 5n gets a fixed dash of 2n at each end, with n or more left between
        // them. For n = 2 and a side from 0 to 40 those are 0 to 4 and 36 to 40, and PlaceDashes
        // is given 4 to 36.
        if (b - t >= 5 * n) {
          p.fillRect(QRect(x, t, n, 2 * n), side[k]);
          p.fillRect(QRect(x, b - 2 * n, n, 2 * n), side[k]);
        }
        pos.clear();
        PlaceDashes(t + 2 * n, b - 2 * n, n, pos);
        for (int y : pos) p.fillRect(QRect(x, y, n, 2 * n), side[k]);
      }
      for (int k : {1, 3}) {
        const int y = k == 1 ? t : b - n;
        if (r - l >= 5 * n) {
          p.fillRect(QRect(l, y, 2 * n, n), side[k]);
          p.fillRect(QRect(r - 2 * n, y, 2 * n, n), side[k]);
        }
        pos.clear();
        PlaceDashes(l + 2 * n, r - 2 * n, n, pos);
        for (int x : pos) p.fillRect(QRect(x, y, 2 * n, n), side[k]);
      }
      break;
    }
    default:
      break;
  }
}

void DrawItemText(QPainter& p, ItemStyle& style, const QRect& rect, int state, double scale) {
  ItemSettings& s = *style.settings;
  // The text shrinks with the item but does not grow beyond its own size: 90 tenths become 45 at
  // scale 0.5 and stay 90 at 2. The floor is 8 tenths of a point.
  int size = static_cast<int>(Tenths(s, state) * std::min(scale, 1.0));
  if (size <= 8) size = 8;
  const QFont font = StateFont(s, state, size);
  p.setFont(font);
  const QColor color = Qc(s.font.color(state).ToColorRef());
  p.setPen(color);
  int flags = Qt::TextSingleLine;
  const unsigned f = style.textFormat;
  flags |= (f & kStyleTextRight) ? Qt::AlignRight : (f & kStyleTextCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
  flags |= (f & kStyleTextBottom) ? Qt::AlignBottom : (f & kStyleTextVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
  // A name wider than its room ends in an ellipsis rather than running over the border and the cell.
  const QString text = QFontMetrics(font).elidedText(QString::fromStdString(style.name), Qt::ElideRight, rect.width());
  p.drawText(rect, flags, text);
  // StateFont sets no overline, so the line is painted here, over the text as shortened and
  // aligned. Its thickness is at least one pixel: 90 * 0.016 is 1.44 and gives 1.
  if (s.font.overline[state].Get()) {
    const QFontMetrics metrics(font);
    const QSize extent(std::min(metrics.horizontalAdvance(text), rect.width()), std::min(metrics.height(), rect.height()));
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(flags & ~Qt::TextSingleLine), extent, rect);
    const int width = std::max(1, static_cast<int>(size * 0.016));
    p.fillRect(QRect(box.left(), box.top(), box.width(), width), color);
  }
}

}  // namespace

ItemStylePreviewResult DrawItemStylePreview(ItemStyle& style, QPainter& p, const QRect& cell, int state) {
  ItemStylePreviewResult out;
  if (!style.settings) return out;
  ItemSettings& s = *style.settings;
  for (int st = 0; st < 2; ++st) style.backgroundSizeText[st] = ImageSizeText(s.background.image(st).GetPath());
  const Measured drawn = Measure(style, state, cell);
  // state has to be 0 or 1, as 1 - state names the other one. Taking the smaller of the two scales
  // keeps the scale the same whichever state is drawn.
  const Measured other = Measure(style, 1 - state, cell);
  const double scale = std::min(drawn.m.scale, other.m.scale);
  // Margins are rounded to the nearest pixel. They turn negative for an item larger than the cell:
  // 90 wide in 70 gives -10, and drawRect reaches 10 past either side.
  const int vm = static_cast<int>(std::floor((cell.height() - scale * drawn.m.height) / 2 + 0.5));
  const int hm = static_cast<int>(std::floor((cell.width() - scale * drawn.m.width) / 2 + 0.5));
  const QRect drawRect = cell.adjusted(hm, vm, -hm, -vm);
  out.scale = scale;
  out.drawRect = drawRect;
  out.borderInUse = s.border.style.Get() != 0 ? s.border.width.Get() : 0;
  if (drawRect.isEmpty()) return out;

  p.save();
  // A style without a fixed size is scaled to the cell's height only, so it may be wider than the
  // cell: nothing is drawn outside the cell (nor outside what the caller lets it draw).
  p.setClipRect(drawRect.intersected(cell), Qt::IntersectClip);
  p.fillRect(drawRect, QApplication::palette().color(QPalette::Button));
  int b = static_cast<int>(out.borderInUse * scale);
  if (out.borderInUse >= 1) b = std::max(b, 1);
  QRect area = drawRect.adjusted(b, b, -b, -b);
  // End pictures: their boxes narrow the area whether or not a picture is set.
  const int leftW = static_cast<int>(s.background.left_image_max_with.Get() * scale);
  const int rightW = static_cast<int>(s.background.right_image_max_with.Get() * scale);
  const int endH = static_cast<int>(s.background.image_max_height.Get() * scale);
  const QRect leftBox(area.left(), area.top() + (area.height() - endH) / 2, leftW, endH);
  const QRect rightBox(area.left() + area.width() - rightW, area.top() + (area.height() - endH) / 2, rightW, endH);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (const std::string lp = s.background.image_left(state).GetPath(); !lp.empty() && FileExists(lp) && leftW > 0)
    p.drawImage(leftBox, LoadPicture(lp));
  if (const std::string rp = s.background.image_right(state).GetPath(); !rp.empty() && FileExists(rp) && rightW > 0)
    p.drawImage(rightBox, LoadPicture(rp));
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (leftW > 0) area.setLeft(leftBox.left() + leftW);
  if (rightW > 0) area.setRight(rightBox.left() - 1);
  if (!s.background.transparent(state).Get()) p.fillRect(area, Qc(s.background.color(state).ToColorRef()));
  if (const std::string bg = s.background.image(state).GetPath(); !bg.empty() && FileExists(bg)) {
    const QImage picture = LoadPicture(bg);
    if (!picture.isNull()) {
      // Enlarged tiles grow by twice the fraction cut from the scaled border, plus one half. At
      // scale 1.5 with a border of 1 that is 2 * 0.5 + 0.5 = 1.5, so a picture 20 wide becomes 31.
      const double correction = scale <= 1 ? 0 : 2 * (scale * out.borderInUse - std::floor(scale * out.borderInUse)) + 0.5;
      // A tile of zero size would keep the loops below from ending.
      const int w = std::max(1, static_cast<int>(picture.width() * scale + correction));
      const int h = std::max(1, static_cast<int>(picture.height() * scale + correction));
      const int repeat = s.background.tile(state).Get();
      p.save();
      p.setClipRect(area, Qt::IntersectClip);
      // Repeat 0 draws one tile, 1 a row across, 2 a column down, and other values fill the area;
      // the clip cuts the tiles at its edges.
      for (int y = area.top(); y < area.top() + area.height(); y += h) {
        for (int x = area.left(); x < area.left() + area.width(); x += w) {
          p.drawImage(QRect(x, y, w, h), picture);
          if (repeat == 0 || repeat == 2) break;
        }
        if (repeat == 0 || repeat == 1) break;
      }
      p.restore();
    }
  }
  DrawBorder(p, s, state, drawRect, scale, out.innerRect);

  // The icon: sized as measured (a size of -1 is the picture's own), with its black frames.
  const int iconW = static_cast<int>(drawn.iconWidth * scale), iconH = static_cast<int>(drawn.iconHeight * scale);
  const int iconBorder = s.icon.border.Get();
  int frame = iconBorder == 0 ? 0 : std::max(1, static_cast<int>(iconBorder * scale));
  const int padding = std::max(0, style.padding);
  const QRect iconRect(area.left() + static_cast<int>(padding * scale) + frame,
                       area.top() + (area.height() - iconH) / 2, iconW, iconH);
  if (iconW > 0 || iconH > 0) {
    for (int k = 1; k <= frame; ++k) {
      const QColor black[4] = {Qt::black, Qt::black, Qt::black, Qt::black};
      Ring(p, iconRect.adjusted(-k, -k, k, k), black);
    }
    const std::string icon = state ? s.icon.over.GetPath() : s.icon.out.GetPath();
    if (!icon.empty() && FileExists(icon) && iconW > 0 && iconH > 0) p.drawImage(iconRect, LoadPicture(icon));
  }
  out.iconRect = iconRect;
  // Beside an icon there are three paddings: one before it and two between it and the text.
  // Padding 4, scale 1, frame 1 and an icon 16 wide put the text 12 + 2 + 16 = 30 from the area's
  // left edge.
  const int textLeft = area.left() + static_cast<int>(padding * (iconW > 0 ? 3 : 1) * scale) + 2 * frame + iconW;
  out.textRect = QRect(QPoint(textLeft, area.top()), QPoint(area.right(), area.bottom()));
  // Cut to the cell's width only, so that the ellipsis is placed by what can be seen; the height
  // stays, as vertical alignment depends on it.
  const QRect textRoom = out.textRect.intersected(QRect(cell.left(), out.textRect.top(), cell.width(), out.textRect.height()));
  if (!textRoom.isEmpty()) DrawItemText(p, style, textRoom, state, scale);
  p.restore();
  return out;
}

// The image stays white wherever the item does not reach.
QImage RenderItemStylePreview(ItemStyle& style, int width, int height, int state) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  DrawItemStylePreview(style, p, QRect(0, 0, width, height), state);
  return image;
}

}  // namespace ob
