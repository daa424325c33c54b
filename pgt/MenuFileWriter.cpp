/*
 * Turns a menu model into an XML tree, either as a whole menu file or in the shorter clipboard
 * form. The model is walked twice: the list pass writes each entry's text and link, the layer pass
 * writes popup settings and styles. The two results carry no common key, so both passes must visit
 * the children in the same order for a reader to pair them again. Which fields a record gives
 * comes from the field tables. A failure passes straight up as false and leaves the target tree
 * partly filled.
 */
#include "pgt/MenuFileWriter.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/RecordFields.h"
#include "model/ValueText.h"
#include "pgt/FieldXml.h"
#include "pgt/XmlTree.h"

#include <initializer_list>
#include <utility>

namespace ob {

namespace {

using Row = std::pair<std::string_view, std::string>;

// Rows go out in list order and the first failure ends the loop; the rows appended before it stay
// in the parent.
bool WriteRows(XmlNode parent, std::initializer_list<Row> rows, std::string_view indent) {
  for (const Row& row : rows) {
    if (!AppendTextElement(parent, row.first, row.second, indent)) return false;
  }
  return true;
}

// An empty element preceded by the indentation text.
XmlNode AppendEmpty(XmlNode parent, std::string_view name, std::string_view indent) {
  return AppendElement(&indent, parent, name, {});
}

// Bit 0 is selected and bit 1 is expanded, so a node that is both gives 3 and one that is only
// expanded gives 2. Reading a file takes the root's state apart by the same two bits.
std::string StateText(const MenuNode& node) {
  return FormatInt((node.selected ? 1 : 0) + (node.expanded ? 2 : 0));
}

bool WriteImageBlock(XmlNode parent, std::string_view name, const ImageSettings& block, std::string_view indent) {
  return WriteAttributeFields(AppendEmpty(parent, name, indent), ImageFields(), block);
}

}  // namespace

// All six rows are handed over even when their text is empty, because the reading side refuses a
// description that lacks one of them.
bool WriteDescriptionSection(XmlNode section, std::map<std::string, std::string>& map, std::string_view indent) {
  if (!section) return false;
  // Looking a key up adds it empty, as the document's getters do.
  if (!WriteRows(section,
                 {{"temp_depict", map["Description"]},
                  {"temp_title", map["Title"]},
                  {"version", map["Version"]},
                  {"prog_id", map["ProgID"]},
                  {"update_time", map["LastUpdateTime"]},
                  {"preview_path", map["PreviewPath"]}},
                 indent)) {
    return false;
  }
  // The indent passed here is that of the section's children, with the flag set for the line of
  // the closing tag.
  return AddIndent(section, indent, true);
}

bool WriteGlobalSection(XmlNode section, const GlobalSettings& g, const MenuNode& root, std::string_view indent) {
  if (!section) return false;
  // The only row outside the record is the root's state.
  if (!WriteElementFields(section, GlobalFields(), g, indent, [&](const char*) { return StateText(root); })) {
    return false;
  }
  return AddIndent(section, indent, true);
}

// Two passes through one list show the layout: an item A whose popup holds B, followed by C, gives
// li A, ul (li B), li C. Nesting deeper than kMaxMenuDepth fails the whole write instead of
// dropping the deeper levels, and the reading side applies the same limit.
bool WriteItemTree(XmlNode list, const MenuNode* owner, const std::string& indent, int depth) {
  if (!list || !owner || depth > kMaxMenuDepth) return false;
  const int count = owner->GetChildCount();
  for (int i = 0; i < count; ++i) {
    const MenuNode* child = owner->GetChild(i);
    XmlNode li = AppendEmpty(list, "li", indent);
    if (!li) return false;
    // A separator gets neither class nor link, but it still takes its place in the list, so the
    // node at the same index in the layer stays paired with it.
    if (MenuNode::IsSeparator(child)) {
      if (!li.SetAttribute("type", "separator")) return false;
      continue;
    }
    if (!MenuNode::IsItem(child)) return false;
    const ItemSettings& item = *child->item;
    static const char* const kTypeNames[3] = {"text", "html", "image"};
    const int type = item.general.type.Get();
    // A type outside 0 to 2 leaves the attribute out, and the entry still reads as an item, since
    // the stream reader only compares this attribute with "separator".
    if (type >= 0 && type <= 2 && !li.SetAttribute("type", kTypeNames[type])) return false;
    // Without an indent the link stays on the line of its li. It has to be there even with an
    // empty text, since the stream reader fails on an item that has no link.
    XmlNode a = AppendElement(nullptr, li, "a", item.a.text.ToText());
    if (!a || !a.SetAttribute("href", item.a.href.ToText()) || !a.SetAttribute("target", item.a.target.ToText())) {
      return false;
    }
    // The class pop_item announces that the next element is this item's ul, so nothing may be
    // appended between the two. If the ul cannot be created, the recursive call refuses the null
    // list.
    if (MenuNode::HasPopup(child)) {
      if (!li.SetAttribute("class", "pop_item")) return false;
      XmlNode nested = AppendEmpty(list, "ul", indent);
      if (!WriteItemTree(nested, child, indent + "  ", depth + 1)) return false;
    } else if (!li.SetAttribute("class", "item")) {
      return false;
    }
  }
  return AddIndent(list, indent, true);
}

// Separators get a node element too, so the layer holds exactly one node per list entry, in the
// same order. The setting goes first because the stream reader accepts it only there.
bool WriteLayer(XmlNode layer, const MenuNode* owner, const std::string& indent, int depth) {
  if (!layer || !owner || depth > kMaxMenuDepth) return false;
  const std::string inner = indent + "  ";
  XmlNode setting = AppendEmpty(layer, "setting", indent);
  if (!WritePopupSetting(setting, owner->popup.get(), inner)) return false;
  const int count = owner->GetChildCount();
  for (int i = 0; i < count; ++i) {
    const MenuNode* child = owner->GetChild(i);
    XmlNode element = AppendEmpty(layer, "node", indent);
    if (!element || !child || !WriteNode(*child, element, inner)) return false;
    if (MenuNode::HasPopup(child)) {
      XmlNode nested = AppendEmpty(element, "layer", inner);
      if (!WriteLayer(nested, child, inner + "  ", depth + 1)) return false;
      // The nested call leaves its closing line to its caller, so it is added here, before the
      // closing line of the node that encloses the layer.
      if (!AddIndent(nested, inner, false)) return false;
    }
    if (!AddIndent(element, indent, false)) return false;
  }
  return true;
}

bool WriteNode(const MenuNode& node, XmlNode element, const std::string& indent) {
  if (!element) return false;
  // The two flags are written as -1 for true and 0 for false, unlike state, which is a sum of
  // bits.
  if (!element.AppendAttribute("state", StateText(node)) ||
      !element.AppendAttribute("condition_invisible", node.condition_invisible ? "-1" : "0") ||
      !element.AppendAttribute("advanced_disable", node.advanced_disable ? "-1" : "0")) {
    return false;
  }
  if (!AppendTextElement(element, "condition_prefix", EscapeText(node.condition_prefix, false), indent) ||
      !AppendTextElement(element, "condition_suffix", EscapeText(node.condition_suffix, false), indent)) {
    return false;
  }
  // Separators share the attributes and condition texts above with items and end here with a
  // single element of their own.
  if (node.separator) return WriteAttributeFields(AppendEmpty(element, "separator", indent), SeparatorFields(), *node.separator);
  if (!node.item) return false;
  const ItemSettings& item = *node.item;
  // The general, background and border elements all draw on the item record itself, each through
  // its own table, while font and the three image blocks are records within it.
  if (!WriteAttributeFields(AppendEmpty(element, "general", indent), ItemGeneralFields(), item)) return false;
  if (!WriteAttributeFields(AppendEmpty(element, "font", indent), FontFields(), item.font)) return false;
  if (!WriteImageBlock(element, "image", item.image, indent) || !WriteImageBlock(element, "icon", item.icon, indent) ||
      !WriteImageBlock(element, "arrow", item.arrow, indent)) {
    return false;
  }
  return WriteAttributeFields(AppendEmpty(element, "background", indent), ItemBackgroundFields(), item) &&
         WriteAttributeFields(AppendEmpty(element, "border", indent), ItemBorderFields(), item);
}

bool WritePopupSetting(XmlNode setting, const PopupSettings* popup, const std::string& indent) {
  if (!setting) return false;
  // An owner without a popup keeps an empty setting element.
  if (!popup) return true;
  const PopupSettings& p = *popup;
  if (!WriteElementFields(setting, PopupFields(), p, indent)) return false;
  // The index e picks both the element name and the field table, so the two must list the edges in
  // the same order.
  for (int e = 0; e < 4; ++e) {
    if (!WriteEdgeDecoration(e, AppendEmpty(setting, kEdgeElementNames[e], indent), p)) return false;
  }
  if (!WriteColumnSeparator(AppendEmpty(setting, "multi_column", indent), p)) return false;
  return AddIndent(setting, indent, true);
}

bool WriteEdgeDecoration(int edge, XmlNode element, const PopupSettings& p) {
  // Edges run from 0 to 3, and the check keeps other values from reaching the table lookup.
  if (edge < 0 || edge > 3) return false;
  return WriteAttributeFields(element, EdgeFields(edge), p);
}

bool WriteColumnSeparator(XmlNode element, const PopupSettings& p) {
  return WriteAttributeFields(element, ColumnFields(), p);
}

bool WriteCrossFrameSection(const CrossFrameSettings* block, XmlNode section, std::string_view indent) {
  if (!block || !section) return false;
  if (!WriteElementFields(section, CrossFrameFields(), *block, indent)) return false;
  return AddIndent(section, indent, true);
}

bool WriteScrollSection(const ScrollSettings& s, XmlNode section, std::string_view indent) {
  if (!section) return false;
  if (!WriteElementFields(section, ScrollFields(), s, indent)) return false;
  return AddIndent(section, indent, true);
}

// The document is not const because writing the description may add missing keys to its map.
// Whatever xml held before is cleared, and after a false result its content must not be used as a
// menu file.
bool BuildMenuDocument(XmlDocument& xml, MenuPagelet& document) {
  if (!document.GetRootNode() || !document.GetGlobalSettings()) return false;
  const GlobalSettings& g = *document.GetGlobalSettings();
  const std::string child(kIndentChild);
  xml.Clear();
  if (!xml.AppendDeclaration()) return false;
  XmlNode root = xml.AppendElement("velmora_menu");
  // The indentation text has to precede the element it indents. When it cannot be added the lambda
  // gives a null node, which the section writers refuse, so one check per section covers both
  // steps.
  auto section = [&](std::string_view name) {
    return AddIndent(root, kIndentSection, false) ? root.AppendElement(name) : XmlNode();
  };
  // The order of the sections is part of the format: the stream reader takes global only after
  // description, the list after global and the layer after the list.
  if (!WriteDescriptionSection(section("description"), document.descriptionMap, child)) return false;
  if (!WriteGlobalSection(section("global"), g, *document.GetRootNode(), child)) return false;
  if (!WriteItemTree(section("ul"), document.GetRootNode(), child)) return false;
  XmlNode layer = section("layer");
  if (!WriteLayer(layer, document.GetRootNode(), child) || !AddIndent(layer, child, true)) return false;
  if (!WriteCrossFrameSection(&g.cross_frame, section("cross_frame"), child)) return false;
  if (!WriteScrollSection(g.scroll_h, section("scroll_h"), child)) return false;
  if (!WriteScrollSection(g.scroll_v, section("scroll_v"), child)) return false;
  return AddIndent(root, kIndentSection, true);
}

// Lacking description and global, this form does not read as a menu file; ReadClipboardDocument
// takes it with the context of the receiving document instead.
bool BuildClipboardDocument(XmlDocument& xml, const MenuNode& owner) {
  const std::string child(kIndentChild);
  xml.Clear();
  if (!xml.AppendDeclaration()) return false;
  XmlNode root = xml.AppendElement("velmora_menu");
  if (!AddIndent(root, kIndentSection, false)) return false;
  if (!WriteItemTree(root.AppendElement("ul"), &owner, child)) return false;
  if (!AddIndent(root, kIndentSection, false)) return false;
  return WriteLayer(root.AppendElement("layer"), &owner, child);
}

}  // namespace ob
