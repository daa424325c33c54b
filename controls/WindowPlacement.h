#pragma once

#include <string>
#include <string_view>

namespace ob {

// A rectangle in screen coordinates, right and bottom exclusive.
struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const WindowRect&) const = default;
};

// Show states kept in the profile.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

// A window's show state and its normal (restored) rectangle.
struct WindowPlacement {
  int showCmd = SW_SHOWNORMAL;
  WindowRect normal;
};

// Profile section of a window's placement: "Windows\" followed by its name (the main frame is
// "Main 8").
std::string PlacementSection(std::string_view name);

// Writes "showCmd", "Left", "Top", "Right", "Bottom" to the window's section. False when the profile
// cannot be written.
bool SaveWindowPlacement(const WindowPlacement& placement, std::string_view name);

// The placement to apply: the stored rectangle (each side defaulting to `defaultRect`) and SW_SHOWMAXIMIZED
// when the stored "showCmd" (default 5) is 3 and the window can be maximised, else SW_SHOWNORMAL.
WindowPlacement ReadWindowPlacement(std::string_view name, const WindowRect& defaultRect, bool hasMaximizeBox);

// Moves the rectangle so that it starts on a screen of that size: the shift is -left when left < 0,
// else width - right when right > width, else 0; the same downwards. Any values, however extreme,
// are moved without overflow (an edge that would pass the range of int stops at its end).
void ClampRectToScreen(WindowRect& rect, int screenWidth, int screenHeight);
// The same on a screen that lies anywhere in screen coordinates (one of several monitors).
void ClampRectToScreen(WindowRect& rect, const WindowRect& screen);

// Where a window whose stored rectangle is `stored` goes on `screen`: a rectangle without a
// positive size (or one whose size passes the range of int) takes the size of `fallback`, one
// larger than the screen is cut to the screen's size, and it is then moved onto the screen.
WindowRect FitRectToScreen(const WindowRect& stored, const WindowRect& fallback, const WindowRect& screen);

}  // namespace ob
