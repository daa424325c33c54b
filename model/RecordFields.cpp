/*
 * Describes the settings of a menu as tables of rows, where a row ties the name and kind of one
 * setting to the member of a record that holds it. Plain members get their row from OB_FIELD;
 * settings that need their own logic use CustomField with functions for writing, reading, copying
 * and comparing. The constant row arrays are wrapped by MakeTable, together with a default record
 * of the same type, and handed out by the accessor functions at the end, which build their tables
 * on the first call. Row order matters where two settings form one value: the reader of the first
 * takes the text of the row right after it.
 */
#include "model/RecordFields.h"

#include "model/FontSettings.h"
#include "model/GlobalSettings.h"
#include "model/ImageSettings.h"
#include "model/ItemSettings.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include <array>

namespace ob {

// The order is clockwise from the top and is the same index that EdgeFields takes. It fits the
// ring of the decoration arrays, where corner c has slot 2c and edge E slot 2E+1: "dr_right" is
// edge 1 with slot 3, between the right top corner (2) and the right bottom corner (4).
const char* const kEdgeElementNames[4] = {"dr_top", "dr_right", "dr_bottom", "dr_left"};

namespace {

// One default-constructed record per type, built on the first call and alive until the program
// ends, so references to it can be kept. The popup, edge and column tables are all tables of
// PopupSettings and therefore share a single default record.
template <class R>
const R& DefaultsOf() {
  static const R record;
  return record;
}

// The defaults go in as a function pointer, so making a table does not by itself construct the
// default record. The span owns no rows; the arrays passed in this file are namespace-scope
// constants that stay alive with the tables. A row array that outgrows kMaxRows stops the build
// instead of failing at run time.
template <class R, std::size_t N>
FieldTable<R> MakeTable(const std::array<FieldRow<R>, N>& rows) {
  static_assert(N <= FieldTable<R>::kMaxRows);
  return FieldTable<R>(std::span<const FieldRow<R>>(rows), &DefaultsOf<R>);
}

// ---- global section ----

using G = GlobalSettings;

// Width and its unit change together, and only when the file has both and a width.
void ReadMenuWidth(G& g, FieldTexts t, int row, const FieldReadContext&) {
  // row + 1 is the "width_unit" row, which must stay directly below "width" in kGlobalRows; a row
  // put between them would have its text taken as the unit. A width that is present but empty
  // passes this test and is then ignored by FromXml, unit included.
  if (t[row] && t[row + 1]) g.width.FromXml(*t[row], *t[row + 1]);
}

// The member pointer is a template argument, so coor_x and coor_y each get an ordinary function
// whose address fits in a row. If either text of the pair is missing, the position keeps both its
// offset and its scroll flag.
template <PositionOffsetValue G::*Member>
void ReadPosition(G& g, FieldTexts t, int row, const FieldReadContext&) {
  // The arguments are swapped on purpose: the offset is this row and the scroll flag the next one,
  // while FromPair takes the flag first.
  if (t[row] && t[row + 1]) (g.*Member).FromPair(*t[row + 1], *t[row]);
}

// Used by both rows of a position, so a difference in one part marks both as different: offset 10
// relative to the scroll and offset 10 not relative to it are unequal for "coor_x" as well as for
// "coor_x_scroll".
template <PositionOffsetValue G::*Member>
bool PositionEqual(const G& a, const G& b) {
  return (a.*Member).relative == (b.*Member).relative && (a.*Member).offset == (b.*Member).offset;
}

// Copies the whole pair whichever of the two rows asks for it. Copying only "coor_x" therefore
// also brings over the scroll flag.
template <PositionOffsetValue G::*Member>
void PositionCopy(G& to, const G& from) {
  to.*Member = from.*Member;
}

// Copies number and unit together, for either of the two rows. The assignment of IntValue takes
// over only the current number, so the target keeps its own ranges.
void MenuWidthCopy(G& to, const G& from) { to.width = from.width; }
// The unit counts as part of the width: 100 per cent and 100 pixels are different values, and then
// both rows report a difference.
bool MenuWidthEqual(const G& a, const G& b) {
  return a.width.width.Get() == b.width.width.Get() && a.width.unit.Get() == b.width.unit.Get();
}

// A site root is kept without the backslashes older designers left at its end.
void ReadSiteRoot(G& g, FieldTexts t, int row, const FieldReadContext&) {
  // A missing setting keeps the current root, while a present but empty one goes on and is stored
  // as empty.
  if (!t[row]) return;
  std::string_view text = *t[row];
  while (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  // The trimming works on the text as it stands in the file, before FromText sees it. A text
  // ending in two backslashes loses both, one made only of backslashes becomes empty, and forward
  // slashes at the end stay.
  g.site_root.FromText(text);
}

// The rows for "width", "coor_x" and "coor_y" must each be followed at once by their kFieldPartner
// row. A partner has no reader of its own, because the row above reads both texts, but it still
// writes, copies and compares. "top_state" has none of the four functions, so code that calls a
// row's functions has to pass it by. The array size is written out and must grow with an added
// row, or the build fails.
const std::array<FieldRow<G>, 54> kGlobalRows = {
    OB_FIELD(G, preview_bg_color, "preview_bg_color", Color),
    CustomField<G>(
        "top_state", FieldKind::State, kFieldOutside, nullptr, nullptr, nullptr, nullptr),
    OB_FIELD(G, publish_file, "publish_file", Path),
    OB_FIELD(G, js_path_name, "js_path_name", Text, kFieldEncoded),
    OB_FIELD(G, fast_js_enable, "fast_js_enable", Switch),
    OB_FIELD(G, fast_js_type, "fast_js_type", Keyword),
    OB_FIELD(G, fast_js_path, "fast_js_path", Path),
    OB_FIELD(G, fast_js_img_path, "fast_js_img_path", Path, kFieldImages),
    OB_FIELD(G, fast_js_script_path, "fast_js_script_path", Path, kFieldScripts),
    OB_FIELD(G, click_show, "click_show", Flags),
    OB_FIELD(G, right_to_left, "right_to_left", Flags),
    OB_FIELD(G, hide_sub, "hide_sub", Switch),
    OB_FIELD(G, delay_hide, "delay_hide", Number),
    OB_FIELD(G, delay_show_v, "delay_show_v", Number),
    OB_FIELD(G, delay_show_h, "delay_show_h", Number),
    OB_FIELD(G, ie_encode, "ie_encode", Text),
    OB_FIELD(G, tab_menu_select_method, "tab_menu_select_method", Keyword),
    OB_FIELD(G, tab_menu_popup_height, "tab_menu_popup_height", Number),
    OB_FIELD(G, name, "name", Text),
    OB_FIELD(G, type, "type", Keyword),
    OB_FIELD(G, align, "align", Keyword),
    OB_FIELD(G, stretch_width, "stretch_width", Switch),
    CustomField<G>(
        "width", FieldKind::Number, 0, [](const G& g) { return g.width.width.ToText(); }, &ReadMenuWidth,
        &MenuWidthCopy, &MenuWidthEqual),
    CustomField<G>(
        "width_unit", FieldKind::Keyword, kFieldPartner, [](const G& g) { return g.width.unit.ToText(); }, nullptr,
        &MenuWidthCopy, &MenuWidthEqual),
    CustomField<G>(
        "coor_x", FieldKind::Number, 0, [](const G& g) { return g.coor_x.OffsetToText(); },
        &ReadPosition<&G::coor_x>, &PositionCopy<&G::coor_x>, &PositionEqual<&G::coor_x>),
    CustomField<G>(
        "coor_x_scroll", FieldKind::Switch, kFieldPartner, [](const G& g) { return g.coor_x.RelativeToText(); },
        nullptr, &PositionCopy<&G::coor_x>, &PositionEqual<&G::coor_x>),
    CustomField<G>(
        "coor_y", FieldKind::Number, 0, [](const G& g) { return g.coor_y.OffsetToText(); },
        &ReadPosition<&G::coor_y>, &PositionCopy<&G::coor_y>, &PositionEqual<&G::coor_y>),
    CustomField<G>(
        "coor_y_scroll", FieldKind::Switch, kFieldPartner, [](const G& g) { return g.coor_y.RelativeToText(); },
        nullptr, &PositionCopy<&G::coor_y>, &PositionEqual<&G::coor_y>),
    OB_FIELD(G, cursor_nolink, "cursor_nolink", Path, kFieldImages),
    OB_FIELD(G, cursor_link, "cursor_link", Path, kFieldImages),
    OB_FIELD(G, script_path, "script_path", Link),
    OB_FIELD(G, image_path, "image_path", Link),
    CustomField<G>(
        "site_root", FieldKind::Link, 0, [](const G& g) { return g.site_root.ToText(); }, &ReadSiteRoot,
        [](G& to, const G& from) { to.site_root = from.site_root; },
        [](const G& a, const G& b) { return a.site_root.Value() == b.site_root.Value(); }),
    OB_FIELD(G, advanced, "advanced", Switch),
    OB_FIELD(G, link_prefix, "link_prefix", Link),
    OB_FIELD(G, highlight, "highlight", Word),
    OB_FIELD(G, highlight.level, "highlight_level", Number),
    OB_FIELD(G, tab_highlight, "tab_highlight", Word),
    OB_FIELD(G, tab_highlight.level, "tab_highlight_level", Number),
    OB_FIELD(G, tab_spacing, "tab_spacing", Number),
    OB_FIELD(G, tab_padding, "tab_padding", Number),
    OB_FIELD(G, tab_transparency, "tab_transparency", Number),
    OB_FIELD(G, tab_border_style, "tab_border_style", Keyword),
    OB_FIELD(G, tab_border_width, "tab_border_width", Number),
    OB_FIELD(G, tab_border_color, "tab_border_color", BorderColor),
    OB_FIELD(G, tab_border_synchronize, "tab_border_synchronize", Switch),
    OB_FIELD(G, tab_bg_color, "tab_bg_color", Color),
    OB_FIELD(G, tab_bg_transparent, "tab_bg_transparent", Switch),
    OB_FIELD(G, tab_bg_image, "tab_bg_image", Path, kFieldImages),
    OB_FIELD(G, tab_bg_tile, "tab_bg_tile", Keyword),
    OB_FIELD(G, encode, "encode", Switch),
    OB_FIELD(G, hide_select, "hide_select", Switch),
    OB_FIELD(G, hide_object, "hide_object", Switch),
    OB_FIELD(G, hide_iframe, "hide_iframe", Switch),
};

// ---- scrolling and cross-frame ----

using S = ScrollSettings;

// Despite their names, the "_enable" and "_disable" settings of the arrows are image paths and not
// switches: they fill the out and over members of arrow_lu and arrow_rd. The quoted name is what
// links a row to a file, so the member can be renamed freely, but the string cannot without losing
// the setting in existing files.
const std::array<FieldRow<S>, 27> kScrollRows = {
    OB_FIELD(S, enable_scroll, "enable_scroll", Switch),
    OB_FIELD(S, enable_custom, "enable_custom", Flags),
    OB_FIELD(S, custom_size, "custom_size", Number),
    OB_FIELD(S, bg_out_color, "bg_out_color", Color),
    OB_FIELD(S, bg_out_transparent, "bg_out_transparent", Switch),
    OB_FIELD(S, bg_out_image, "bg_out_image", Path),
    OB_FIELD(S, bg_out_tile, "bg_out_tile", Keyword),
    OB_FIELD(S, bg_over_color, "bg_over_color", Color),
    OB_FIELD(S, bg_over_transparent, "bg_over_transparent", Switch),
    OB_FIELD(S, bg_over_image, "bg_over_image", Path),
    OB_FIELD(S, bg_over_tile, "bg_over_tile", Keyword),
    OB_FIELD(S, border_style, "border_style", Keyword),
    OB_FIELD(S, border_width, "border_width", Number),
    OB_FIELD(S, border_out_color, "border_out_color", BorderColor),
    OB_FIELD(S, border_out_synchronize, "border_out_synchronize", Switch),
    OB_FIELD(S, border_over_color, "border_over_color", BorderColor),
    OB_FIELD(S, border_over_synchronize, "border_over_synchronize", Switch),
    OB_FIELD(S, arrow_lu.out, "arrow_lu_enable", Path),
    OB_FIELD(S, arrow_lu.over, "arrow_lu_disable", Path),
    OB_FIELD(S, arrow_lu.width, "arrow_lu_width", Number),
    OB_FIELD(S, arrow_lu.height, "arrow_lu_height", Number),
    OB_FIELD(S, arrow_lu.border, "arrow_lu_border", Number),
    OB_FIELD(S, arrow_rd.out, "arrow_rd_enable", Path),
    OB_FIELD(S, arrow_rd.over, "arrow_rd_disable", Path),
    OB_FIELD(S, arrow_rd.width, "arrow_rd_width", Number),
    OB_FIELD(S, arrow_rd.height, "arrow_rd_height", Number),
    OB_FIELD(S, arrow_rd.border, "arrow_rd_border", Number),
};

using C = CrossFrameSettings;

// The three switches here carry kFieldExactlyOne, which no Switch row of the other tables does,
// and the two frame names carry kFieldEscaped. A new row needs a deliberate choice of flag and
// should not simply copy its neighbour.
const std::array<FieldRow<C>, 8> kCrossFrameRows = {
    OB_FIELD(C, created, "created", Switch, kFieldExactlyOne),
    OB_FIELD(C, direction, "direction", Keyword),
    OB_FIELD(C, coor_x, "coor_x", Number),
    OB_FIELD(C, coor_y, "coor_y", Number),
    OB_FIELD(C, iframe, "iframe", Switch, kFieldExactlyOne),
    OB_FIELD(C, navigate_frame, "navigate_frame", Text, kFieldEscaped),
    OB_FIELD(C, content_frame, "content_frame", Text, kFieldEscaped),
    OB_FIELD(C, show_in_navigation, "show_in_navigation", Switch, kFieldExactlyOne),
};

// ---- popups ----

using P = PopupSettings;

// The seven rows of corner c (position 2c) in the setting element.
#define OB_CORNER_ROWS(c, base)                                                     \
  OB_FIELD(P, decorationImage[2 * c], base, Path),                                 \
      OB_FIELD(P, decorationImage[2 * c].library, base "_lib", Library),           \
      OB_FIELD(P, cornerSizes[c], base "_corner_width", Number),                   \
      OB_FIELD(P, cornerSizes[4 + c], base "_corner_height", Number),              \
      OB_FIELD(P, decorationColor[2 * c], base "_color", Color),                   \
      OB_FIELD(P, decorationBlend[2 * c], base "_blend", Number),                  \
      OB_FIELD(P, decorationLight[2 * c], base "_light", Number)

// There are 22 plain rows and 4 corners of 7 rows, which makes 50. For corner 2,
// "dr_right_bottom", the image, colour, blend and light are in slot 4 of the decoration arrays,
// the width in cornerSizes[2] and the height in cornerSizes[6]. The base name must be a string
// literal, since the macro builds the longer names by joining literals.
const std::array<FieldRow<P>, 50> kPopupRows = {
    OB_FIELD(P, display, "display", Keyword),
    OB_FIELD(P, spacing, "spacing", Number),
    OB_FIELD(P, padding, "padding", Number),
    OB_FIELD(P, transparency, "transparency", Number),
    OB_FIELD(P, direction, "direction", Keyword),
    OB_FIELD(P, corner_x, "corner_x", Number),
    OB_FIELD(P, corner_y, "corner_y", Number),
    OB_FIELD(P, bg_color, "bg_color", Color),
    OB_FIELD(P, bg_transparent, "bg_transparent", Switch),
    OB_FIELD(P, bg_image, "bg_image", Path),
    OB_FIELD(P, bg_tile, "bg_tile", Keyword),
    OB_FIELD(P, border_style, "border_style", Keyword),
    OB_FIELD(P, border_width, "border_width", Number),
    OB_FIELD(P, border_color, "border_color", BorderColor),
    OB_FIELD(P, border_synchronize, "border_synchronize", Switch),
    OB_FIELD(P, shadow_type, "shadow_type", Keyword),
    OB_FIELD(P, shadow_size, "shadow_size", Number),
    OB_FIELD(P, shadow_color, "shadow_color", Color),
    OB_FIELD(P, effect_show, "effect_show", Keyword),
    OB_FIELD(P, effect_hide, "effect_hide", Keyword),
    OB_FIELD(P, effect_speed, "effect_speed", Number),
    OB_FIELD(P, enable_decoration, "enable_decoration", Switch),
    OB_CORNER_ROWS(0, "dr_left_top"),
    OB_CORNER_ROWS(1, "dr_right_top"),
    OB_CORNER_ROWS(2, "dr_right_bottom"),
    OB_CORNER_ROWS(3, "dr_left_bottom"),
};

#undef OB_CORNER_ROWS

// An edge is spread over two places: its own edges[E] and slot 2E+1 of the decoration arrays that
// the corners use too. Edge 2 has edges[2] and slot 5. Edges take the odd slots 1, 3, 5 and 7 and
// corners the even ones, so the rows of the two never touch the same slot.
template <int E>
constexpr std::array<FieldRow<P>, 11> EdgeRows() {
  return {
      OB_FIELD(P, edges[E].img_path, "img_path", Path),
      OB_FIELD(P, edges[E].img_height, "img_height", Number),
      OB_FIELD(P, edges[E].img_width, "img_width", Number),
      OB_FIELD(P, decorationImage[2 * E + 1], "bg_img", Path),
      OB_FIELD(P, decorationImage[2 * E + 1].library, "bg_img_lib", Library),
      OB_FIELD(P, decorationColor[2 * E + 1], "bg_img_color", Color),
      OB_FIELD(P, decorationBlend[2 * E + 1], "bg_img_blend", Number),
      OB_FIELD(P, decorationLight[2 * E + 1], "bg_img_light", Number),
      OB_FIELD(P, edges[E].bg_color, "bg_color", Color),
      OB_FIELD(P, edges[E].bg_transparent, "bg_transparent", Switch),
      OB_FIELD(P, edges[E].bg_tile, "bg_tile", Keyword),
  };
}

// The four arrays use the same eleven names for different members, and "bg_color",
// "bg_transparent" and "bg_tile" also occur in kPopupRows. A name is unique only within its table,
// so these rows cannot be merged into one.
const std::array<FieldRow<P>, 11> kEdgeRows[4] = {EdgeRows<0>(), EdgeRows<1>(), EdgeRows<2>(), EdgeRows<3>()};

// These members belong to PopupSettings but are absent from kPopupRows. Copying or comparing
// popups with the main table alone leaves the column settings out.
const std::array<FieldRow<P>, 7> kColumnRows = {
    OB_FIELD(P, mc_enable, "mc_enable", Switch),
    OB_FIELD(P, mc_number, "mc_number", Number),
    OB_FIELD(P, sepa_color, "sepa_color", Color),
    OB_FIELD(P, sepa_transparent, "sepa_transparent", Switch),
    OB_FIELD(P, sepa_thickness, "sepa_thickness", Number),
    OB_FIELD(P, sepa_img, "sepa_img", Path),
    OB_FIELD(P, sepa_img_tile, "sepa_img_tile", Keyword),
};

// ---- separators, items, fonts, image blocks ----

using SP = SeparatorSettings;

// Of line_img only the out image, the width and the height have rows, so a change to another part
// of it is not seen through this table.
const std::array<FieldRow<SP>, 6> kSeparatorRows = {
    OB_FIELD(SP, size, "size", Number),
    OB_FIELD(SP, bg_color, "bg_color", Color),
    OB_FIELD(SP, bg_transparent, "bg_transparent", Switch),
    OB_FIELD(SP, line_img.out, "line_img", Path),
    OB_FIELD(SP, line_img.width, "line_img_width", Number),
    OB_FIELD(SP, line_img.height, "line_img_height", Number),
};

using I = ItemSettings;

// The three item tables all describe ItemSettings, but each reaches into a different part of it:
// general, background or border. They have to stay apart because names repeat, such as "width"
// here and in the border table.
const std::array<FieldRow<I>, 8> kItemGeneralRows = {
    OB_FIELD(I, general.width, "width", Number, kFieldRaw),
    OB_FIELD(I, general.height, "height", Number, kFieldRaw),
    OB_FIELD(I, general.type, "type", Keyword),
    OB_FIELD(I, general.align_h, "align_h", Keyword),
    OB_FIELD(I, general.align_v, "align_v", Keyword),
    OB_FIELD(I, general.tip_text, "tip_text", Text),
    OB_FIELD(I, general.status, "status", Text),
    OB_FIELD(I, general.status_default, "status_default", Switch),
};

// "out_color" and "over_color" are of kind Color here and BorderColor in kItemBorderRows, so a row
// must be looked up in the table of its own part. The spelling of the "_max_with" names is part of
// the file format and has to stay as it is.
const std::array<FieldRow<I>, 15> kItemBackgroundRows = {
    OB_FIELD(I, background.out_color, "out_color", Color),
    OB_FIELD(I, background.out_transparent, "out_transparent", Switch),
    OB_FIELD(I, background.out_image, "out_image", Path),
    OB_FIELD(I, background.out_image_left, "out_image_left", Path),
    OB_FIELD(I, background.out_image_right, "out_image_right", Path),
    OB_FIELD(I, background.out_tile, "out_tile", Keyword),
    OB_FIELD(I, background.over_color, "over_color", Color),
    OB_FIELD(I, background.over_transparent, "over_transparent", Switch),
    OB_FIELD(I, background.over_image, "over_image", Path),
    OB_FIELD(I, background.over_image_left, "over_image_left", Path),
    OB_FIELD(I, background.over_image_right, "over_image_right", Path),
    OB_FIELD(I, background.left_image_max_with, "left_image_max_with", Number, kFieldRaw),
    OB_FIELD(I, background.right_image_max_with, "right_image_max_with", Number, kFieldRaw),
    OB_FIELD(I, background.image_max_height, "image_max_height", Number, kFieldRaw),
    OB_FIELD(I, background.over_tile, "over_tile", Keyword),
};

// With the background and general tables this completes the item rows; a border colour and its
// synchronize switch are separate rows and can be read or copied one without the other.
const std::array<FieldRow<I>, 6> kItemBorderRows = {
    OB_FIELD(I, border.style, "style", Keyword),
    OB_FIELD(I, border.width, "width", Number),
    OB_FIELD(I, border.out_color, "out_color", BorderColor),
    OB_FIELD(I, border.out_synchronize, "out_synchronize", Switch),
    OB_FIELD(I, border.over_color, "over_color", BorderColor),
    OB_FIELD(I, border.over_synchronize, "over_synchronize", Switch),
};

using F = FontSettings;

// A size and its unit are read together; the one a file lacks keeps its value.
template <int State>
void ReadFontSize(F& f, FieldTexts t, int row, const FieldReadContext&) {
  // With neither text present the size is not touched at all, not even rewritten with its own
  // values.
  if (!t[row] && !t[row + 1]) return;
  FontSizeValue& size = f.size(State);
  // FromText wants both parts, so a missing one is filled in with the current value in text form.
  // If the size is 12 and the file holds only a size of 14, the call gets "14" and the present
  // unit. Both strings are copies made before the call, so changing the size cannot disturb them.
  const std::string sizeText = t[row] ? std::string(*t[row]) : size.ToText();
  const std::string unitText = t[row + 1] ? std::string(*t[row + 1]) : size.UnitToText();
  size.FromText(sizeText, unitText);
}

template <int State>
void ReadFontStyle(F& f, FieldTexts t, int row, const FieldReadContext&) {
  if (!t[row]) return;
  // DecorationFromXml takes a pointer to a std::string, so the text is copied into a local one
  // that lives through the call.
  const std::string text(*t[row]);
  f.DecorationFromXml(&text, State);
}

// One decoration setting stands for five separate flags, so all five are copied, and only for this
// state. The row's comparison goes through DecorationToXml instead, so a further style flag would
// have to be added both here and in that text.
template <int State>
void CopyFontStyle(F& to, const F& from) {
  to.bold[State] = from.bold[State];
  to.italic[State] = from.italic[State];
  to.underline[State] = from.underline[State];
  to.line_through[State] = from.line_through[State];
  to.overline[State] = from.overline[State];
}

// State is a template argument because the lambdas capture nothing and so could not use a function
// parameter; the names are only stored and can be ordinary parameters. The unit must stay right
// after the size, as ReadFontSize looks at row + 1. Copying either of these two rows copies size
// and unit together.
template <int State>
constexpr std::array<FieldRow<F>, 5> FontRows(const char* face, const char* color, const char* size, const char* unit,
                                              const char* decoration) {
  return {
      Field<F, [](F& f) -> auto& { return f.face(State); }>(face, FieldKind::Text),
      Field<F, [](F& f) -> auto& { return f.color(State); }>(color, FieldKind::Color),
      CustomField<F>(
          size, FieldKind::FontSize, 0, [](const F& f) { return f.size(State).ToText(); }, &ReadFontSize<State>,
          [](F& to, const F& from) { to.size(State) = from.size(State); },
          [](const F& a, const F& b) { return a.size(State) == b.size(State); }),
      CustomField<F>(
          unit, FieldKind::FontUnit, kFieldPartner, [](const F& f) { return f.size(State).UnitToText(); }, nullptr,
          [](F& to, const F& from) { to.size(State) = from.size(State); },
          [](const F& a, const F& b) { return a.size(State) == b.size(State); }),
      CustomField<F>(
          decoration, FieldKind::FontStyle, 0, [](const F& f) { return f.DecorationToXml(State); },
          &ReadFontStyle<State>, &CopyFontStyle<State>,
          [](const F& a, const F& b) { return a.DecorationToXml(State) == b.DecorationToXml(State); }),
  };
}

// Keeps the order inside each group, so a unit still follows its size: sizes land at 2 and 7,
// units at 3 and 8. The readers get their row index at the call, which is why the same code works
// in both halves.
constexpr std::array<FieldRow<F>, 10> JoinFontRows(const std::array<FieldRow<F>, 5>& out,
                                                   const std::array<FieldRow<F>, 5>& over) {
  return {out[0], out[1], out[2], out[3], out[4], over[0], over[1], over[2], over[3], over[4]};
}

// State 0 goes with the "out_" names and state 1 with the "over_" names. The compiler cannot check
// this pairing, and exchanging the numbers would load each state's font into the other.
const std::array<FieldRow<F>, 10> kFontRows =
    JoinFontRows(FontRows<0>("out_face", "out_color", "out_size", "out_size_unit", "out_decoration"),
                 FontRows<1>("over_face", "over_color", "over_size", "over_size_unit", "over_decoration"));

using IM = ImageSettings;

// The names have no prefix because the table covers an image record of its own. The arrows in
// kScrollRows list the same five members under prefixed names inside the scrolling table.
const std::array<FieldRow<IM>, 5> kImageRows = {
    OB_FIELD(IM, out, "out", Path),
    OB_FIELD(IM, over, "over", Path),
    OB_FIELD(IM, width, "width", Number),
    OB_FIELD(IM, height, "height", Number),
    OB_FIELD(IM, border, "border", Number),
};

}  // namespace

// The table is built on the first call, which the language makes safe even when threads race for
// it, and the reference stays valid until the program shuts down. The other accessors work the
// same way.
const FieldTable<GlobalSettings>& GlobalFields() {
  static const FieldTable<GlobalSettings> table = MakeTable(kGlobalRows);
  return table;
}

const FieldTable<ScrollSettings>& ScrollFields() {
  static const FieldTable<ScrollSettings> table = MakeTable(kScrollRows);
  return table;
}

const FieldTable<CrossFrameSettings>& CrossFrameFields() {
  static const FieldTable<CrossFrameSettings> table = MakeTable(kCrossFrameRows);
  return table;
}

// Holds the main settings and the corners only; the edges and the columns of the same record come
// from EdgeFields and ColumnFields.
const FieldTable<PopupSettings>& PopupFields() {
  static const FieldTable<PopupSettings> table = MakeTable(kPopupRows);
  return table;
}

// All four tables are built on the first call, whichever edge is asked for. The mask keeps the
// index inside the array by wrapping it: 4 gives the top edge again and -1 gives 3, the left one.
const FieldTable<PopupSettings>& EdgeFields(int edge) {
  static const FieldTable<PopupSettings> tables[4] = {MakeTable(kEdgeRows[0]), MakeTable(kEdgeRows[1]),
                                                      MakeTable(kEdgeRows[2]), MakeTable(kEdgeRows[3])};
  return tables[edge & 3];
}

const FieldTable<PopupSettings>& ColumnFields() {
  static const FieldTable<PopupSettings> table = MakeTable(kColumnRows);
  return table;
}

const FieldTable<SeparatorSettings>& SeparatorFields() {
  static const FieldTable<SeparatorSettings> table = MakeTable(kSeparatorRows);
  return table;
}

const FieldTable<ItemSettings>& ItemGeneralFields() {
  static const FieldTable<ItemSettings> table = MakeTable(kItemGeneralRows);
  return table;
}

const FieldTable<ItemSettings>& ItemBackgroundFields() {
  static const FieldTable<ItemSettings> table = MakeTable(kItemBackgroundRows);
  return table;
}

const FieldTable<ItemSettings>& ItemBorderFields() {
  static const FieldTable<ItemSettings> table = MakeTable(kItemBorderRows);
  return table;
}

// Both states are in this one table, so handling only the normal or only the hover font means
// picking rows by name or position.
const FieldTable<FontSettings>& FontFields() {
  static const FieldTable<FontSettings> table = MakeTable(kFontRows);
  return table;
}

const FieldTable<ImageSettings>& ImageFields() {
  static const FieldTable<ImageSettings> table = MakeTable(kImageRows);
  return table;
}

}  // namespace ob
