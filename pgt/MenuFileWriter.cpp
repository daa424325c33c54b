#include "pgt/MenuFileWriter.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "pgt/XmlTree.h"

#include <initializer_list>
#include <utility>

namespace ob {

namespace {

using Row = std::pair<std::string_view, std::string>;

bool WriteRows(XmlNode parent, std::initializer_list<Row> rows, std::string_view indent) {
  for (const Row& row : rows) {
    if (!AppendTextElement(parent, row.first, row.second, indent)) return false;
  }
  return true;
}

bool SetAttributes(XmlNode element, std::initializer_list<Row> rows) {
  if (!element) return false;
  for (const Row& row : rows) {
    if (!element.AppendAttribute(row.first, row.second)) return false;
  }
  return true;
}

// An empty element preceded by the indentation text.
XmlNode AppendEmpty(XmlNode parent, std::string_view name, std::string_view indent) {
  return AppendElement(&indent, parent, name, {});
}

std::string StateText(const MenuNode& node) {
  return FormatInt((node.selected ? 1 : 0) + (node.expanded ? 2 : 0));
}

const char* const kCornerNames[4] = {"left_top", "right_top", "right_bottom", "left_bottom"};
const char* const kEdgeNames[4] = {"dr_top", "dr_right", "dr_bottom", "dr_left"};

bool WriteImageBlock(XmlNode parent, std::string_view name, const ImageSettings& block, std::string_view indent) {
  XmlNode element = AppendEmpty(parent, name, indent);
  if (!element) return false;
  XmlElementAttributes attributes(element, true);
  return block.WriteXml(attributes);
}

}  // namespace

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
  return AddIndent(section, indent, true);
}

bool WriteGlobalSection(XmlNode section, const GlobalSettings& g, const MenuNode& root, std::string_view indent) {
  if (!section) return false;
  if (!WriteRows(section,
                 {{"preview_bg_color", g.preview_bg_color},
                  {"top_state", StateText(root)},
                  {"publish_file", g.publish_file.ToText()},
                  {"js_path_name", EncodeValueText(g.js_path_name)},
                  {"fast_js_enable", g.fast_js_enable.GetText()},
                  {"fast_js_type", g.fast_js_type.GetText()},
                  {"fast_js_path", g.fast_js_path.ToText()},
                  {"fast_js_img_path", g.fast_js_img_path.ToText()},
                  {"fast_js_script_path", g.fast_js_script_path.ToText()},
                  {"click_show", g.click_show.GetText()},
                  {"right_to_left", g.right_to_left.GetText()},
                  {"hide_sub", g.hide_sub.GetText()},
                  {"delay_hide", g.delay_hide.GetText()},
                  {"delay_show_v", g.delay_show_v.GetText()},
                  {"delay_show_h", g.delay_show_h.GetText()},
                  {"ie_encode", g.ie_encode},
                  {"tab_menu_select_method", g.tab_menu_select_method.GetText()},
                  {"tab_menu_popup_height", g.tab_menu_popup_height.GetText()},
                  {"name", g.name.GetText()},
                  {"type", g.type.GetText()},
                  {"align", g.align.GetText()},
                  {"stretch_width", g.stretch_width.GetText()},
                  {"width", g.width.GetValueText()},
                  {"width_unit", g.width.GetUnitText()},
                  {"coor_x", g.coor_x.GetOffsetText()},
                  {"coor_x_scroll", g.coor_x.GetRelativeText()},
                  {"coor_y", g.coor_y.GetOffsetText()},
                  {"coor_y_scroll", g.coor_y.GetRelativeText()},
                  {"cursor_nolink", g.cursor_nolink.ToText()},
                  {"cursor_link", g.cursor_link.ToText()},
                  {"script_path", g.script_path.GetText()},
                  {"image_path", g.image_path.GetText()},
                  {"site_root", g.site_root.GetText()},
                  {"advanced", g.advanced.GetText()},
                  {"link_prefix", g.link_prefix.GetText()},
                  {"highlight", g.highlight.GetText()},
                  {"highlight_level", g.highlight.level.GetText()},
                  {"tab_highlight", g.tab_highlight.GetText()},
                  {"tab_highlight_level", g.tab_highlight.level.GetText()},
                  {"tab_spacing", g.tab_spacing.GetText()},
                  {"tab_padding", g.tab_padding.GetText()},
                  {"tab_transparency", g.tab_transparency.GetText()},
                  {"tab_border_style", g.tab_border_style.GetText()},
                  {"tab_border_width", g.tab_border_width.GetText()},
                  {"tab_border_color", g.tab_border_color.ToText()},
                  {"tab_border_synchronize", g.tab_border_synchronize.GetText()},
                  {"tab_bg_color", g.tab_bg_color.ToText()},
                  {"tab_bg_transparent", g.tab_bg_transparent.GetText()},
                  {"tab_bg_image", g.tab_bg_image.ToText()},
                  {"tab_bg_tile", g.tab_bg_tile.GetText()},
                  {"encode", g.encode.GetText()},
                  {"hide_select", g.hide_select.GetText()},
                  {"hide_object", g.hide_object.GetText()},
                  {"hide_iframe", g.hide_iframe.GetText()}},
                 indent)) {
    return false;
  }
  return AddIndent(section, indent, true);
}

