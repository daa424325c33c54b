/*
 * Builds the three lock-key flags from one pass over the light directory: each entry is matched by
 * the end of its name, and a match has its brightness read. Nothing here reports an error; a light
 * that cannot be listed or read leaves its flag as it was.
 */
#include "platform/LockKeys.h"

#include <filesystem>
#include <fstream>

namespace ob {

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool LightOn(const std::filesystem::path& entry) {
  std::ifstream in(entry / "brightness");
  int brightness = 0;
  // A missing file or one without a leading number fails the extraction, so it counts as off.
  return in >> brightness && brightness > 0;
}
}  // namespace

LockKeyState ReadLockKeyLights(const std::string& ledsRoot) {
  LockKeyState state;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(ledsRoot, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool* key = EndsWith(name, "::capslock") ? &state.caps
                : EndsWith(name, "::numlock") ? &state.num
                : EndsWith(name, "::scrolllock") ? &state.scroll
                                                 : nullptr;
    // A key already on is not read again, so a second keyboard's dark light cannot switch it off.
    if (key && !*key) *key = LightOn(it->path());
  }
  return state;
}

}  // namespace ob
