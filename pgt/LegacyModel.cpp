/*
 * Builds a menu's settings and node tree from the keyed, ';'-joined records of the older layouts.
 * BuildLegacyModel first lets UpgradeParameters rewrite the oldest records in place when the
 * description gives no version, then reads the global record and walks the popups from the root
 * down. The upgrade fills ordinary settings objects and writes them out with ToParamString, so one
 * set of readers serves both layouts, and the field positions of writers and readers must agree. A
 * missing required record fails the whole build, and the result is filled only on success.
 */
#include "pgt/LegacyModel.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "pgt/NodeAppender.h"
#include "pgt/XmlTree.h"
#include "platform/AppContext.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <cstdio>

namespace ob {

namespace {

// A record by key; absent and empty are the same to every reader.
std::string_view Record(const LegacyMap& map, const std::string& key) {
  // The view returned points into the map's own string, so a caller has to split it before that
  // record is overwritten.
  auto it = map.find(key);
  return it == map.end() ? std::string_view() : std::string_view(it->second);
}

std::string Key(const char* format, int a, int b = 0) {
  char buffer[64];
  // A format with a single %d leaves b unused, which printf formatting allows; "MenuItem%d_%d"
  // with 1 and 4 gives "MenuItem1_4".
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// Takes five fields in a row starting at first, so a block at 34 ends at 38 and the next can start
// at 39. The caller must have split the record at least that far.
void ReadImageBlock(ImageSettings& block, const std::vector<std::string>& f, int first, const std::string& folder) {
  block.out.FromLegacy(f[first], folder);
  block.over.FromLegacy(f[first + 1], folder);
  block.width.FromText(f[first + 2]);
  block.height.FromText(f[first + 3]);
  block.border.FromText(f[first + 4]);
}

// Fields 0 to 4 (state, kind and the conditions) are read by ReadPopupParameters, so the item's
// own values start at 5. The positions must match what UpgradeItem writes after its five-field
// prefix.
void ReadItemRecord(ItemSettings& it, const std::vector<std::string>& f, const std::string& folder) {
  it.a.text.FromLegacy(f[5]);
  it.general.type.FromText(f[6]);
  it.general.align_h.FromText(f[7]);
  it.general.align_v.FromText(f[8]);
  it.general.tip_text.FromLegacy(f[9]);
  it.a.href.FromLegacy(f[10]);
  it.a.target.FromLegacy(f[11]);
  it.general.status.FromLegacy(f[12]);
  it.general.status_default.FromText(f[13]);
  auto& bg = it.background;
  bg.out_color.FromLegacy(f[14]);
  bg.over_color.FromLegacy(f[15]);
  bg.out_transparent.FromText(f[16]);
  bg.over_transparent.FromText(f[17]);
  bg.out_image.FromLegacy(f[18], folder);
  bg.over_image.FromLegacy(f[19], folder);
  bg.out_tile.FromText(f[20]);
  bg.over_tile.FromText(f[21]);
  auto& br = it.border;
  br.style.FromText(f[22]);
  br.width.FromText(f[23]);
  br.out_synchronize.FromText(f[24]);
  br.over_synchronize.FromText(f[25]);
  br.out_color.FromLegacy(f[26], f[27], f[28], f[29]);
  br.over_color.FromLegacy(f[30], f[31], f[32], f[33]);
  ReadImageBlock(it.icon, f, 34, folder);
  ReadImageBlock(it.image, f, 39, folder);
  ReadImageBlock(it.arrow, f, 44, folder);
  auto& font = it.font;
  font.out_face.FromLegacy(f[49]);
  font.over_face.FromLegacy(f[50]);
  // The out and over values alternate here: 51 and 53 belong to out, 52 and 54 to over.
  font.out_size.FromLegacy(f[51], f[53]);
  font.over_size.FromLegacy(f[52], f[54]);
  font.out_color.FromLegacy(f[55]);
  font.over_color.FromLegacy(f[56]);
  for (int s = 0; s < 2; ++s) {
    // Each style takes two neighbouring fields, out then over: bold 57 and 58, italic 59 and 60,
    // up to line-through at 65 and 66.
    font.bold[s].FromText(f[57 + s]);
    font.italic[s].FromText(f[59 + s]);
    font.underline[s].FromText(f[61 + s]);
    font.overline[s].FromText(f[63 + s]);
    font.line_through[s].FromText(f[65 + s]);
  }
  // ClampNumber takes the upper bound before the lower one, so both sizes are limited to 0 to
  // 1024.
  it.general.width.Set(ClampNumber(f[67], 1024, 0));
  it.general.height.Set(ClampNumber(f[68], 1024, 0));
}

void ReadSeparatorRecord(SeparatorSettings& s, const std::vector<std::string>& f, const std::string& folder) {
  s.size = ClampNumber(f[5], 2048, 1);
  s.bg_color.FromLegacy(f[6]);
  s.bg_transparent.FromText(f[7]);
  // The same five-field order as ReadImageBlock, here at 8 to 12.
  s.line_img.out.FromLegacy(f[8], folder);
  s.line_img.over.FromLegacy(f[9], folder);
  s.line_img.width.FromText(f[10]);
  s.line_img.height.FromText(f[11]);
  s.line_img.border.FromText(f[12]);
}

void ReadScrollRecord(ScrollSettings& s, const std::vector<std::string>& f, const std::string& folder) {
  s.enable_scroll.FromText(f[0]);
  s.bg_out_color.FromLegacy(f[1]);
  s.bg_out_transparent.FromText(f[2]);
  s.bg_over_color.FromLegacy(f[3]);
  s.bg_over_transparent.FromText(f[4]);
  s.bg_out_image.FromLegacy(f[5], folder);
  s.bg_over_image.FromLegacy(f[6], folder);
  s.bg_out_tile.FromText(f[7]);
  s.bg_over_tile.FromText(f[8]);
  s.border_style.FromText(f[9]);
  s.border_width.FromText(f[10]);
  // Unlike in an item record, each synchronize flag stands directly before its own four colours:
  // 11 with 12 to 15, then 16 with 17 to 20.
  s.border_out_synchronize.FromText(f[11]);
  s.border_out_color.FromLegacy(f[12], f[13], f[14], f[15]);
  s.border_over_synchronize.FromText(f[16]);
  s.border_over_color.FromLegacy(f[17], f[18], f[19], f[20]);
  ReadImageBlock(s.arrow_lu, f, 21, folder);
  ReadImageBlock(s.arrow_rd, f, 26, folder);
  s.enable_custom.FromText(f[31]);
  s.custom_size.FromText(f[32]);
}


}  // namespace

// Defined here, below the includes that complete GlobalSettings and MenuNode, because a
// std::unique_ptr member needs the complete type to delete its object.
LegacyBuildResult::LegacyBuildResult() = default;
LegacyBuildResult::~LegacyBuildResult() = default;

// Turns the advanced flag on when a script or image path is given but no site root. In other cases
// the flag keeps the value it had, and it is never turned off here.
void ApplyAdvancedFlagRule(GlobalSettings& g) {
  if (!g.advanced.Get() && g.site_root.GetTextRef().empty() &&
      (!g.script_path.GetTextRef().empty() || !g.image_path.GetTextRef().empty())) {
    g.advanced.Set(true);
  }
}

bool ReadGlobalParameters(GlobalSettings& g, const LegacyMap& parameters, const std::string& folder,
                          bool templateFlag, int& rootState) {
  std::string_view top = Record(parameters, "TopMenuBody");
  if (top.empty()) return false;
  // The fixed indexes below rely on SplitFields giving at least the number of fields asked for;
  // the highest one used is t + 4 = 29.
  const std::vector<std::string> f = SplitFields(top, 31);
  rootState = ReadInt(f[0]);
  g.version = ClampNumber(f[1], 699, 400);
  g.name.FromLegacy(f[2]);
  // A record without a root state, or one read as a template, gets a fresh name in place of the
  // stored one.
  if (f[0].empty() || templateFlag) g.name.SetValue(RandomMenuName());
  g.type.FromText(f[3]);
  // The two coordinates are interleaved: x takes fields 4 and 6, y takes 5 and 7.
  g.coor_x.FromPair(f[4], f[6]);
  g.coor_y.FromPair(f[5], f[7]);
  g.align.FromText(f[8]);
  g.click_show.FromText(f[9]);
  g.delay_hide.FromText(f[10]);
  g.delay_show_v.FromText(f[11]);
  g.delay_show_h.FromText(f[12]);
  g.image_path.FromLegacy(f[13]);
  g.hide_select.FromText(f[14]);
  g.hide_object.FromText(f[15]);
  g.hide_iframe.FromText(f[16]);
  g.link_prefix.FromLegacy(f[17]);
  // How far the writing version's layout reached decides where the common tail starts.
  const int t = f[18].empty() ? 18 : f[19].empty() ? 19 : f[23].empty() ? 23 : 25;
  if (t >= 19) g.encode.FromText(f[18]);
  // This layout has no field for a script path, so the image path serves for both. It must already
  // be read at this point.
  if (t == 19) g.script_path.SetValue(g.image_path.GetTextRef());
  if (t >= 23) {
    g.stretch_width.FromText(f[19]);
    g.width.FromLegacy(f[20], f[21]);
    g.script_path.FromLegacy(f[22]);
  }
  if (t == 25) {
    g.highlight.FromText(f[23]);
    // An empty name keeps the value the settings started with.
    if (!f[24].empty()) g.js_path_name = UnescapeLegacyText(f[24]);
  }
  g.right_to_left.FromText(f[t]);
  // An empty field counts as true here and does not reach FromText.
  if (f[t + 1].empty()) {
    g.hide_sub.Set(true);
  } else {
    g.hide_sub.FromText(f[t + 1]);
  }
  g.highlight.level.FromText(f[t + 2]);
  g.cursor_nolink.FromLegacy(f[t + 3], folder);
  g.cursor_link.FromLegacy(f[t + 4], folder);

  CrossFrameSettings& cf = g.cross_frame;
  std::string_view cross = Record(parameters, "CrossFrame");
  const std::vector<std::string> c = SplitFields(cross, 10);
  // A missing record and one whose first field reads as 0 are treated alike.
  if (cross.empty() || ReadDecimal(c[0]) == 0) {
    cf.LoadDefaults();
  } else {
    // Depends on g.version, which therefore has to be read first and still be the file's own
    // version.
    cf.created = g.version >= 600 ? 1 : 0;
    cf.direction = ClampNumber(c[1], 3, 0);
    cf.coor_x = ClampNumber(c[2], 2000, -2000);
    cf.coor_y = ClampNumber(c[3], 2000, -2000);
    cf.content_frame = UnescapeLegacyText(c[4]);
    cf.show_in_navigation = ReadDecimal(c[5]) != 0 ? 1 : 0;
    // Without a content frame name, fields 7 and 8 are ignored: both names come from the string
    // table and iframe is off. The direction and offsets read above stay.
    if (cf.content_frame.empty()) {
      cf.content_frame = LoadString(ids::kDefaultContentFrame);
      cf.navigate_frame = LoadString(ids::kDefaultNavigationFrame);
      cf.iframe = 0;
    } else {
      cf.navigate_frame = UnescapeLegacyText(c[7]);
      cf.iframe = ReadDecimal(c[8]) != 0 ? 1 : 0;
    }
  }
  for (int k = 0; k < 2; ++k) {
    std::string_view scroll = Record(parameters, Key("Scrolling%d", k));
    // Scrolling0 is the horizontal record and Scrolling1 the vertical one; either may be missing,
    // and its settings then stay as they were.
    if (scroll.empty()) continue;
    ReadScrollRecord(k == 0 ? g.scroll_h : g.scroll_v, SplitFields(scroll, 35), folder);
  }
  return true;
}

// Reads one popup with its items and, depth first, the popups below them. It returns false at the
// first missing record or failed append, leaving a partly built tree for the caller to drop.
bool ReadPopupParameters(MenuNode* node, const LegacyMap& parameters, const std::string& folder,
                         NodeAppender& appender, int& nextPopup, int depth) {
  if (!node || node->separator || depth > kMaxMenuDepth) return false;
  PopupSettings& p = node->GetOrCreatePopup();
  // Records carry no link to their popup, so the order of the walk gives the number. If the root
  // has items A and B with submenus and A's child C has one too, the root is 0, A is 1, C is 2 and
  // B is 3. Reading submenus in another order would attach the wrong records.
  const int n = nextPopup++;
  std::string_view body = Record(parameters, Key("MenuBody%d", n));
  if (body.empty()) return false;
  const std::vector<std::string> f = SplitFields(body, 30);
  const long long count = ReadDecimal(f[0]);
  // A popup must have at least one item, so an item marked as having a submenu fails the build
  // when that popup is empty.
  if (count < 1) return false;
  p.display.FromText(f[1]);
  p.spacing.FromText(f[2]);
  p.padding.FromText(f[3]);
  p.transparency.FromText(f[4]);
  p.corner_x.FromText(f[5]);
  p.corner_y.FromText(f[6]);
  p.direction.FromText(f[7]);
  p.shadow_type.FromText(f[8]);
  p.shadow_size.FromText(f[9]);
  p.shadow_color.FromLegacy(f[10]);
  p.effect_show.FromText(f[11]);
  p.effect_hide.FromText(f[12]);
  p.effect_speed.FromText(f[13]);
  p.border_style.FromText(f[14]);
  p.border_width.FromText(f[15]);
  p.border_synchronize.FromText(f[16]);
  p.border_color.FromLegacy(f[17], f[18], f[19], f[20]);
  p.bg_color.FromLegacy(f[21]);
  p.bg_transparent.FromText(f[22]);
  p.bg_image.FromLegacy(f[23], folder);
  p.bg_tile.FromText(f[24]);

  for (long long m = 0; m < count; ++m) {
    std::string_view record = Record(parameters, Key("MenuItem%d_%d", n, static_cast<int>(m)));
    // A count larger than the number of item records present ends here, at the first one missing.
    if (record.empty() || m > 0x7FFFFFFF) return false;
    const std::vector<std::string> r = SplitFields(record, 72);
    // Only the low two bits count, so 6 is read as 2. Kind 0 is a separator, 2 an item with a
    // submenu, and 1 and 3 are items without one.
    const int kind = static_cast<int>(ReadDecimal(r[1]) & 3);
    MenuNode* child = appender.Append(node, kind == 0);
    if (!child) return false;
    const long long state = ReadDecimal(r[0]);
    // Bit 1 is selected and bit 2 expanded, so a state of 3 sets both; the root's state is split
    // the same way in BuildLegacyModel.
    child->selected = (state & 1) != 0;
    child->expanded = (state & 2) != 0;
    child->condition_prefix = UnescapeLegacyText(r[2]);
    child->condition_suffix = UnescapeLegacyText(r[3]);
    child->condition_invisible = ReadDecimal(r[4]) != 0;
    if (child->item) {
      ReadItemRecord(*child->item, r, folder);
      // The submenu is read before the next item, which keeps nextPopup in step with the record
      // numbers.
      if (kind == 2 && !ReadPopupParameters(child, parameters, folder, appender, nextPopup, depth + 1)) return false;
    } else {
      ReadSeparatorRecord(*child->separator, r, folder);
    }
  }
  return true;
}

bool BuildLegacyModel(const LegacyMap& description, LegacyMap& parameters, const std::string& menuFolder,
                      bool templateFlag, LegacyBuildResult& out) {
  auto version = description.find("Version");
  if (version == description.end() || version->second.empty()) {
    // Must come before any reading, as the readers below know only the newer positions. It changes
    // the caller's map.
    if (!UpgradeParameters(parameters)) return false;
  }
  auto settings = std::make_unique<GlobalSettings>(ResourceFolder());
  auto root = std::make_unique<MenuNode>();
  int rootState = 0;
  if (!ReadGlobalParameters(*settings, parameters, menuFolder, templateFlag, rootState)) return false;
  ApplyAdvancedFlagRule(*settings);
  // The appender is told whether this is a tab menu, so the global record has to be read before
  // the first node is added.
  NodeAppender appender(settings->type.Get() == kMenuTab);
  int nextPopup = 0;
  if (!ReadPopupParameters(root.get(), parameters, menuFolder, appender, nextPopup)) return false;
  root->selected = (rootState & 1) != 0;
  root->expanded = (rootState & 2) != 0;
  // Set last, because ReadGlobalParameters decides by the file's own version whether the
  // cross-frame settings count as created.
  settings->version = kProductVersion;
  out.settings = std::move(settings);
  out.root = std::move(root);
  return true;
}

// ---- the oldest layout ----

namespace {

// An empty field keeps the default of the settings object, which ToParamString then writes into
// the new record.
void IfNotEmpty(IntValue& value, const std::string& text) {
  if (!text.empty()) value.FromText(text);
}

// Decoration words of the oldest files; "oerline" is how they spelled overline.
void ReadOldDecoration(FontSettings& font, int state, const std::string& word) {
  // One word sets at most one flag and clears the others; "none" clears all three.
  font.underline[state].Set(EqualsNoCase(word, "underline"));
  font.overline[state].Set(EqualsNoCase(word, "oerline"));
  font.line_through[state].Set(EqualsNoCase(word, "line-through"));
}

// Takes the item's old fields and the old fields of its popup, which hold the arrow. Values the
// old record lacks keep the ItemSettings defaults and so reach the new record.
std::string UpgradeItem(const std::vector<std::string>& f, const std::vector<std::string>& popup) {
  ItemSettings it;
  it.a.text.FromJoinedText(f[1]);
  it.general.align_h.FromLegacy(f[2]);
  it.general.align_v.FromLegacy(f[3]);
  it.image.out.FromJoinedText(f[4]);
  it.image.over.FromJoinedText(f[5]);
  IfNotEmpty(it.image.width, f[6]);
  IfNotEmpty(it.image.height, f[7]);
  IfNotEmpty(it.image.border, f[8]);
  it.general.type.FromLegacy(f[10], f[50]);
  it.background.out_color.FromJoinedText(f[11]);
  it.background.out_transparent.FromLegacy(f[12]);
  it.background.over_color.FromJoinedText(f[13]);
  it.background.over_transparent.FromLegacy(f[14]);
  it.icon.out.FromJoinedText(f[19]);
  it.icon.over.FromJoinedText(f[20]);
  IfNotEmpty(it.icon.width, f[21]);
  IfNotEmpty(it.icon.height, f[22]);
  IfNotEmpty(it.icon.border, f[23]);
  it.general.tip_text.FromJoinedText(f[24]);
  it.a.href.FromJoinedText(f[25]);
  it.a.target.FromJoinedText(f[26]);
  for (int s = 0; s < 2; ++s) {
    // Each state has six fields in a row: 27 to 32 for out, 33 to 38 for over.
    const int base = s == 0 ? 27 : 33;
    FontSettings& font = it.font;
    font.face(s).FromJoinedText(f[base]);
    font.size(s).FromJoinedText(f[base + 1]);
    font.color(s).FromJoinedText(f[base + 2]);
    font.bold[s].Set(EqualsNoCase(f[base + 3], "bold") || EqualsNoCase(f[base + 3], "bolder"));
    font.italic[s].Set(!EqualsNoCase(f[base + 4], "normal"));
    ReadOldDecoration(font, s, f[base + 5]);
  }
  IfNotEmpty(it.border.width, f[39]);
  it.border.style.FromLegacy(f[40]);
  // The style must be set before the colours, whose conversion takes it as an argument. The four
  // colour fields are not neighbours in the old record, so their order in the calls matters.
  const int style = it.border.style.Get();
  it.border.out_color.FromJoinedText(f[42], f[45], f[41], f[46], style);
  it.border.over_color.FromJoinedText(f[44], f[47], f[43], f[48], style);
  it.border.out_synchronize.FromLegacy(f[49]);
  it.general.status.FromJoinedText(f[51]);
  it.general.status_default.FromLegacy(f[52]);
  it.background.out_image.FromJoinedText(f[53]);
  it.background.over_image.FromJoinedText(f[54]);
  it.background.out_tile.FromLegacy(f[55]);
  it.background.over_tile.FromLegacy(f[56]);
  it.border.over_synchronize.FromLegacy(f[57]);
  // The arrow came from the popup's record.
  it.arrow.out = PathValue();
  it.arrow.over = PathValue();
  // Unless the popup has "true" here, both arrow pictures stay cleared. With it the sizes are
  // taken for every item, but a picture only for an item with a submenu (field 0 not zero), and
  // over repeats out.
  if (EqualsNoCase(popup[20], "true")) {
    IfNotEmpty(it.arrow.width, popup[6]);
    IfNotEmpty(it.arrow.height, popup[7]);
    if (ReadDecimal(f[0]) != 0) it.arrow.out.FromJoinedText(popup[5]);
    it.arrow.over = it.arrow.out;
  }
  // The prefix fills fields 0 to 4: state 2 (expanded, not selected), kind 2 with a submenu or 1
  // without, two empty conditions and 0 for not invisible. The item's values then start at field
  // 5.
  return std::string("2;") + (ReadDecimal(f[0]) != 0 ? "2" : "1") + ";;;0;" + it.ToParamString();
}

std::string UpgradeSeparator(const std::vector<std::string>& f) {
  SeparatorSettings s;
  s.bg_color.FromJoinedText(f[11]);
  s.bg_transparent.FromLegacy(f[12]);
  // Not limited here; ReadSeparatorRecord applies the range 1 to 2048 when it reads the new
  // record.
  s.size = ReadInt(f[16]);
  s.line_img.out.FromJoinedText(f[15]);
  IfNotEmpty(s.line_img.width, f[17]);
  IfNotEmpty(s.line_img.height, f[18]);
  // Kind 0 in the second field makes the reader append a separator.
  return "0;0;;;0;" + s.ToParamString();
}

}  // namespace

// Rewrites the records under their own keys, so it must run only once on a map: a second run would
// read new records by the old positions. After false, some records may already be converted.
bool UpgradeParameters(LegacyMap& parameters) {
  std::string_view top = Record(parameters, "TopMenuBody");
  if (top.empty()) return false;
  {
    const std::vector<std::string> f = SplitFields(top, 15);
    GlobalSettings g;
    g.name.FromJoinedText(f[0]);
    g.type.FromLegacy(f[1]);
    g.coor_x.relative = true;
    g.coor_x.offset = ClampNumber(f[2], 2048, 0);
    g.coor_y.relative = true;
    g.coor_y.offset = ClampNumber(f[3], 2048, 0);
    g.align.FromLegacy(f[4]);
    g.click_show.FromLegacy(f[5]);
    g.version = ClampNumber(f[7], 0x7FFFFFFF, 300);
    IfNotEmpty(g.delay_hide, f[8]);
    // Both directions take the same two fields, as the old record has one show delay for them.
    g.delay_show_v.FromLegacy(f[9], f[10]);
    g.delay_show_h.FromLegacy(f[9], f[10]);
    g.image_path.FromJoinedText(f[11]);
    // The leading 2 is the root state, expanded but not selected. Being non-empty, it also lets
    // the reader keep the stored name.
    parameters["TopMenuBody"] = "2;" + g.ToParamString();
  }
  for (int n = 0;; ++n) {
    const std::string bodyKey = Key("MenuBody%d", n);
    std::string_view body = Record(parameters, bodyKey);
    // Popups are numbered without gaps from 0, so the first missing one ends the upgrade, which
    // succeeds if at least one was converted.
    if (body.empty()) return n > 0;
    // Split into copies before the record is overwritten below; the item loop still needs the old
    // fields for the arrows.
    const std::vector<std::string> f = SplitFields(body, 40);
    const long long count = ReadDecimal(f[0]);
    if (count < 1) return false;
    PopupSettings p;
    p.direction.FromLegacy(f[1]);
    IfNotEmpty(p.corner_x, f[2]);
    IfNotEmpty(p.corner_y, f[3]);
    p.display.FromLegacy(f[4]);
    IfNotEmpty(p.spacing, f[8]);
    IfNotEmpty(p.padding, f[9]);
    p.bg_color.FromJoinedText(f[10]);
    p.bg_transparent.FromLegacy(f[11]);
    p.bg_image.FromJoinedText(f[12]);
    p.bg_tile.FromLegacy(f[13]);
    IfNotEmpty(p.border_width, f[15]);
    p.border_style.FromLegacy(f[16]);
    // The border style is read just before because the colours depend on it. In the same way
    // effect_show comes before effect_hide, and shadow_size before shadow_type.
    p.border_color.FromJoinedText(f[14], f[22], f[23], f[24], p.border_style.Get());
    p.effect_speed.FromLegacy(f[19]);
    p.effect_show.FromLegacy(f[18]);
    IfNotEmpty(p.transparency, f[17]);
    p.border_synchronize.FromLegacy(f[21]);
    IfNotEmpty(p.shadow_size, f[25]);
    p.shadow_color.FromJoinedText(f[26]);
    p.effect_hide.FromLegacyOnOff(f[27], p.effect_show);
    p.shadow_type.FromLegacy(f[28], p.shadow_size.Get());
    // The item count stays in front as field 0, followed by the popup's values from field 1 on.
    parameters[bodyKey] = f[0] + ";" + p.ToParamString();

    for (long long m = 0; m < count; ++m) {
      if (m > 0x7FFFFFFF) return false;
      const std::string itemKey = Key("MenuItem%d_%d", n, static_cast<int>(m));
      std::string_view record = Record(parameters, itemKey);
      if (record.empty()) return false;
      const std::vector<std::string> r = SplitFields(record, 65);
      // The word in field 9 tells a separator from an item; the popup's old fields go along for
      // the item's arrow.
      parameters[itemKey] = EqualsNoCase(r[9], "sepline") ? UpgradeSeparator(r) : UpgradeItem(r, f);
    }
  }
}

}  // namespace ob
