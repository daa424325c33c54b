/*
 * Stores a window's show state and restored rectangle in the profile and turns a stored rectangle
 * into one that fits a screen. Saving and reading build the same section name, so a placement is
 * found again only under the name it was saved with. Reading looks at no screen: the rectangle may
 * lie on a monitor that is gone, and FitRectToScreen is the step that gives it a usable size and
 * then moves it through ClampRectToScreen.
 */
#include "controls/WindowPlacement.h"

#include "platform/Profile.h"

#include <algorithm>
#include <limits>

namespace ob {

std::string PlacementSection(std::string_view name) { return "Windows\\" + std::string(name); }

bool SaveWindowPlacement(const WindowPlacement& placement, std::string_view name) {
  const std::string section = PlacementSection(name);
  Profile& profile = Profile::Get();
  bool ok = profile.WriteInt(section, "showCmd", placement.showCmd);
  // The write stands before "&& ok" so that it runs even when an earlier one failed; the other
  // order would skip the remaining sides after the first failure.
  ok = profile.WriteInt(section, "Left", placement.normal.left) && ok;
  ok = profile.WriteInt(section, "Top", placement.normal.top) && ok;
  ok = profile.WriteInt(section, "Right", placement.normal.right) && ok;
  ok = profile.WriteInt(section, "Bottom", placement.normal.bottom) && ok;
  return ok;
}

WindowPlacement ReadWindowPlacement(std::string_view name, const WindowRect& defaultRect, bool hasMaximizeBox) {
  const std::string section = PlacementSection(name);
  const Profile& profile = Profile::Get();
  WindowPlacement placement;
  const int showCmd = profile.GetInt(section, "showCmd", SW_SHOW);
  placement.normal.left = profile.GetInt(section, "Left", defaultRect.left);
  placement.normal.top = profile.GetInt(section, "Top", defaultRect.top);
  placement.normal.right = profile.GetInt(section, "Right", defaultRect.right);
  placement.normal.bottom = profile.GetInt(section, "Bottom", defaultRect.bottom);
  // A window is never brought back minimised.
  placement.showCmd = showCmd == SW_SHOWMAXIMIZED && hasMaximizeBox ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  return placement;
}

namespace {

// Stops at the ends of int instead of wrapping. Each edge is limited on its own, so a rectangle
// pushed against a limit can lose part of its size.
int ToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The shift that brings [from, to) inside [lo, hi) by its start: the start first when it lies
// before the range, else the end when it lies beyond.
long long Shift(long long from, long long to, long long lo, long long hi) {
  // On a range of 0 to 1920, a span from -50 to 750 gives +50, one from 1800 to 2600 gives -680
  // and so lands on 1120 to 1920, and one already inside gives 0.
  return from < lo ? lo - from : to > hi ? hi - to : 0;
}

}  // namespace

void ClampRectToScreen(WindowRect& rect, const WindowRect& screen) {
  const long long dx = Shift(rect.left, rect.right, screen.left, screen.right);
  const long long dy = Shift(rect.top, rect.bottom, screen.top, screen.bottom);
  rect.left = ToInt(rect.left + dx);
  rect.right = ToInt(rect.right + dx);
  rect.top = ToInt(rect.top + dy);
  rect.bottom = ToInt(rect.bottom + dy);
}

void ClampRectToScreen(WindowRect& rect, int screenWidth, int screenHeight) {
  ClampRectToScreen(rect, WindowRect{0, 0, screenWidth, screenHeight});
}

WindowRect FitRectToScreen(const WindowRect& stored, const WindowRect& fallback, const WindowRect& screen) {
  auto usable = [](const WindowRect& r) {
    // The differences are taken in long long because two valid ints can lie further apart than int
    // reaches: -2000000000 to 2000000000 is 4000000000 wide. width() and height() are relied on
    // only after this test.
    const long long w = static_cast<long long>(r.right) - r.left, h = static_cast<long long>(r.bottom) - r.top;
    return w > 0 && h > 0 && w <= std::numeric_limits<int>::max() && h <= std::numeric_limits<int>::max();
  };
  WindowRect rect = stored;
  if (!usable(rect)) {
    const WindowRect& size = usable(fallback) ? fallback : screen;
    const long long right = static_cast<long long>(rect.left) + size.width();
    const long long bottom = static_cast<long long>(rect.top) + size.height();
    // A position so far out that the size does not fit beside it starts at the screen's corner.
    if (right <= std::numeric_limits<int>::max() && bottom <= std::numeric_limits<int>::max())
      rect = {rect.left, rect.top, static_cast<int>(right), static_cast<int>(bottom)};
    else
      rect = {screen.left, screen.top, screen.left + size.width(), screen.top + size.height()};
  }
  // The size is cut before the move. On a screen from 0 to 1920, a rectangle from 0 to 2500 would
  // otherwise be shifted by -580 and start left of the screen. A screen without a positive size
  // cuts nothing.
  if (screen.width() > 0 && rect.width() > screen.width()) rect.right = rect.left + screen.width();
  if (screen.height() > 0 && rect.height() > screen.height()) rect.bottom = rect.top + screen.height();
  ClampRectToScreen(rect, screen);
  return rect;
}

}  // namespace ob
