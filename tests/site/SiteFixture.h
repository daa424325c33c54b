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

// A private copy of the site in several languages and encodings, with its symbolic link to a page
// kept as a link and the folder loop git does not keep: "ko/loop", the folder itself.
inline std::filesystem::path CopyLanguageSite(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = FreshDir(name);
  fs::copy(FixturePath("langsite"), dir, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::create_directory_symlink(".", dir / "ko" / "loop");
  return dir;
}

}  // namespace ob::test
