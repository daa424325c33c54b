#pragma once

#include "model/PathValue.h"
#include "model/PropertyValue.h"
#include "model/XmlAttributes.h"

#include <string>
#include <string_view>

namespace ob {

// An image block: a picture for each mouse state, a size (-1 the picture's natural size) and a
// border.
class ImageSettings {
 public:
  ImageSettings() = default;
  ImageSettings(const ImageSettings&) = default;
  ImageSettings& operator=(const ImageSettings&) = default;
  virtual ~ImageSettings() = default;

  // Attributes "out", "over", "width", "height", "border"; a missing one leaves its field.
  void ReadXml(const XmlAttributes& element, std::string_view baseFolder);
  bool WriteXml(XmlAttributes& element) const;
  std::string ToLegacy() const;

  PathValue out;
  PathValue over;
  IntValue width{-1, 2048, -1};
  IntValue height{-1, 2048, -1};
  IntValue border{0, 100, 0};
};

}  // namespace ob