bool WriteItemTree(XmlNode list, const MenuNode* owner, const std::string& indent, int depth) {
  if (!list || !owner || depth > kMaxMenuDepth) return false;
  const int count = owner->GetChildCount();
  for (int i = 0; i < count; ++i) {
    const MenuNode* child = owner->GetChild(i);
    XmlNode li = AppendEmpty(list, "li", indent);
    if (!li) return false;
    if (MenuNode::IsSeparator(child)) {
      if (!li.SetAttribute("type", "separator")) return false;
      continue;
    }
    if (!MenuNode::IsItem(child)) return false;
    const ItemSettings& item = *child->item;
    static const char* const kTypeNames[3] = {"text", "html", "image"};
    const int type = item.general.type.Get();
    if (type >= 0 && type <= 2 && !li.SetAttribute("type", kTypeNames[type])) return false;
    XmlNode a = AppendElement(nullptr, li, "a", item.a.text.GetText());
    if (!a || !a.SetAttribute("href", item.a.href.GetText()) || !a.SetAttribute("target", item.a.target.GetText())) {
      return false;
    }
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
      if (!AddIndent(nested, inner, false)) return false;
    }
    if (!AddIndent(element, indent, false)) return false;
  }
  return true;
}

bool WriteNode(const MenuNode& node, XmlNode element, const std::string& indent) {
  if (!element) return false;
  if (!element.AppendAttribute("state", StateText(node)) ||
      !element.AppendAttribute("condition_invisible", node.condition_invisible ? "-1" : "0") ||
      !element.AppendAttribute("advanced_disable", node.advanced_disable ? "-1" : "0")) {
    return false;
  }
  if (!AppendTextElement(element, "condition_prefix", EscapeText(node.condition_prefix, false), indent) ||
      !AppendTextElement(element, "condition_suffix", EscapeText(node.condition_suffix, false), indent)) {
    return false;
  }
  if (node.separator) {
    const SeparatorSettings& s = *node.separator;
    return SetAttributes(AppendEmpty(element, "separator", indent),
                         {{"size", FormatInt(s.size)},
                          {"bg_color", s.bg_color.ToText()},
                          {"bg_transparent", s.bg_transparent.GetText()},
                          {"line_img", s.line_img.out.ToText()},
                          {"line_img_width", s.line_img.width.GetText()},
                          {"line_img_height", s.line_img.height.GetText()}});
  }
  if (!node.item) return false;
  const ItemSettings& item = *node.item;
  if (!SetAttributes(AppendEmpty(element, "general", indent),
                     {{"width", item.general.width.GetText()},
                      {"height", item.general.height.GetText()},
                      {"type", item.general.type.GetText()},
                      {"align_h", item.general.align_h.GetText()},
                      {"align_v", item.general.align_v.GetText()},
                      {"tip_text", item.general.tip_text.GetText()},
                      {"status", item.general.status.GetText()},
                      {"status_default", item.general.status_default.GetText()}})) {
    return false;
  }
  XmlNode font = AppendEmpty(element, "font", indent);
  if (!font) return false;
  XmlElementAttributes fontAttributes(font, true);
  if (!item.font.WriteXml(fontAttributes)) return false;
  if (!WriteImageBlock(element, "image", item.image, indent) || !WriteImageBlock(element, "icon", item.icon, indent) ||
      !WriteImageBlock(element, "arrow", item.arrow, indent)) {
    return false;
  }
  const auto& b = item.background;
  if (!SetAttributes(AppendEmpty(element, "background", indent),
                     {{"out_color", b.out_color.ToText()},
                      {"out_transparent", b.out_transparent.GetText()},
                      {"out_image", b.out_image.ToText()},
                      {"out_image_left", b.out_image_left.ToText()},
                      {"out_image_right", b.out_image_right.ToText()},
                      {"out_tile", b.out_tile.GetText()},
                      {"over_color", b.over_color.ToText()},
                      {"over_transparent", b.over_transparent.GetText()},
                      {"over_image", b.over_image.ToText()},
                      {"over_image_left", b.over_image_left.ToText()},
                      {"over_image_right", b.over_image_right.ToText()},
                      {"left_image_max_with", b.left_image_max_with.GetText()},
                      {"right_image_max_with", b.right_image_max_with.GetText()},
                      {"image_max_height", b.image_max_height.GetText()},
                      {"over_tile", b.over_tile.GetText()}})) {
    return false;
  }
  const auto& r = item.border;
  return SetAttributes(AppendEmpty(element, "border", indent),
                       {{"style", r.style.GetText()},
                        {"width", r.width.GetText()},
                        {"out_color", r.out_color.ToText()},
                        {"out_synchronize", r.out_synchronize.GetText()},
                        {"over_color", r.over_color.ToText()},
                        {"over_synchronize", r.over_synchronize.GetText()}});
}

