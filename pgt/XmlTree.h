#pragma once

#include "model/XmlAttributes.h"
#include "platform/XmlDocument.h"

#include <string>
#include <string_view>

// The small tree operations every section writer and reader of a menu file builds on.
namespace ob {

// Indentation between the root's sections and before each section child.
inline constexpr std::string_view kIndentSection = "\r\n  ";
inline constexpr std::string_view kIndentChild = "\r\n    ";

// Popups nested deeper than this are refused on reading and on writing: files written by the
// designer stay far below it, and it keeps a hostile file from exhausting the stack.
inline constexpr int kMaxMenuDepth = 256;
// Why such a menu is refused, for the message that says so.
std::string TooDeepText();

// Appends a text node; with cut, the text's last two characters are dropped first (a text of
// fewer than two characters becomes empty). False when the node is null or the append fails.
bool AddIndent(XmlNode node, std::string_view text, bool cut);
// Appends the indentation text (when not null) and then an element holding the text; null on
// failure.
XmlNode AppendElement(const std::string_view* indent, XmlNode parent, std::string_view name,
                      std::string_view text);
// AppendElement with the indentation after the text; false where AppendElement gives null.
bool AppendTextElement(XmlNode parent, std::string_view name, std::string_view text, std::string_view indent);
// The attribute's value; a missing attribute gives an empty text. False for a null node.
bool GetAttributeText(XmlNode node, std::string_view name, std::string& out);

// The attribute list of an element as the model's records read and write it.
// With fresh set, the element is one just made: each attribute is set once and simply appended.
class XmlElementAttributes : public XmlAttributes {
 public:
  explicit XmlElementAttributes(XmlNode element, bool fresh = false) : element_(element), fresh_(fresh) {}
  bool Get(std::string_view name, std::string& value) const override { return element_.GetAttribute(name, value); }
  bool Set(std::string_view name, const std::string& value) override {
    return fresh_ ? element_.AppendAttribute(name, value) : element_.SetAttribute(name, value);
  }

 private:
  XmlNode element_;
  bool fresh_;
};

}  // namespace ob
