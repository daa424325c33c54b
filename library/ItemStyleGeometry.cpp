/*
 * Calculates font sizes, the places of border marks, and the size and scale of a style in its
 * cell. The functions work on their arguments alone and do not call one another. The two Place
 * functions append to the caller's vector, so it must be empty if only the new positions are
 * wanted.
 */
#include "library/ItemStyleGeometry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace ob {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

int FontPointSize(std::string_view size, int unit) {
  static constexpr struct {
    const char* word;
    int tenths;
  } kWords[] = {{"xx-small", 75}, {"x-small", 100}, {"small", 120},  {"medium", 135}, {"large", 180},
                {"x-large", 240},  {"xx-large", 360}, {"larger", 135}, {"smaller", 97}};
  for (const auto& w : kWords)
    if (EqualsNoCase(size, w.word)) return w.tenths;
  const std::string text(size);
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return 90;
  // Tenths of a point per unit: 12 with unit 1 gives 12 * 7.5 = 90. An index outside the table
  // counts as points.
  static constexpr double kFactor[] = {10, 7.5, 720, 283.4645669291338, 28.346456692913385, 120, 120, 60, 1.2};
  const double factor = unit >= 0 && unit < 9 ? kFactor[unit] : kFactor[0];
  return static_cast<int>(value * factor);
}

// Puts a dot in the middle, then fills the left and the right part the same way until a part is
// shorter than 3 * n. From 0 to 20 with n = 2 the starts are 9, 3 and 14.
void PlaceDots(int a, int b, int n, std::vector<int>& out) {
  if (n <= 0 || b - a - 3 * n < 0) return;
  const int m = (b - a) / 2;
  const int start = a + m - n / 2;
  out.push_back(start);
  PlaceDots(a, start, n, out);
  PlaceDots(a + m + n / 2, b, n, out);
}

// Halves like PlaceDots, but a part needs 4 * n: from 0 to 20 with n = 2 the starts are 8, 2 and
// 14.
void PlaceDashes(int a, int b, int n, std::vector<int>& out) {
  if (n <= 0 || b - a - 4 * n < 0) return;
  const int m = (b - a) / 2;
  const int start = a + m - n;
  out.push_back(start);
  PlaceDashes(a, start, n, out);
  PlaceDashes(a + m + n, b, n, out);
}

StyleMeasure MeasureStyle(const StyleMeasureInput& in) {
  const int padding = std::max(0, in.padding);
  StyleMeasure m;
  m.height = std::max(std::max(in.iconHeight + 2 * in.iconBorder, in.textHeight) + 2 * padding, in.maxHeight) +
             2 * in.borderInUse;
  m.width = in.textWidth + 2 * (in.borderInUse + 2 * padding + in.iconBorder) + in.leftMaxWidth + in.rightMaxWidth +
            in.iconWidth;
  m.height = std::max(1, m.height);
  m.width = std::max(1, m.width);
  if (in.itemWidth < 1 && in.itemHeight < 1) {
    m.scale = double(in.cellHeight) / m.height;
    // Widens a small style to fill the cell, counting its text unscaled. In a 110 x 35 cell, a
    // style of 40 x 20 with text 20 wide has scale 1.75; 20 * 1.75 + 20 = 55 is below 110, so the
    // width becomes 110 * 20 / 35 = 62.
    if (m.scale > 1 && (m.width - in.textWidth) * m.scale + in.textWidth < in.cellWidth)
      m.width = in.cellHeight > 0 ? in.cellWidth * m.height / in.cellHeight : m.width;
  } else {
    m.width = std::max(m.width, in.itemWidth);
    m.height = std::max(m.height, in.itemHeight);
    m.scale = std::min(double(in.cellHeight) / m.height, double(in.cellWidth) / m.width);
  }
  return m;
}

}  // namespace ob