bool WritePopupSetting(XmlNode setting, const PopupSettings* popup, const std::string& indent) {
  if (!setting) return false;
  // An owner without a popup keeps an empty setting element.
  if (!popup) return true;
  const PopupSettings& p = *popup;
  if (!WriteRows(setting,
                 {{"display", p.display.GetText()},
                  {"spacing", p.spacing.GetText()},
                  {"padding", p.padding.GetText()},
                  {"transparency", p.transparency.GetText()},
                  {"direction", p.direction.GetText()},
                  {"corner_x", p.corner_x.GetText()},
                  {"corner_y", p.corner_y.GetText()},
                  {"bg_color", p.bg_color.ToText()},
                  {"bg_transparent", p.bg_transparent.GetText()},
                  {"bg_image", p.bg_image.ToText()},
                  {"bg_tile", p.bg_tile.GetText()},
                  {"border_style", p.border_style.GetText()},
                  {"border_width", p.border_width.GetText()},
                  {"border_color", p.border_color.ToText()},
                  {"border_synchronize", p.border_synchronize.GetText()},
                  {"shadow_type", p.shadow_type.GetText()},
                  {"shadow_size", p.shadow_size.GetText()},
                  {"shadow_color", p.shadow_color.ToText()},
                  {"effect_show", p.effect_show.GetText()},
                  {"effect_hide", p.effect_hide.GetText()},
                  {"effect_speed", p.effect_speed.GetText()},
                  {"enable_decoration", p.enable_decoration.GetText()}},
                 indent)) {
    return false;
  }
  for (int c = 0; c < 4; ++c) {
    const std::string base = std::string("dr_") + kCornerNames[c];
    const int k = CornerPosition(c);
    if (!WriteRows(setting,
                   {{base, p.decorationImage[k].ToText()},
                    {base + "_lib", p.decorationImage[k].library.ToText()},
                    {base + "_corner_width", p.cornerSizes[c].GetText()},
                    {base + "_corner_height", p.cornerSizes[4 + c].GetText()},
                    {base + "_color", p.decorationColor[k].ToText()},
                    {base + "_blend", p.decorationBlend[k].GetText()},
                    {base + "_light", p.decorationLight[k].GetText()}},
                   indent)) {
      return false;
    }
  }
  for (int e = 0; e < 4; ++e) {
    if (!WriteEdgeDecoration(e, AppendEmpty(setting, kEdgeNames[e], indent), p)) return false;
  }
  if (!WriteColumnSeparator(AppendEmpty(setting, "multi_column", indent), p)) return false;
  return AddIndent(setting, indent, true);
}

bool WriteEdgeDecoration(int edge, XmlNode element, const PopupSettings& p) {
  if (edge < 0 || edge > 3) return false;
  const EdgeDecoration& d = p.edges[edge];
  const int k = EdgePosition(edge);
  return SetAttributes(element, {{"img_path", d.img_path.ToText()},
                                 {"img_height", d.img_height.GetText()},
                                 {"img_width", d.img_width.GetText()},
                                 {"bg_img", p.decorationImage[k].ToText()},
                                 {"bg_img_lib", p.decorationImage[k].library.ToText()},
                                 {"bg_img_color", p.decorationColor[k].ToText()},
                                 {"bg_img_blend", p.decorationBlend[k].GetText()},
                                 {"bg_img_light", p.decorationLight[k].GetText()},
                                 {"bg_color", d.bg_color.ToText()},
                                 {"bg_transparent", d.bg_transparent.GetText()},
                                 {"bg_tile", d.bg_tile.GetText()}});
}

