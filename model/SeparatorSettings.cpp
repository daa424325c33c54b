/*
 * Writes a separator as ';'-joined fields in the order ReadSeparatorRecord takes them from field 5
 * on, and copies its look between separators.
 */
#include "model/SeparatorSettings.h"

#include "model/ValueText.h"

namespace ob {

void SeparatorSettings::CopyStyle(const SeparatorSettings& other) {
  bg_color = other.bg_color;
  bg_transparent = other.bg_transparent;
  line_img = other.line_img;
}

std::string SeparatorSettings::ToParamString() const {
  return FormatInt(size) + ";" + bg_color.ToLegacy() + ";" + bg_transparent.ToText() + ";" + line_img.ToLegacy();
}

}  // namespace ob
