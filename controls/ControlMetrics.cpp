/*
 * Works out by plain arithmetic, without drawing or keeping state, where tiles, gradient bands,
 * images, popups and border triangles go and which value, state or frame a control shows. The
 * four-side button runs in a chain: an odd side length is chosen, the triangles are built from it,
 * and a point is then tested against them. Popup placement ends with the move onto the screen, and
 * the hover state and image frame functions share the state numbers 1 to 3.
 */
#include "controls/ControlMetrics.h"

#include <algorithm>
#include <cmath>

namespace ob {

// The source height comes before the width here. A negative target size gives no pieces, because
// both the count and the remainder are then zero or below.
std::vector<TilePiece> TilePieces(int sh, int sw, int x, int y, int width, int height, int sx, int sy, bool horizontal) {
  std::vector<TilePiece> out;
  if (sw <= 0 || sh <= 0) return out;
  if (horizontal) {
    const int n = width / sw;
    for (int i = 0; i < n; ++i) out.push_back({{sx, sy, sx + sw, sy + sh}, {x + i * sw, y, x + (i + 1) * sw, y + height}});
    const int rest = width % sw;
    // With width 25 and a source 10 wide, two full copies end at x + 20 and the source's left 5
    // pixels fill the rest.
    if (rest > 0) out.push_back({{sx, sy, sx + rest, sy + sh}, {x + n * sw, y, x + n * sw + rest, y + height}});
  } else {
    const int n = height / sh;
    for (int i = 0; i < n; ++i) out.push_back({{sx, sy, sx + sw, sy + sh}, {x, y + i * sh, x + width, y + (i + 1) * sh}});
    const int rest = height % sh;
    if (rest > 0) out.push_back({{sx, sy, sx + sw, sy + rest}, {x, y + n * sh, x + width, y + n * sh + rest}});
  }
  return out;
}

std::vector<GradientBand> GradientBands(ColorRef nearColor, ColorRef farColor, int length) {
  std::vector<GradientBand> out;
  const int l = length - 2;
  if (l < 0) return out;
  auto mix = [&](int n, int f, int k) {
    // A length of 2 gives a single band in the near colour; dividing by l would fail there.
    if (l == 0) return n;
    return n + static_cast<int>(std::lround(static_cast<double>(f - n) * k / l));
  };
  // Length 10 gives l = 8 and offsets 0, 2, 4, 6 and 8; a channel going from 0 to 100 is 25 at
  // offset 2.
  for (int k = 0; k <= l; k += 2) {
    out.push_back({k, MakeColorRef(mix(RedOf(nearColor), RedOf(farColor), k), mix(GreenOf(nearColor), GreenOf(farColor), k),
                                   mix(BlueOf(nearColor), BlueOf(farColor), k))});
  }
  return out;
}

std::string ShortenFolderText(std::string_view path) {
  if (path.size() <= 35) return std::string(path);
  return std::string(path.substr(0, 35)) + "...";
}

IntRect FitImageRect(int iw, int ih, const IntRect& area) {
  const int aw = area.width(), ah = area.height();
  int w = iw, h = ih;
  if ((iw > aw || ih > ah) && aw > 0 && ah > 0) {
    const double rx = static_cast<double>(iw) / aw;
    const double ry = static_cast<double>(ih) / ah;
    // The side that overshoots more sets the scale: 400 x 100 in an area of 200 x 100 has ratios 2
    // and 1 and becomes 200 x 50, placed 25 pixels down.
    if (rx < ry) {
      h = ah;
      w = static_cast<int>(iw / ry);
    } else {
      w = aw;
      h = static_cast<int>(ih / rx);
    }
    // A very flat or narrow image could shrink to 0, as 1000 x 1 does in 100 x 100; one pixel is
    // kept.
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  const int dx = (aw - w) / 2, dy = (ah - h) / 2;
  return {area.left + dx, area.top + dy, area.left + dx + w, area.top + dy + h};
}

int SliderValueFromPosition(int position, int minimum, int maximum, int mode) {
  // The mirroring is its own inverse: in a range of 0 to 100, position 30 gives 70 and 70 gives
  // 30.
  return (mode == 2 || mode == 3) ? minimum + maximum - position : position;
}

int SliderPositionFromValue(int value, int minimum, int maximum, int mode) {
  if (mode == 2 || mode == 3) return minimum + maximum - std::clamp(value, minimum, maximum);
  return value;
}

IntRect ClampToScreen(IntRect r, const IntRect& screen) {
  int dx = 0, dy = 0;
  if (r.right > screen.right) dx = screen.right - r.right;
  // Tested after the right edge, with that shift counted in, so the left edge wins: on a screen
  // from 0 to 100, a rectangle from 90 to 210 first shifts by -110, then by -90 instead, and
  // starts at 0.
  if (r.left + dx < screen.left) dx = screen.left - r.left;
  if (r.bottom > screen.bottom) dy = screen.bottom - r.bottom;
  if (r.top + dy < screen.top) dy = screen.top - r.top;
  return r.translated(dx, dy);
}

IntRect PlacePopupUnder(const IntRect& control, int w, int h, const IntRect& screen, bool mayFlip) {
  IntRect r{control.left - 1, control.bottom, control.left - 1 + w, control.bottom + h};
  if (mayFlip && screen.bottom - control.bottom < h) r = {control.left - 1, control.top - h, control.left - 1 + w, control.top};
  return ClampToScreen(r, screen);
}

int FourFocusSide(int width, int height) {
  const int side = std::max(width, height);
  // An odd side has a single middle pixel, which the triangles use as their common tip.
  return side % 2 == 0 ? side + 1 : side;
}

FourFocusShape FourFocusTriangles(int side) {
  // Side 21 gives edges at 2 and 19 and the centre at 10. The hit triangles reach the centre,
  // while the painted ones stop 2 pixels short of it, which leaves a gap between them.
  const int l = 2, t = 2, r = side - 2, b = side - 2;
  const int cx = l + (r - l) / 2, cy = t + (b - t) / 2;
  FourFocusShape s;
  s.hit[0] = {IntPoint{cx, cy}, {l + 1, t}, {r - 1, t}};
  s.hit[1] = {IntPoint{cx, cy}, {l, b}, {r, b}};
  s.hit[2] = {IntPoint{cx, cy}, {l, t}, {l, b - 1}};
  s.hit[3] = {IntPoint{cx + 1, cy}, {r, t}, {r, b - 1}};
  s.paint[0] = {IntPoint{cx, cy - 2}, {l + 2, t}, {r - 3, t}};
  s.paint[1] = {IntPoint{cx, cy + 2}, {l + 2, b - 1}, {r - 3, b - 1}};
  s.paint[2] = {IntPoint{cx - 2, cy}, {l, t + 2}, {l, b - 3}};
  s.paint[3] = {IntPoint{cx + 2, cy}, {r - 1, t + 2}, {r - 1, b - 3}};
  return s;
}

namespace {
long long Cross(IntPoint a, IntPoint b, IntPoint p) {
  // Widened before multiplying, so that the products do not overflow an int.
  return static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
}
bool InTriangle(const std::array<IntPoint, 3>& t, IntPoint p) {
  const long long d1 = Cross(t[0], t[1], p), d2 = Cross(t[1], t[2], p), d3 = Cross(t[2], t[0], p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  // A point is outside only when the signs are mixed, so either corner order works and points on
  // an edge count as inside.
  return !(neg && pos);
}
}  // namespace

int FourFocusSideAt(const FourFocusShape& shape, IntPoint p) {
  for (int i = 0; i < 4; ++i) {
    // The first match wins where triangles touch: the centre belongs to the top side.
    if (InTriangle(shape.hit[i], p)) return i;
  }
  return -1;
}

int FontHeightForPoints(int points, int dpi) {
  const long long n = static_cast<long long>(points) * dpi;
  // Adding 36, half of 72, rounds to the nearest: 10 points at 96 dpi give 996 / 72 = 13, returned
  // as -13.
  return -static_cast<int>((n + 36) / 72);
}

int HoverVisualState(bool inside, bool held, bool checked) {
  // Being held counts only while the pointer is inside; outside, an unchecked button looks normal
  // even when held.
  if (inside) return (held || checked) ? 3 : 2;
  return checked ? 3 : 1;
}

int ImageButtonFrame(int visualState, int frameCount) {
  if (visualState == 2) return frameCount > 1 ? 1 : 0;
  // With two frames, pressed shares the hot frame; with one, each state shows frame 0.
  if (visualState == 3) return frameCount > 2 ? 2 : (frameCount == 2 ? 1 : 0);
  return 0;
}

}  // namespace ob
