#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// The menu version every converted page is raised to.
inline constexpr std::string_view kCurrentMenuVersion = "800";
// Entries of a current menu-begin list.
inline constexpr std::size_t kMenuBeginEntries = 24;

// The argument list of an old menu-begin call (version below 600) rebuilt in the current layout:
// the version becomes "800", short version 400 lists are padded, and the fixed tail (right to left,
// hide inactive popups, highlight level, the two cursors, the runtime folder) is appended. False
// for a list of any other length (broken code). `list` gets "[a,b,...]" without blanks.
bool UpgradeMenuBeginArgs(const std::vector<std::string>& args, long version,
                          std::string_view runtimeFolder, std::string& list);

// A version 6 menu-begin list with only its version changed to "800".
std::string UpgradeV6MenuBeginArgs(const std::vector<std::string>& args);

// Old text items held markup entities and <br> where the current runtime wants the characters and a
// script line break. Returns the decoded text; `replacements` counts what was changed.
std::string DecodeItemText(std::string_view text, int* replacements);

// An old scroll call (its text from the name through the byte after its closing parenthesis) with
// the two arguments the current runtime expects added to its first list.
std::string ConvertScrollCall(std::string_view call);

// The assignment block of an old cross-frame menu ("with(qv_ms[qv_cm-1]){ mcff=...; ... }" starting
// at or after `pos`) as one qvm_cf call. False when the block has no braces or no mcff value.
bool ConvertCrossFrameBlock(std::string_view text, std::size_t pos, std::string& call);

// The optionally signed decimal number at the start of an argument (leading blanks skipped);
// 0 when it has no digits.
long LeadingNumber(std::string_view text);

}  // namespace ob
