/*
 * Works out where ruler ticks stand and how they look, without drawing them. RulerTicks walks
 * outwards from the zero point, taking each place from StepOffset and each kind and label from
 * TickOf. RulerOriginDrag keeps just the state of a drag; the caller owns the origin itself.
 */
#include "app/preview/RulerTicks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ob {

namespace {

int StepOffset(RulerUnit unit, int k, double dpi) {
  switch (unit) {
    case RulerUnit::Pixel: return k;
    // The whole product is truncated, so rounding does not add up: at 96 dpi step 10 lies at 37
    // (37.8), where ten steps of 3 would give 30.
    case RulerUnit::Centimetre: return static_cast<int>(k * dpi / 25.4);
    case RulerUnit::Inch: return static_cast<int>(k * dpi * 0.1);
  }
  return k;
}

// The tick of step k, or false when the step has none.
bool TickOf(RulerUnit unit, int k, RulerTick& tick) {
  tick.label = -1;
  switch (unit) {
    case RulerUnit::Pixel:
      if (k % 50 == 0) tick.kind = RulerTick::Long, tick.label = k;
      else if (k % 25 == 0) tick.kind = RulerTick::Medium;
      else if (k % 5 == 0) tick.kind = RulerTick::Short;
      else return false;
      return true;
    case RulerUnit::Centimetre:
      if (k % 20 == 0) tick.kind = RulerTick::Long, tick.label = k / 10;
      else if (k % 10 == 0) tick.kind = RulerTick::Medium;
      else if (k % 2 == 0) tick.kind = RulerTick::Short;
      else return false;
      return true;
    case RulerUnit::Inch:
      if (k % 10 == 0) tick.kind = RulerTick::Long, tick.label = k / 10;
      else if (k % 5 == 0) tick.kind = RulerTick::Medium;
      else tick.kind = RulerTick::Short;
      return true;
  }
  return false;
}

}  // namespace

std::vector<RulerTick> RulerTicks(RulerUnit unit, int zero, int start, int end, double dpi) {
  std::vector<RulerTick> ticks;
  // A dpi of 0 would put all centimetre or inch steps on one place, and the loop below might not
  // end.
  if (dpi <= 0 || end < start) return ticks;
  // Forward from the zero point, then back from it; a zero point off the ruler starts where the
  // ruler does.
  const double stepPx = unit == RulerUnit::Pixel ? 1.0 : unit == RulerUnit::Centimetre ? dpi / 25.4 : dpi * 0.1;
  for (int direction : {1, -1}) {
    // A page scrolled far away starts counting near the ruler, not at the zero point.
    const int gap = direction > 0 ? start - zero : zero - end;
    // The way back starts at step 1, or the zero tick would be listed twice.
    int first = direction > 0 ? 0 : 1;
    // One step earlier than the quotient allows for truncation. With pixels, zero -1000 and start
    // 20 the gap is 1020 and counting starts at 1019, whose place 19 is still skipped.
    if (gap > 0) first = std::max(first, static_cast<int>(gap / stepPx) - 1);
    for (int k = first;; ++k) {
      const int pos = zero + direction * StepOffset(unit, k, dpi);
      if (direction > 0 ? pos > end : pos < start) break;
      RulerTick tick;
      if ((direction > 0 ? pos < start : pos > end) || !TickOf(unit, k, tick)) continue;
      tick.pos = pos;
      ticks.push_back(tick);
    }
  }
  return ticks;
}

int RulerTickLength(RulerTick::Kind kind, int thickness) {
  // A thickness of 20 gives lengths 16, 8 and 4.
  const int basis = thickness - 4;
  switch (kind) {
    case RulerTick::Long: return basis;
    case RulerTick::Medium: return basis / 2;
    case RulerTick::Short: return basis / 4;
  }
  return 0;
}

std::string RulerStatusText(int dx, int dy) {
  char text[40];
  std::snprintf(text, sizeof text, "X:%4d  Y:%4d", std::abs(dx), std::abs(dy));
  return text;
}

bool RulerOriginDrag::Begin(int x, int y, int cornerRight, int cornerBottom) {
  active = x >= 0 && y >= 0 && x < cornerRight && y < cornerBottom;
  moved = false;
  return active;
}

bool RulerOriginDrag::Move(int x, int y, int cornerRight, int cornerBottom) {
  if (active && !moved && (x > cornerRight + 1 || y > cornerBottom + 1)) moved = true;
  return moved;
}

}  // namespace ob
