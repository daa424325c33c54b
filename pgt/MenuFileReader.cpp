#include "pgt/MenuFileReader.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "pgt/ImageSize.h"
#include "pgt/LegacyText.h"
#include "pgt/NodeAppender.h"
#include "pgt/XmlTree.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <sys/stat.h>

namespace ob {

namespace {

constexpr std::string_view kTreeProgId = "PageletServer.Arbor";

bool PathExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Text of the named child element; false when there is none.
bool ChildText(XmlNode parent, std::string_view name, std::string& out) {
  XmlNode child = parent.Child(name);
  if (!child) return false;
  out = child.Text();
  return true;
}

template <typename Value>
void ReadChild(XmlNode parent, std::string_view name, Value& value) {
  std::string text;
  if (ChildText(parent, name, text)) value.SetText(text);
}

void ReadChildPath(XmlNode parent, std::string_view name, PathValue& value, const std::string& base) {
  std::string text;
  if (ChildText(parent, name, text)) value.FromText(text, base);
}

template <typename Value>
void ReadAttr(XmlNode element, std::string_view name, Value& value) {
  std::string text;
  if (element.GetAttribute(name, text)) value.FromText(text);
}

void ReadAttrPath(XmlNode element, std::string_view name, PathValue& value, const std::string& base) {
  std::string text;
  if (element.GetAttribute(name, text)) value.FromText(text, base);
}

// A number stored as read, outside the value's range (these attributes have always been so).
void ReadAttrRaw(XmlNode element, std::string_view name, IntValue& value) {
  std::string text;
  if (element.GetAttribute(name, text)) value.Set(ReadInt(text));
}

void ReadFlagsAttr(XmlNode element, std::string_view name, bool& flag) {
  std::string text;
  if (element.GetAttribute(name, text)) flag = ReadDecimal(text) != 0;
}

void ReadStateAttr(XmlNode element, MenuNode& node) {
  std::string text;
  if (!element.GetAttribute("state", text)) return;
  const long long state = ReadDecimal(text);
  node.selected = (state & 1) != 0;
  node.expanded = (state & 2) != 0;
}

const char* const kCornerNames[4] = {"left_top", "right_top", "right_bottom", "left_bottom"};
const char* const kEdgeNames[4] = {"dr_top", "dr_right", "dr_bottom", "dr_left"};

// A decoration whose library picture is not at hand is shown as it is, untinted. With no library
// picture at all the shown one becomes its own library picture and the tint settings go, as they
// always have; a library picture that is named but missing (a menu made on another computer) keeps
// its name and tint settings, so that saving the menu here does not lose them.
void RepairDecoration(PopupSettings& p, int position) {
  PathValue& image = p.decorationImage[position];
  if (FileExists(image.library.GetTextRef())) return;
  if (image.library.GetTextRef().empty()) {
    image.library.SetValue(image.GetPath());
    p.decorationBlend[position].Set(0);
    p.decorationLight[position].Set(0);
  }
  p.positionFlags[position] = 0;
}

}  // namespace

// ---- description and global sections ----

bool ReadDescriptionSection(XmlNode section, std::map<std::string, std::string>& map) {
  if (!section) return false;
  static const std::pair<std::string_view, const char*> kRows[] = {
      {"temp_depict", "Description"}, {"temp_title", "Title"},           {"version", "Version"},
      {"prog_id", "ProgID"},          {"update_time", "LastUpdateTime"}, {"preview_path", "PreviewPath"}};
  std::map<std::string, std::string> fresh;
  for (const auto& [element, key] : kRows) {
    std::string text;
    if (!ChildText(section, element, text)) return false;
    fresh[key] = std::move(text);
  }
  const std::string& progId = fresh["ProgID"];
  if (progId != kMenuProgId && progId != kTreeProgId) return false;
  map = std::move(fresh);
  return true;
}

bool ReadGlobalSection(XmlNode section, GlobalSettings& g, MenuReadContext& context, int& topState) {
  if (!section) return false;
  std::string version = context.version;
  if (auto dot = version.find('.'); dot != std::string::npos) version.erase(dot, 1);
  g.version = ReadInt(version);

  std::string text;
  if (ChildText(section, "preview_bg_color", text)) g.preview_bg_color = text;
  if (ChildText(section, "top_state", text)) topState = ReadInt(text);
  ReadChildPath(section, "publish_file", g.publish_file, context.documentFolder);
  if (ChildText(section, "js_path_name", text)) g.js_path_name = DecodeValueText(text);
  ReadChild(section, "fast_js_enable", g.fast_js_enable);
  ReadChild(section, "fast_js_type", g.fast_js_type);
  ReadChildPath(section, "fast_js_path", g.fast_js_path, context.documentFolder);

  // The site root decides where the published scripts and images are looked for.
  ReadChild(section, "script_path", g.script_path);
  ReadChild(section, "image_path", g.image_path);
  std::string scriptBase = context.documentFolder;
  std::string imageBase = context.documentFolder;
  if (ChildText(section, "site_root", text)) {
    while (!text.empty() && text.back() == '\\') text.pop_back();
    g.site_root.FromText(text);
    const std::string& root = g.site_root.GetTextRef();
    if (!root.empty()) {
      if (PathExists(root + g.script_path.GetTextRef())) scriptBase = root + g.script_path.GetTextRef();
      if (PathExists(root + g.image_path.GetTextRef())) imageBase = root + g.image_path.GetTextRef();
    }
  }
  ReadChildPath(section, "fast_js_img_path", g.fast_js_img_path, imageBase);
  ReadChildPath(section, "fast_js_script_path", g.fast_js_script_path, scriptBase);
  context.documentFolder = imageBase;

  ReadChild(section, "click_show", g.click_show);
  ReadChild(section, "right_to_left", g.right_to_left);
  ReadChild(section, "hide_sub", g.hide_sub);
  ReadChild(section, "delay_hide", g.delay_hide);
  ReadChild(section, "delay_show_v", g.delay_show_v);
  ReadChild(section, "delay_show_h", g.delay_show_h);
  if (ChildText(section, "ie_encode", text)) g.ie_encode = text;
  ReadChild(section, "tab_menu_select_method", g.tab_menu_select_method);
  ReadChild(section, "tab_menu_popup_height", g.tab_menu_popup_height);
  ReadChild(section, "name", g.name);
  ReadChild(section, "type", g.type);
  ReadChild(section, "align", g.align);
  ReadChild(section, "stretch_width", g.stretch_width);
  std::string other;
  if (ChildText(section, "width", text) && ChildText(section, "width_unit", other)) g.width.FromXml(text, other);
  if (ChildText(section, "coor_x", text) && ChildText(section, "coor_x_scroll", other)) g.coor_x.FromPair(other, text);
  if (ChildText(section, "coor_y", text) && ChildText(section, "coor_y_scroll", other)) g.coor_y.FromPair(other, text);
  ReadChildPath(section, "cursor_nolink", g.cursor_nolink, context.documentFolder);
  ReadChildPath(section, "cursor_link", g.cursor_link, context.documentFolder);
  ReadChild(section, "advanced", g.advanced);
  ReadChild(section, "link_prefix", g.link_prefix);
  ReadChild(section, "highlight", g.highlight);
  ReadChild(section, "highlight_level", g.highlight.level);
  ReadChild(section, "tab_highlight", g.tab_highlight);
  ReadChild(section, "tab_highlight_level", g.tab_highlight.level);
  ReadChild(section, "tab_spacing", g.tab_spacing);
  ReadChild(section, "tab_padding", g.tab_padding);
  ReadChild(section, "tab_transparency", g.tab_transparency);
  ReadChild(section, "tab_border_style", g.tab_border_style);
  ReadChild(section, "tab_border_width", g.tab_border_width);
  if (ChildText(section, "tab_border_color", text)) g.tab_border_color.FromText(text);
  ReadChild(section, "tab_border_synchronize", g.tab_border_synchronize);
  if (ChildText(section, "tab_bg_color", text)) g.tab_bg_color.FromText(text);
  ReadChild(section, "tab_bg_transparent", g.tab_bg_transparent);
  ReadChildPath(section, "tab_bg_image", g.tab_bg_image, context.documentFolder);
  ReadChild(section, "tab_bg_tile", g.tab_bg_tile);
  ReadChild(section, "encode", g.encode);
  ReadChild(section, "hide_select", g.hide_select);
  ReadChild(section, "hide_object", g.hide_object);
  ReadChild(section, "hide_iframe", g.hide_iframe);
  return true;
}

// ---- item tree ----

bool ReadItemTree(XmlNode list, MenuNode* owner, NodeAppender& appender, int depth) {
  if (!list || !owner || owner->separator || depth > kMaxMenuDepth) return false;
  const std::vector<XmlNode> entries = list.ChildElements();
  owner->GetOrCreatePopup();
  const std::size_t count = entries.size();
  std::size_t pos = 0;
  std::string type, cls, text;
  while (pos < count) {
    XmlNode entry = entries[pos];
    if (!GetAttributeText(entry, "type", type)) return false;
    if (type == "separator") {
      if (!appender.Append(owner, true)) return false;
      ++pos;
      continue;
    }
    if (!GetAttributeText(entry, "class", cls)) return false;
    MenuNode* node = appender.Append(owner, false);
    if (!node || !node->item) return false;
    XmlNode a = entry.Child("a");
    if (!a) return false;
    ItemSettings& item = *node->item;
    item.a.text.FromText(a.Text());
    if (GetAttributeText(a, "href", text) && !text.empty()) item.a.href.FromText(text);
    if (GetAttributeText(a, "target", text) && !text.empty()) item.a.target.FromText(text);
    if (cls == "pop_item") {
      if (pos + 1 >= count || entries[pos + 1].Name() != "ul") return false;
      if (!ReadItemTree(entries[pos + 1], node, appender, depth + 1)) return false;
      pos += 2;
    } else {
      ++pos;
    }
  }
  return true;
}

// ---- layer ----

bool ReadLayer(XmlNode layer, MenuNode* owner, const MenuReadContext& context, int depth) {
  if (!layer || depth > kMaxMenuDepth) return false;
  const std::vector<XmlNode> elements = layer.ChildElements();
  std::size_t pos = 0;
  if (XmlNode setting = layer.Child("setting")) {
    // Its result does not matter: a popup whose settings cannot be read keeps those it has.
    ReadPopupSetting(setting, owner ? owner->popup.get() : nullptr, context);
    pos = 1;
  }
  for (int index = 0; pos < elements.size(); ++pos, ++index) {
    MenuNode* node = owner ? owner->GetChild(index) : nullptr;
    XmlNode element = elements[pos];
    if (context.documentKind == 2) {
      if (!ReadTreeNodeTexts(element, node) || !ReadTreeNodeAttributes(element, node)) return false;
    } else if (!ReadNode(element, node, context)) {
      return false;
    }
    if (XmlNode nested = element.Child("layer")) {
      if (!ReadLayer(nested, node, context, depth + 1)) return false;
    }
  }
  return true;
}

bool ReadNode(XmlNode element, MenuNode* node, const MenuReadContext& context) {
  if (!element || !node) return false;
  ReadStateAttr(element, *node);
  ReadFlagsAttr(element, "condition_invisible", node->condition_invisible);
  ReadFlagsAttr(element, "advanced_disable", node->advanced_disable);
  std::string text;
  if (ChildText(element, "condition_prefix", text)) node->condition_prefix = EscapeText(text, true);
  if (ChildText(element, "condition_suffix", text)) node->condition_suffix = EscapeText(text, true);
  if (node->separator) {
    XmlNode s = element.Child("separator");
    if (!s) return true;
    SeparatorSettings& sep = *node->separator;
    if (s.GetAttribute("size", text)) sep.size = ReadInt(text);
    ReadAttr(s, "bg_color", sep.bg_color);
    ReadAttr(s, "bg_transparent", sep.bg_transparent);
    ReadAttrPath(s, "line_img", sep.line_img.out, context.documentFolder);
    ReadAttr(s, "line_img_width", sep.line_img.width);
    ReadAttr(s, "line_img_height", sep.line_img.height);
    return true;
  }
  return ReadItemNode(element, node->item.get(), context);
}

bool ReadItemNode(XmlNode element, ItemSettings* item, const MenuReadContext& context) {
  if (!element || !item) return false;
  if (XmlNode g = element.Child("general")) {
    ReadAttrRaw(g, "width", item->general.width);
    ReadAttrRaw(g, "height", item->general.height);
    ReadAttr(g, "type", item->general.type);
    ReadAttr(g, "align_h", item->general.align_h);
    ReadAttr(g, "align_v", item->general.align_v);
    ReadAttr(g, "tip_text", item->general.tip_text);
    ReadAttr(g, "status", item->general.status);
    ReadAttr(g, "status_default", item->general.status_default);
  }
  if (XmlNode f = element.Child("font")) item->font.ReadXml(XmlElementAttributes(f));
  if (XmlNode e = element.Child("image")) item->image.ReadXml(XmlElementAttributes(e), context.documentFolder);
  if (XmlNode e = element.Child("icon")) item->icon.ReadXml(XmlElementAttributes(e), context.documentFolder);
  if (XmlNode e = element.Child("arrow")) item->arrow.ReadXml(XmlElementAttributes(e), context.documentFolder);
  if (XmlNode b = element.Child("background")) {
    auto& bg = item->background;
    const std::string& base = context.documentFolder;
    ReadAttr(b, "out_color", bg.out_color);
    ReadAttr(b, "over_color", bg.over_color);
    ReadAttr(b, "out_transparent", bg.out_transparent);
    ReadAttr(b, "over_transparent", bg.over_transparent);
    ReadAttr(b, "out_tile", bg.out_tile);
    ReadAttr(b, "over_tile", bg.over_tile);
    ReadAttrPath(b, "out_image", bg.out_image, base);
    ReadAttrPath(b, "over_image", bg.over_image, base);
    ReadAttrPath(b, "out_image_left", bg.out_image_left, base);
    ReadAttrPath(b, "over_image_left", bg.over_image_left, base);
    ReadAttrPath(b, "out_image_right", bg.out_image_right, base);
    ReadAttrPath(b, "over_image_right", bg.over_image_right, base);
    ReadAttrRaw(b, "left_image_max_with", bg.left_image_max_with);
    ReadAttrRaw(b, "right_image_max_with", bg.right_image_max_with);
    ReadAttrRaw(b, "image_max_height", bg.image_max_height);
  }
  if (XmlNode b = element.Child("border")) {
    auto& br = item->border;
    ReadAttr(b, "style", br.style);
    ReadAttr(b, "width", br.width);
    ReadAttr(b, "out_synchronize", br.out_synchronize);
    ReadAttr(b, "over_synchronize", br.over_synchronize);
    ReadAttr(b, "out_color", br.out_color);
    ReadAttr(b, "over_color", br.over_color);
  }
  return true;
}

bool ReadTreeNodeTexts(XmlNode element, MenuNode* node) {
  if (!element || !node || !node->item) return false;
  std::string text;
  if (ChildText(element, "tip_text", text)) node->item->general.tip_text.FromText(text);
  if (ChildText(element, "status", text)) node->item->general.status.FromText(text);
  return true;
}

bool ReadTreeNodeAttributes(XmlNode element, MenuNode* node) {
  if (!element || !node || !node->item) return false;
  std::string text;
  if (element.GetAttribute("status_default", text)) {
    node->item->general.status_default.FromText(text);
    if (element.GetAttribute("text_type", text)) node->item->general.type.FromText(text);
  }
  return true;
}

// ---- popup settings ----

bool ReadPopupSetting(XmlNode setting, PopupSettings* popup, const MenuReadContext& context) {
  if (!setting || !popup) return false;
  PopupSettings& p = *popup;
  const std::string& base = context.documentFolder;
  ReadChild(setting, "display", p.display);
  ReadChild(setting, "spacing", p.spacing);
  ReadChild(setting, "padding", p.padding);
  ReadChild(setting, "transparency", p.transparency);
  ReadChild(setting, "direction", p.direction);
  ReadChild(setting, "corner_x", p.corner_x);
  ReadChild(setting, "corner_y", p.corner_y);
  std::string text;
  if (ChildText(setting, "bg_color", text)) p.bg_color.FromText(text);
  ReadChild(setting, "bg_transparent", p.bg_transparent);
  ReadChildPath(setting, "bg_image", p.bg_image, base);
  ReadChild(setting, "bg_tile", p.bg_tile);
  ReadChild(setting, "border_style", p.border_style);
  ReadChild(setting, "border_width", p.border_width);
  if (ChildText(setting, "border_color", text)) p.border_color.FromText(text);
  ReadChild(setting, "border_synchronize", p.border_synchronize);
  ReadChild(setting, "shadow_type", p.shadow_type);
  ReadChild(setting, "shadow_size", p.shadow_size);
  if (ChildText(setting, "shadow_color", text)) p.shadow_color.FromText(text);
  ReadChild(setting, "effect_show", p.effect_show);
  ReadChild(setting, "effect_hide", p.effect_hide);
  ReadChild(setting, "effect_speed", p.effect_speed);
  ReadChild(setting, "enable_decoration", p.enable_decoration);

  for (int c = 0; c < 4; ++c) {
    const std::string name = std::string("dr_") + kCornerNames[c];
    const int k = CornerPosition(c);
    ReadChild(setting, name + "_corner_width", p.cornerSizes[c]);
    ReadChild(setting, name + "_corner_height", p.cornerSizes[4 + c]);
    if (ChildText(setting, name + "_color", text)) p.decorationColor[k].FromText(text);
    ReadChild(setting, name + "_blend", p.decorationBlend[k]);
    ReadChild(setting, name + "_light", p.decorationLight[k]);
  }
  for (int c = 0; c < 4; ++c) {
    const std::string name = std::string("dr_") + kCornerNames[c];
    const int k = CornerPosition(c);
    ReadChildPath(setting, name, p.decorationImage[k], base);
    if (ChildText(setting, name + "_lib", text)) p.decorationImage[k].library.FromText(text);
    RepairDecoration(p, k);
  }
  for (int e = 0; e < 4; ++e) {
    if (XmlNode edge = setting.Child(kEdgeNames[e])) ReadEdgeDecoration(e, edge, p, context);
  }
  if (XmlNode columns = setting.Child("multi_column")) ReadColumnSeparator(columns, p, context);

  // Files before version 9 kept no corner sizes of their own: the corner pictures give them.
  const long long version = ReadDecimal(context.version);
  if (!context.version.empty() && version != 0 && version < 9) {
    for (int c = 0; c < 4; ++c) {
      const std::string& path = p.decorationImage[CornerPosition(c)].GetPath();
      int width = 0, height = 0;
      if (FileExists(path) && GetImageSize(width, path, height)) {
        p.cornerSizes[c].Set(width);
        p.cornerSizes[4 + c].Set(height);
      }
    }
  }
  return true;
}

bool ReadEdgeDecoration(int edge, XmlNode element, PopupSettings& p, const MenuReadContext& context) {
  if (edge < 0 || edge > 3 || !element) return false;
  EdgeDecoration& d = p.edges[edge];
  const int k = EdgePosition(edge);
  const std::string& base = context.documentFolder;
  ReadAttrPath(element, "img_path", d.img_path, base);
  ReadAttr(element, "img_height", d.img_height);
  ReadAttr(element, "img_width", d.img_width);
  ReadAttrPath(element, "bg_img", p.decorationImage[k], base);
  ReadAttr(element, "bg_img_color", p.decorationColor[k]);
  ReadAttr(element, "bg_img_blend", p.decorationBlend[k]);
  ReadAttr(element, "bg_img_light", p.decorationLight[k]);
  std::string text;
  if (element.GetAttribute("bg_img_lib", text)) p.decorationImage[k].library.FromText(text);
  RepairDecoration(p, k);
  ReadAttr(element, "bg_color", d.bg_color);
  ReadAttr(element, "bg_transparent", d.bg_transparent);
  ReadAttr(element, "bg_tile", d.bg_tile);
  return true;
}

bool ReadColumnSeparator(XmlNode element, PopupSettings& p, const MenuReadContext& context) {
  if (!element) return false;
  ReadAttr(element, "mc_enable", p.mc_enable);
  ReadAttr(element, "mc_number", p.mc_number);
  ReadAttr(element, "sepa_color", p.sepa_color);
  ReadAttr(element, "sepa_transparent", p.sepa_transparent);
  ReadAttr(element, "sepa_thickness", p.sepa_thickness);
  ReadAttrPath(element, "sepa_img", p.sepa_img, context.documentFolder);
  ReadAttr(element, "sepa_img_tile", p.sepa_img_tile);
  return true;
}

// ---- cross-frame and scrolling ----

bool ReadCrossFrameSection(XmlNode section, CrossFrameSettings& c) {
  if (!section) return false;
  std::string text;
  auto exactlyOne = [](const std::string& t) { return ReadDecimal(t) == 1 ? 1 : 0; };
  if (ChildText(section, "created", text)) c.created = exactlyOne(text);
  if (ChildText(section, "direction", text)) c.direction = ReadInt(text);
  if (ChildText(section, "coor_x", text)) c.coor_x = ReadInt(text);
  if (ChildText(section, "coor_y", text)) c.coor_y = ReadInt(text);
  if (ChildText(section, "iframe", text)) c.iframe = exactlyOne(text);
  if (ChildText(section, "navigate_frame", text)) c.navigate_frame = EscapeText(text, true);
  if (ChildText(section, "content_frame", text)) c.content_frame = EscapeText(text, true);
  if (ChildText(section, "show_in_navigation", text)) c.show_in_navigation = exactlyOne(text);
  return true;
}

bool ReadScrollSection(XmlNode section, ScrollSettings& s, const MenuReadContext& context) {
  if (!section) return false;
  const std::string& base = context.documentFolder;
  std::string text;
  ReadChild(section, "enable_scroll", s.enable_scroll);
  ReadChild(section, "enable_custom", s.enable_custom);
  ReadChild(section, "custom_size", s.custom_size);
  if (ChildText(section, "bg_out_color", text)) s.bg_out_color.FromText(text);
  ReadChild(section, "bg_out_transparent", s.bg_out_transparent);
  ReadChildPath(section, "bg_out_image", s.bg_out_image, base);
  ReadChild(section, "bg_out_tile", s.bg_out_tile);
  if (ChildText(section, "bg_over_color", text)) s.bg_over_color.FromText(text);
  ReadChild(section, "bg_over_transparent", s.bg_over_transparent);
  ReadChildPath(section, "bg_over_image", s.bg_over_image, base);
  ReadChild(section, "bg_over_tile", s.bg_over_tile);
  ReadChild(section, "border_style", s.border_style);
  ReadChild(section, "border_width", s.border_width);
  if (ChildText(section, "border_out_color", text)) s.border_out_color.FromText(text);
  ReadChild(section, "border_out_synchronize", s.border_out_synchronize);
  if (ChildText(section, "border_over_color", text)) s.border_over_color.FromText(text);
  ReadChild(section, "border_over_synchronize", s.border_over_synchronize);
  ReadChildPath(section, "arrow_lu_enable", s.arrow_lu.out, base);
  ReadChildPath(section, "arrow_lu_disable", s.arrow_lu.over, base);
  ReadChild(section, "arrow_lu_width", s.arrow_lu.width);
  ReadChild(section, "arrow_lu_height", s.arrow_lu.height);
  ReadChild(section, "arrow_lu_border", s.arrow_lu.border);
  ReadChildPath(section, "arrow_rd_enable", s.arrow_rd.out, base);
  ReadChildPath(section, "arrow_rd_disable", s.arrow_rd.over, base);
  ReadChild(section, "arrow_rd_width", s.arrow_rd.width);
  ReadChild(section, "arrow_rd_height", s.arrow_rd.height);
  ReadChild(section, "arrow_rd_border", s.arrow_rd.border);
  return true;
}

// ---- whole documents ----

MenuReadResult::MenuReadResult() = default;
MenuReadResult::~MenuReadResult() = default;
MenuReadResult::MenuReadResult(MenuReadResult&&) noexcept = default;
MenuReadResult& MenuReadResult::operator=(MenuReadResult&&) noexcept = default;

int ReadMenuDocument(const XmlDocument& xml, const std::string& documentFolder, MenuReadResult& out) {
  MenuReadResult result;
  XmlNode root = xml.Child("velmora_menu");
  result.documentKind = 1;
  if (!root) {
    root = xml.Child("velmora_tree");
    result.documentKind = 2;
  }
  if (!root) return 4;
  if (!ReadDescriptionSection(root.Child("description"), result.description)) return 4;

  MenuReadContext context;
  context.documentKind = result.documentKind;
  context.documentFolder = documentFolder;
  context.version = result.description["Version"];

  result.settings = std::make_unique<GlobalSettings>(ResourceFolder());
  int topState = 0;
  if (!ReadGlobalSection(root.Child("global"), *result.settings, context, topState)) return 4;
  if (!root.Child("global").Child("name")) result.settings->name.SetValue(RandomMenuName());

  result.root = std::make_unique<MenuNode>();
  NodeAppender appender(result.settings->type.Get() == kMenuTab);
  if (!ReadItemTree(root.Child("ul"), result.root.get(), appender)) return 4;
  if (!ReadLayer(root.Child("layer"), result.root.get(), context)) return 4;
  if (XmlNode section = root.Child("cross_frame")) {
    if (!ReadCrossFrameSection(section, result.settings->cross_frame)) return 4;
  }
  if (XmlNode section = root.Child("scroll_h")) {
    if (!ReadScrollSection(section, result.settings->scroll_h, context)) return 4;
  }
  if (XmlNode section = root.Child("scroll_v")) {
    if (!ReadScrollSection(section, result.settings->scroll_v, context)) return 4;
  }
  result.root->selected = (topState & 1) != 0;
  result.root->expanded = (topState & 2) != 0;
  result.documentFolder = context.documentFolder;
  out = std::move(result);
  return 0;
}

std::unique_ptr<MenuNode> ReadClipboardDocument(const XmlDocument& xml, const MenuReadContext& context) {
  XmlNode root = xml.Child("velmora_menu");
  if (!root) root = xml.Child("velmora_tree");
  if (!root) return nullptr;
  auto node = std::make_unique<MenuNode>();
  NodeAppender appender(context.tabMenu);
  if (!ReadItemTree(root.Child("ul"), node.get(), appender)) return nullptr;
  if (!ReadLayer(root.Child("layer"), node.get(), context)) return nullptr;
  return node;
}

}  // namespace ob
