#pragma once

#include "tests/support/TestPaths.h"

#include <filesystem>
#include <string>

namespace ob::test {

// A private copy of the fixture site with the links git does not keep: "loop" (the root itself,
// a folder loop) and "up" (the folder above the root).
inline std::filesystem::path CopyFixtureSite(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = FreshDir(name);
  fs::copy(FixturePath("site"), dir, fs::copy_options::recursive);
  fs::create_directory_symlink(".", dir / "root" / "loop");
  fs::create_directory_symlink("..", dir / "root" / "up");
  return dir;
}

}  // namespace ob::test
