#pragma once

#include "tests/support/TestPaths.h"

#include <filesystem>
#include <string>

namespace ob::test {

// The old-layout pages of tests/fixtures/converter.
inline std::string ConverterFixture(const std::string& name) {
  return ReadBytes(FixturePath("converter/" + name));
}

// Line ends as old pages have them.
inline std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace ob::test
