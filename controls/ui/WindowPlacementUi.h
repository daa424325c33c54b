#pragma once

#include "controls/WindowPlacement.h"

#include <string_view>

class QWidget;

namespace ob {

// Stores the window's show state and normal rectangle under "Windows\<name>".
bool SaveWindowPlacement(QWidget* window, std::string_view name);

// Applies the stored placement (defaults: `defaultRect`, or the window's current normal rectangle
// when null). A window comes back maximised only when it was and it can be maximised; it never comes
// back minimised. The window is not shown here: its owner shows it when it is ready.
void RestoreWindowPlacement(const WindowRect* defaultRect, QWidget* window, std::string_view name);

// ClampRectToScreen against the primary screen.
void ClampRectToScreen(WindowRect& rect);

}  // namespace ob
