#pragma once

// The pages that tests/browser/mainroad.test.js opens in Chromium: each writer puts a case under
// <test home>/mainroad/<case>/, with the page at site/sub/page.htm (a page one folder below its
// site's first one) and expect.json telling what a visitor must see.
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ob::test {

// The case's folder, emptied, with site/sub made; the page starts as the plain visitor's page.
inline std::filesystem::path MainRoadCase(const std::string& name) {
  const char* home = std::getenv("OB_TEST_HOME");
  const std::filesystem::path dir = std::filesystem::path(home ? home : "/tmp/ob-test") / "mainroad" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "site" / "sub");
  std::filesystem::copy_file(FixturePath("publish/visitor.htm"), dir / "site" / "sub" / "page.htm");
  return dir;
}

inline std::filesystem::path MainRoadPage(const std::filesystem::path& caseDir) {
  return caseDir / "site" / "sub" / "page.htm";
}

// first: the first top item's text as shown; http: whether the page is meant to work when served
// by a web server too (an address of a file on the disk is not).
inline void WriteMainRoadExpect(const std::filesystem::path& caseDir, const std::string& first, bool http = true) {
  std::string json = "{\"first\":\"";
  for (char c : first) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += std::string("\",\"http\":") + (http ? "true" : "false") + "}\n";
  WriteBytes(caseDir / "expect.json", json);
}

}  // namespace ob::test
