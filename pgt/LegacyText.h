#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The older text layout of menu files: a description part and a parameter part, each a list of
// key=value lines between marker lines. Read only; menus are always saved in the XML layout.
namespace ob {

using LegacyMap = std::map<std::string, std::string>;

inline constexpr std::string_view kDescriptionBegin = "========== Description Part Begin ==========";
inline constexpr std::string_view kDescriptionEnd = "========== Description Part End ==========";
inline constexpr std::string_view kParameterBegin = "========== Parameter Part Begin ==========";
inline constexpr std::string_view kParameterEnd = "========== Parameter Part End ==========";
inline constexpr std::string_view kMenuProgId = "PageletServer.ZadezarUvid";

// Limits that keep a damaged or hostile file from exhausting memory: old menus are a few hundred
// kilobytes, their longest records a few kilobytes.
inline constexpr std::size_t kLegacyMaxFileBytes = std::size_t(64) << 20;
inline constexpr std::size_t kLegacyMaxLineBytes = std::size_t(1) << 20;

// Splits a line at its first equals sign, both sides trimmed of white space. False (key empty,
// value the whole line) when the line is empty or has no equals sign.
bool SplitKeyValue(std::string_view line, std::string& key, std::string& value);
// SplitKeyValue, and on success map[key] = value (a later duplicate wins).
void AddKeyValueLine(std::string_view line, LegacyMap& map);

// The pieces between separators, scanning from the start; a trailing separator gives no empty last
// piece and an empty text no piece. The result always has exactly `count` pieces: missing ones are
// empty, surplus ones are dropped (and never split off, however long the text).
std::vector<std::string> SplitFields(std::string_view text, std::size_t count, char separator = ';');

// The decimal number of the text, raised to min or lowered to max.
int ClampNumber(std::string_view text, int min, int max);

enum class LegacyStatus {
  Ok = 0,
  FileError,       // cannot be opened or read
  TooLarge,        // the file or one of its lines is beyond the limits above
  NoDescription,   // description markers missing or the part not closed
  NoParameters,    // parameter markers missing or the part not closed
  WrongProgId,     // the description's ProgID is not this system's
};

struct LegacyParts {
  LegacyMap description;
  LegacyMap parameters;
};

// Reads both parts of text-layout bytes (UTF-8 when valid, else Windows-1252). With
// descriptionOnly, stops after the description part and checks only that. The ProgID must be
// exactly kMenuProgId.
LegacyStatus ParseLegacyText(std::string_view bytes, LegacyParts& out, bool descriptionOnly = false);
LegacyStatus ReadLegacyFile(const std::string& path, LegacyParts& out, bool descriptionOnly = false);

}  // namespace ob
