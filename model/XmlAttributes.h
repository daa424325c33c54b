#pragma once

#include <string>
#include <string_view>

namespace ob {

// The attributes of one element of a menu file, as the records that write themselves into
// attributes (image blocks, the font block) see them. The menu-file code supplies the adapter over
// its XML document, so the model itself needs no XML library.
class XmlAttributes {
 public:
  virtual ~XmlAttributes() = default;
  // False when the element has no such attribute (value untouched).
  virtual bool Get(std::string_view name, std::string& value) const = 0;
  // False when the attribute could not be written.
  virtual bool Set(std::string_view name, const std::string& value) = 0;
};

}  // namespace ob
