#pragma once

#include <filesystem>
#include <string>

namespace ob::test {

// Fonts for the font pickers' tests, made from the system's DejaVu fonts (empty paths when those are
// not installed):
// - secondFoundry: "DejaVu Sans Mono" from a foundry of its own ("Fixt"), so that the font system
//   lists the family twice, each with a foundry tag;
// - symbol: "Fixture Sym", a symbol face whose every letter is a filled square.
struct FixtureFonts {
  std::string secondFoundry;
  std::string symbol;
};
FixtureFonts MakeFixtureFonts(const std::filesystem::path& folder);

}  // namespace ob::test
