#pragma once

#include <string>
#include <string_view>

namespace ob {

// File-name masks as the wizard's filters have always been written: "*" any run, "?" one character,
// case ignored, several masks separated by semicolons ("*.htm;*.html"). "*.*" also takes a name
// without a dot, as users of such filters expect.
bool PathMatchSpec(std::string_view name, std::string_view spec);
// A "scheme:" start with a scheme of two or more letters, digits, '+', '-' or '.'.
bool PathIsUrl(std::string_view text);
// Not rooted: no leading separator and no drive ("C:").
bool PathIsRelativeLink(std::string_view text);
// ASCII letters lowered; other bytes (UTF-8 sequences included) unchanged.
std::string LowerAscii(std::string_view text);

}  // namespace ob
