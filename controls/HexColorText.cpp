/*
 * Validates colour text and trims overlong input. The filter cuts before it validates, so surplus
 * characters cannot cause a refusal.
 */
#include "controls/HexColorText.h"

#include <cctype>

namespace ob {

bool IsValidHexColorText(std::string_view text) {
  if (text.empty()) return true;
  const bool hash = text.front() == '#';
  if (text.size() > (hash ? 7u : 6u)) return false;
  for (std::size_t i = hash ? 1 : 0; i < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

HexColorFilterResult FilterHexColorText(std::string_view text) {
  HexColorFilterResult r;
  std::string t(text);
  if (!t.empty()) {
    const bool hash = t.front() == '#';
    const std::size_t limit = hash ? 7 : 6;
    if (t.size() > limit) {
      t.resize(limit);
      r.cut = true;
    }
  }
  r.accepted = IsValidHexColorText(t);
  // "12345g7" is cut to "12345g" and still refused, so only the refusal is reported, not the cut.
  if (!r.accepted) r.cut = false;
  r.text = std::move(t);
  return r;
}

}  // namespace ob
