#pragma once

#include "model/ColorValue.h"
#include "model/ImageSettings.h"
#include "model/PropertyValue.h"

#include <string>

namespace ob {

// The line drawn between items of a popup.
class SeparatorSettings {
 public:
  SeparatorSettings() = default;
  SeparatorSettings(const SeparatorSettings&) = default;
  SeparatorSettings& operator=(const SeparatorSettings&) = default;
  virtual ~SeparatorSettings() = default;

  // What a new separator takes from a like neighbour: everything but the thickness.
  void CopyStyle(const SeparatorSettings& other);
  std::string ToParamString() const;

  int size = 1;  // line thickness, pixels
  ColorValue bg_color{"#000000"};
  ByteBoolValue bg_transparent;
  // out is line_img, width line_img_width, height line_img_height.
  ImageSettings line_img;
};

}  // namespace ob
