#pragma once

#include "controls/IntRect.h"

#include <array>

namespace ob {

// Measurements the balloon tip's layout starts from (pixels).
struct BalloonMeasure {
  int singleLineWidth = 0, singleLineHeight = 0;  // the body text on one line
  int wrappedWidth = 0, wrappedHeight = 0;        // the body wrapped at two fifths of the screen
  bool hasLink = false;
  int linkHeight = 0;
  int screenWidth = 0;
  int x = 0, y = 0;  // the screen point the tail points at
};

// Where everything of the balloon goes: the body in window coordinates (its top-left corner is
// (0, 0), or (0, 15) when the tail is on top), the tail's triangle, and the window on the screen.
struct BalloonGeometry {
  IntRect body;
  bool singleLine = false;
  bool tailBelow = true;  // the bubble stands above the point
  bool tailLeft = true;
  std::array<IntPoint, 3> tail{};  // window coordinates
  IntPoint tip;                    // the tail's tip, window coordinates
  IntRect window;                  // screen coordinates; tip lands on (x, y)
  IntRect textRect;                // where the body text goes
  IntRect linkRect;                // where the link goes (when there is one); width set by the caller
};

// The layout of the balloon tip: body 120 pixels wide at least, wrapped when wider; bubble above the
// point unless that leaves the screen at the top; tail on the left unless the bubble would pass the
// screen's right edge.
BalloonGeometry LayoutBalloon(const BalloonMeasure& m);

// Width the body text is wrapped at: two fifths of the screen.
inline int BalloonWrapWidth(int screenWidth) { return screenWidth * 2 / 5; }

}  // namespace ob
