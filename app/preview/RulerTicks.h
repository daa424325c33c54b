#pragma once

#include <string>
#include <vector>

namespace ob {

enum class RulerUnit { Pixel = 0, Centimetre = 1, Inch = 2 };

// One tick of a ruler: its place along the ruler (view pixels), its length class and its label.
struct RulerTick {
  enum Kind { Short = 0, Medium = 1, Long = 2 };
  int pos = 0;
  Kind kind = Short;
  int label = -1;  // whole units from the zero point, without sign; -1 when the tick has none
  bool operator==(const RulerTick&) const = default;
};

// The ticks of one ruler between `start` and `end` (view pixels along the ruler), counted from
// `zero`, the view position of the origin minus the page's scroll offset. Pixels: a label every
// 50, medium every 25, short every 5. Centimetres: a step of 1 mm, labels every 2 cm, medium every
// cm, short every 2 mm. Inches: a step of 0.1 inch, labels every inch, medium every half inch.
// Positions are truncated to whole pixels.
std::vector<RulerTick> RulerTicks(RulerUnit unit, int zero, int start, int end, double dpi);

// The tick's length for a ruler of that thickness (the dark pass: basis = thickness - 4).
int RulerTickLength(RulerTick::Kind kind, int thickness);

// The status-bar text of a point relative to the origin: "X:%4d  Y:%4d" of the distances.
std::string RulerStatusText(int dx, int dy);

// What an origin drag does with its points (view coordinates, page scroll added by the caller).
struct RulerOriginDrag {
  bool active = false;
  bool moved = false;  // the point has left the corner square
  // The drag begins only inside the corner square (left of the vertical ruler's right edge and
  // above the horizontal ruler's bottom edge).
  bool Begin(int x, int y, int cornerRight, int cornerBottom);
  // True once the point is more than one pixel outside the corner square.
  bool Move(int x, int y, int cornerRight, int cornerBottom);
  void Cancel() { active = moved = false; }
};

}  // namespace ob
