#pragma once

#include <string>

namespace ob {

// The state of the three lock keys, as the status bar shows it.
struct LockKeyState {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// Reads the keyboard lights the kernel exposes under `ledsRoot` (entries named "<device>::capslock",
// "::numlock" and "::scrolllock", each with a "brightness" file): a key counts as on when any
// keyboard shows its light. Everything reads off where the system offers no lights.
LockKeyState ReadLockKeyLights(const std::string& ledsRoot = "/sys/class/leds");

}  // namespace ob
