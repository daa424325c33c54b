#pragma once

#include "tests/support/ImmutableFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ob::test {

// tests/fixtures in the source tree.
inline std::filesystem::path FixturePath(const std::string& relative = {}) {
  const char* dir = std::getenv("OB_FIXTURES");
  std::filesystem::path base = dir ? dir : "tests/fixtures";
  return relative.empty() ? base : base / relative;
}

// A fresh, empty folder under the test program's temp folder. Files a test made undeletable and
// could not free again (it stopped half-way) are freed first.
inline std::filesystem::path FreshDir(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "ob-test" / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (ec) {
    ClearImmutableBelow(dir);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::create_directories(dir);
  return dir;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace ob::test
