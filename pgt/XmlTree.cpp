/*
 * Builds and reads menu XML in small steps that report a null node or a failed call through their
 * result.
 */
#include "pgt/XmlTree.h"

namespace ob {

std::string TooDeepText() {
  return "its popups are nested more than " + std::to_string(kMaxMenuDepth) + " levels deep, more than a menu file holds";
}

bool AddIndent(XmlNode node, std::string_view text, bool cut) {
  if (!node) return false;
  // Checking the size first keeps the unsigned subtraction from wrapping. Cutting kIndentChild
  // leaves a line break and two spaces, which equals kIndentSection.
  if (cut) text = text.size() < 2 ? std::string_view() : text.substr(0, text.size() - 2);
  return node.AppendText(text);
}

XmlNode AppendElement(const std::string_view* indent, XmlNode parent, std::string_view name,
                      std::string_view text) {
  if (!parent) return {};
  if (indent && !parent.AppendText(*indent)) return {};
  XmlNode element = parent.AppendElement(name);
  // A failure here undoes nothing: the indentation already appended stays in the parent.
  if (!element || !element.SetText(text)) return {};
  return element;
}

bool AppendTextElement(XmlNode parent, std::string_view name, std::string_view text, std::string_view indent) {
  return static_cast<bool>(AppendElement(&indent, parent, name, text));
}

bool GetAttributeText(XmlNode node, std::string_view name, std::string& out) {
  if (!node) return false;
  if (!node.GetAttribute(name, out)) out.clear();
  return true;
}

}  // namespace ob
