#pragma once

#include <string>
#include <string_view>

namespace ob {

// The rules of the hexadecimal colour box: empty, or up to six hexadecimal digits with an optional
// leading "#".
bool IsValidHexColorText(std::string_view text);

// What the box does with a text the user just changed.
struct HexColorFilterResult {
  bool accepted = false;  // false: beep and put the last valid text back
  bool cut = false;       // the text was too long and has been cut to its first 6 digits
  std::string text;       // the text to show when accepted
};
HexColorFilterResult FilterHexColorText(std::string_view text);

}  // namespace ob
