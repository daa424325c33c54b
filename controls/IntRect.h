#pragma once

namespace ob {

// A point and a rectangle in the integer pixel coordinates of a control; right and bottom are
// exclusive, as the controls measure them.
struct IntPoint {
  int x = 0, y = 0;
  bool operator==(const IntPoint&) const = default;
};

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool contains(IntPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool intersects(const IntRect& o) const {
    return !isEmpty() && !o.isEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  // Whole of `o` lies inside this rectangle.
  bool containsRect(const IntRect& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
  IntRect deflated(int d) const { return {left + d, top + d, right - d, bottom - d}; }
  IntRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const IntRect&) const = default;
};

}  // namespace ob
