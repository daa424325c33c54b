#include "controls/WindowPlacement.h"

#include "platform/Profile.h"

namespace ob {

std::string PlacementSection(std::string_view name) { return "Windows\\" + std::string(name); }

bool SaveWindowPlacement(const WindowPlacement& placement, std::string_view name) {
  const std::string section = PlacementSection(name);
  Profile& profile = Profile::Get();
  bool ok = profile.WriteInt(section, "showCmd", placement.showCmd);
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

void ClampRectToScreen(WindowRect& rect, int screenWidth, int screenHeight) {
  const int dx = rect.left < 0 ? -rect.left : rect.right > screenWidth ? screenWidth - rect.right : 0;
  const int dy = rect.top < 0 ? -rect.top : rect.bottom > screenHeight ? screenHeight - rect.bottom : 0;
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace ob