bool WriteColumnSeparator(XmlNode element, const PopupSettings& p) {
  return SetAttributes(element, {{"mc_enable", p.mc_enable.GetText()},
                                 {"mc_number", p.mc_number.GetText()},
                                 {"sepa_color", p.sepa_color.ToText()},
                                 {"sepa_transparent", p.sepa_transparent.GetText()},
                                 {"sepa_thickness", p.sepa_thickness.GetText()},
                                 {"sepa_img", p.sepa_img.ToText()},
                                 {"sepa_img_tile", p.sepa_img_tile.GetText()}});
}

bool WriteCrossFrameSection(const CrossFrameSettings* block, XmlNode section, std::string_view indent) {
  if (!block || !section) return false;
  const CrossFrameSettings& c = *block;
  if (!WriteRows(section,
                 {{"created", FormatInt(c.created ? 1 : 0)},
                  {"direction", FormatInt(c.direction)},
                  {"coor_x", FormatInt(c.coor_x)},
                  {"coor_y", FormatInt(c.coor_y)},
                  {"iframe", FormatInt(c.iframe ? 1 : 0)},
                  {"navigate_frame", EscapeText(c.navigate_frame, false)},
                  {"content_frame", EscapeText(c.content_frame, false)},
                  {"show_in_navigation", FormatInt(c.show_in_navigation ? 1 : 0)}},
                 indent)) {
    return false;
  }
  return AddIndent(section, indent, true);
}

bool WriteScrollSection(const ScrollSettings& s, XmlNode section, std::string_view indent) {
  if (!section) return false;
  if (!WriteRows(section,
                 {{"enable_scroll", s.enable_scroll.GetText()},
                  {"enable_custom", s.enable_custom.GetText()},
                  {"custom_size", s.custom_size.GetText()},
                  {"bg_out_color", s.bg_out_color.ToText()},
                  {"bg_out_transparent", s.bg_out_transparent.GetText()},
                  {"bg_out_image", s.bg_out_image.ToText()},
                  {"bg_out_tile", s.bg_out_tile.GetText()},
                  {"bg_over_color", s.bg_over_color.ToText()},
                  {"bg_over_transparent", s.bg_over_transparent.GetText()},
                  {"bg_over_image", s.bg_over_image.ToText()},
                  {"bg_over_tile", s.bg_over_tile.GetText()},
                  {"border_style", s.border_style.GetText()},
                  {"border_width", s.border_width.GetText()},
                  {"border_out_color", s.border_out_color.ToText()},
                  {"border_out_synchronize", s.border_out_synchronize.GetText()},
                  {"border_over_color", s.border_over_color.ToText()},
                  {"border_over_synchronize", s.border_over_synchronize.GetText()},
                  {"arrow_lu_enable", s.arrow_lu.out.ToText()},
                  {"arrow_lu_disable", s.arrow_lu.over.ToText()},
                  {"arrow_lu_width", s.arrow_lu.width.GetText()},
                  {"arrow_lu_height", s.arrow_lu.height.GetText()},
                  {"arrow_lu_border", s.arrow_lu.border.GetText()},
                  {"arrow_rd_enable", s.arrow_rd.out.ToText()},
                  {"arrow_rd_disable", s.arrow_rd.over.ToText()},
                  {"arrow_rd_width", s.arrow_rd.width.GetText()},
                  {"arrow_rd_height", s.arrow_rd.height.GetText()},
                  {"arrow_rd_border", s.arrow_rd.border.GetText()}},
                 indent)) {
    return false;
  }
  return AddIndent(section, indent, true);
}

bool BuildMenuDocument(XmlDocument& xml, MenuPagelet& document) {
  if (!document.GetRootNode() || !document.GetGlobalSettings()) return false;
  const GlobalSettings& g = *document.GetGlobalSettings();
  const std::string child(kIndentChild);
  xml.Clear();
  if (!xml.AppendDeclaration()) return false;
  XmlNode root = xml.AppendElement("velmora_menu");
  auto section = [&](std::string_view name) {
    return AddIndent(root, kIndentSection, false) ? root.AppendElement(name) : XmlNode();
  };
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
