/*
 * Lists, for the controls of the settings pages, where a value belongs in the saved file and which
 * argument of which script call carries it in the published page. The rows are built by macros
 * that fill in the fields a kind of control has in common, and the macros are undefined again
 * behind the table. FindExpectation picks a single row by dialog number and control name, while
 * Expectations hands out the whole table for a walk through it. The table is constant and lives as
 * long as the program, so the pointers from both stay valid.
 */
#include "tests/settings/PageExpectations.h"

#include "resources/ControlIds.h"

#include <iterator>

namespace ob::test {

namespace {

using F = FileForm;
using S = ScriptCall;

// A value written as it stands, in the file and in the argument.
#define OB_TEXT(dialog, control, element, attribute, call, position) \
  { dialog, control, element, attribute, F::kText, 0, S::call, position, false }
// The same, where the typed text shows in the argument (texts, colours, paths).
#define OB_SHOWN(dialog, control, element, attribute, call, position) \
  { dialog, control, element, attribute, F::kText, 0, S::call, position, true }
// For a switch that owns one bit of a number shared with other switches. The bit is a position
// counted from 0, not a mask: of the two popup tile switches, horizontal is bit 0 and vertical bit
// 1, so both together make bg_tile 3. Such rows repeat the same attribute and the same argument
// and differ only in control and bit. The call is given as a bare name, because the macro puts S::
// in front of it.
#define OB_BIT(dialog, control, element, attribute, bit, call, position) \
  { dialog, control, element, attribute, F::kBit, bit, S::call, position, false }

// The three picture blocks of an item share their attributes; their arguments differ.
#define OB_PICTURE_BLOCK(dialog, block, first)                                \
  OB_SHOWN(dialog, ctl::kImagePathOut, block, "out", kItem, first),           \
      OB_SHOWN(dialog, ctl::kImagePathOver, block, "over", kItem, first + 1), \
      OB_TEXT(dialog, ctl::kImageWidth, block, "width", kItem, first + 2),    \
      OB_TEXT(dialog, ctl::kImageHeight, block, "height", kItem, first + 3),  \
      OB_TEXT(dialog, ctl::kImageBorder, block, "border", kItem, first + 4)

// Makes the nine rows of one mouse state on the font page. The state must be a string literal: it
// is joined with the endings while compiling, so "out" and "_face" become "out_face". Face, size,
// unit, bold and italic all end up in fontArg, the colour in colourArg, and underline, strike and
// overline in decorationArg. So the five style bits share one attribute in the file but are split
// over two arguments: for "out", bits 0 and 1 go to 37 and bits 2 to 4 to 39.
#define OB_FONT_STATE(state, face, size, unit, colour, bold, italic, underline, strike, overline, colourArg, fontArg, \
                      decorationArg)                                                                                  \
  OB_SHOWN(4142, face, "font", state "_face", kItem, fontArg),                                                        \
      OB_TEXT(4142, size, "font", state "_size", kItem, fontArg),                                                     \
      OB_TEXT(4142, unit, "font", state "_size_unit", kItem, fontArg),                                                \
      OB_SHOWN(4142, colour, "font", state "_color", kItem, colourArg),                                               \
      OB_BIT(4142, bold, "font", state "_decoration", 0, kItem, fontArg),                                             \
      OB_BIT(4142, italic, "font", state "_decoration", 1, kItem, fontArg),                                           \
      OB_BIT(4142, underline, "font", state "_decoration", 2, kItem, decorationArg),                                  \
      OB_BIT(4142, strike, "font", state "_decoration", 3, kItem, decorationArg),                                     \
      OB_BIT(4142, overline, "font", state "_decoration", 4, kItem, decorationArg)

// Dialog and control together are the key, and no dialog names a control twice. A null attribute
// means that the element itself holds the value: "li/a" alone is the item's text, with "href" its
// link. Each button of a radio group has its own row with the same target. Controls may also share
// an argument, as stretch, width and width unit do with kMenu 16. kWholeCall marks a switch that
// decides on a call or a part of it and not on one argument; with kNone the value reaches no
// argument and the position 0 has no meaning.
const Expectation kTable[] = {
    // Menu Item - General
    OB_TEXT(4141, ctl::kItemGeneralTypeText, "general", "type", kItem, 0),
    OB_TEXT(4141, ctl::kItemGeneralTypeHtml, "general", "type", kItem, 0),
    OB_TEXT(4141, ctl::kItemGeneralTypeImage, "general", "type", kItem, 0),
    OB_SHOWN(4141, ctl::kItemGeneralText, "li/a", nullptr, kItem, 1),
    OB_TEXT(4141, ctl::kItemGeneralAlignLeft, "general", "align_h", kItem, 21),
    OB_TEXT(4141, ctl::kItemGeneralAlignCenter, "general", "align_h", kItem, 21),
    OB_TEXT(4141, ctl::kItemGeneralAlignRight, "general", "align_h", kItem, 21),
    OB_TEXT(4141, ctl::kItemGeneralAlignTop, "general", "align_v", kItem, 22),
    OB_TEXT(4141, ctl::kItemGeneralAlignMiddle, "general", "align_v", kItem, 22),
    OB_TEXT(4141, ctl::kItemGeneralAlignBottom, "general", "align_v", kItem, 22),
    OB_TEXT(4141, ctl::kItemGeneralWidth, "general", "width", kItemSize, 0),
    OB_TEXT(4141, ctl::kItemGeneralHeight, "general", "height", kItemSize, 1),
    OB_SHOWN(4141, ctl::kItemGeneralLink, "li/a", "href", kItem, 7),
    OB_SHOWN(4141, ctl::kItemGeneralTarget, "li/a", "target", kItem, 8),
    OB_SHOWN(4141, ctl::kItemGeneralTipText, "general", "tip_text", kItem, 10),
    OB_SHOWN(4141, ctl::kItemGeneralStatus, "general", "status", kItem, 9),
    OB_TEXT(4141, ctl::kItemGeneralStatusDefault, "general", "status_default", kItem, 9),

    // Menu Item - Font: the colour, the font (face, size, weight, slant) and the lines, per state
    OB_FONT_STATE("out", ctl::kFontFaceOut, ctl::kFontSizeOut, ctl::kFontUnitOut, ctl::kFontColorOut, ctl::kFontBoldOut,
                  ctl::kFontItalicOut, ctl::kFontUnderlineOut, ctl::kFontStrikeOut, ctl::kFontOverlineOut, 35, 37, 39),
    OB_FONT_STATE("over", ctl::kFontFaceOver, ctl::kFontSizeOver, ctl::kFontUnitOver, ctl::kFontColorOver,
                  ctl::kFontBoldOver, ctl::kFontItalicOver, ctl::kFontUnderlineOver, ctl::kFontStrikeOver,
                  ctl::kFontOverlineOver, 36, 38, 40),

    // Menu Item - Image, Menu Item - Icon, Popup Menu - Arrow
    OB_PICTURE_BLOCK(4143, "image", 2),
    OB_PICTURE_BLOCK(4165, "icon", 11),
    OB_PICTURE_BLOCK(4166, "arrow", 16),

    // Menu Item - Background
    OB_SHOWN(4145, ctl::kItemBackgroundColorOut, "background", "out_color", kItem, 23),
    OB_TEXT(4145, ctl::kItemBackgroundTransparentOut, "background", "out_transparent", kItem, 24),
    OB_SHOWN(4145, ctl::kItemBackgroundColorOver, "background", "over_color", kItem, 25),
    OB_TEXT(4145, ctl::kItemBackgroundTransparentOver, "background", "over_transparent", kItem, 26),

    // Menu Item - Border
    OB_TEXT(4146, ctl::kBorderStyle, "border", "style", kItem, 31),
    OB_TEXT(4146, ctl::kBorderWidth, "border", "width", kItem, 32),
    OB_SHOWN(4146, ctl::kBorderColorOut, "border", "out_color", kItem, 33),
    OB_TEXT(4146, ctl::kBorderSynchronizeOut, "border", "out_synchronize", kNone, 0),
    OB_SHOWN(4146, ctl::kBorderColorOver, "border", "over_color", kItem, 34),
    OB_TEXT(4146, ctl::kBorderSynchronizeOver, "border", "over_synchronize", kNone, 0),

    // Popup Menu - General
    OB_TEXT(4168, ctl::kPopupGeneralDisplay, "display", nullptr, kPopup, 0),
    OB_TEXT(4168, ctl::kPopupGeneralTransparency, "transparency", nullptr, kPopup, 8),
    OB_TEXT(4168, ctl::kPopupGeneralSpacing, "spacing", nullptr, kPopup, 4),
    OB_TEXT(4168, ctl::kPopupGeneralPadding, "padding", nullptr, kPopup, 5),

    // Popup Menu - Popup Direction
    OB_TEXT(4169, ctl::kDirectionDirection, "direction", nullptr, kPopup, 1),
    OB_TEXT(4169, ctl::kDirectionCornerX, "corner_x", nullptr, kPopup, 2),
    OB_TEXT(4169, ctl::kDirectionCornerY, "corner_y", nullptr, kPopup, 3),

    // Popup Menu - Background
    OB_SHOWN(4154, ctl::kPopupBackgroundColor, "bg_color", nullptr, kPopup, 17),
    OB_TEXT(4154, ctl::kPopupBackgroundTransparent, "bg_transparent", nullptr, kPopup, 17),
    OB_SHOWN(4154, ctl::kPopupBackgroundImage, "bg_image", nullptr, kPopup, 18),
    OB_BIT(4154, ctl::kPopupBackgroundTileVertically, "bg_tile", nullptr, 1, kPopup, 19),
    OB_BIT(4154, ctl::kPopupBackgroundTileHorizontally, "bg_tile", nullptr, 0, kPopup, 19),

    // Popup Menu - Border
    OB_TEXT(4155, ctl::kBorderStyle, "border_style", nullptr, kPopup, 20),
    OB_TEXT(4155, ctl::kBorderWidth, "border_width", nullptr, kPopup, 21),
    OB_SHOWN(4155, ctl::kBorderColor, "border_color", nullptr, kPopup, 22),
    OB_TEXT(4155, ctl::kBorderSynchronize, "border_synchronize", nullptr, kNone, 0),

    // Popup Menu - Effect
    OB_TEXT(4153, ctl::kEffectShadowType, "shadow_type", nullptr, kPopup, 14),
    OB_TEXT(4153, ctl::kEffectShadowSize, "shadow_size", nullptr, kPopup, 15),
    OB_SHOWN(4153, ctl::kEffectShadowColor, "shadow_color", nullptr, kPopup, 16),
    OB_TEXT(4153, ctl::kEffectShowing, "effect_show", nullptr, kPopup, 9),
    OB_TEXT(4153, ctl::kEffectHiding, "effect_hide", nullptr, kPopup, 11),
    OB_TEXT(4153, ctl::kEffectSpeed, "effect_speed", nullptr, kPopup, 13),

    // Popup Menu - Multi-Column
    OB_TEXT(4188, ctl::kMultiColumnEnable, "multi_column", "mc_enable", kColumn, kWholeCall),
    OB_TEXT(4188, ctl::kMultiColumnNumber, "multi_column", "mc_number", kColumn, 0),
    OB_TEXT(4188, ctl::kMultiColumnHorizontally, "display", nullptr, kPopup, 0),
    OB_TEXT(4188, ctl::kMultiColumnVertically, "display", nullptr, kPopup, 0),
    OB_SHOWN(4188, ctl::kMultiColumnColor, "multi_column", "sepa_color", kColumn, 1),
    OB_TEXT(4188, ctl::kMultiColumnTransparent, "multi_column", "sepa_transparent", kColumn, 2),
    OB_TEXT(4188, ctl::kMultiColumnThickness, "multi_column", "sepa_thickness", kColumn, 3),
    OB_SHOWN(4188, ctl::kMultiColumnImage, "multi_column", "sepa_img", kColumn, 4),
    OB_BIT(4188, ctl::kMultiColumnTileVertically, "multi_column", "sepa_img_tile", 1, kColumn, 5),
    OB_BIT(4188, ctl::kMultiColumnTileHorizontally, "multi_column", "sepa_img_tile", 0, kColumn, 5),

    // Popup Menu - Surround: the switch adds the surround's part to the popup call
    OB_TEXT(4182, ctl::kSurroundEnable, "enable_decoration", nullptr, kPopup, kWholeCall),

    // Separator - General and Image
    OB_TEXT(4149, ctl::kSeparatorSize, "separator", "size", kItem, 1),
    OB_SHOWN(4149, ctl::kSeparatorColor, "separator", "bg_color", kItem, 2),
    OB_TEXT(4149, ctl::kSeparatorTransparent, "separator", "bg_transparent", kItem, 2),
    OB_SHOWN(4150, ctl::kSeparatorImage, "separator", "line_img", kItem, 3),
    OB_TEXT(4150, ctl::kSeparatorImageWidth, "separator", "line_img_width", kItem, 4),
    OB_TEXT(4150, ctl::kSeparatorImageHeight, "separator", "line_img_height", kItem, 5),

    // Global - General
    OB_TEXT(4199, ctl::kGlobalGeneralAlignLeft, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4199, ctl::kGlobalGeneralAlignCenter, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4199, ctl::kGlobalGeneralAlignRight, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4199, ctl::kGlobalGeneralStretch, "global/stretch_width", nullptr, kMenu, 16),
    OB_TEXT(4199, ctl::kGlobalGeneralWidth, "global/width", nullptr, kMenu, 16),
    OB_TEXT(4199, ctl::kGlobalGeneralWidthUnit, "global/width_unit", nullptr, kMenu, 16),
    OB_TEXT(4199, ctl::kGlobalGeneralX, "global/coor_x", nullptr, kMenu, 5),
    OB_TEXT(4199, ctl::kGlobalGeneralXScroll, "global/coor_x_scroll", nullptr, kMenu, 5),
    OB_TEXT(4199, ctl::kGlobalGeneralY, "global/coor_y", nullptr, kMenu, 6),
    OB_TEXT(4199, ctl::kGlobalGeneralYScroll, "global/coor_y_scroll", nullptr, kMenu, 6),
    OB_SHOWN(4199, ctl::kGlobalGeneralName, "global/name", nullptr, kMenu, 0),
    {4199, ctl::kGlobalGeneralEncoding, "global/ie_encode", nullptr, F::kEncoding, 0, S::kNone, 0, false},
    {4199, ctl::kGlobalGeneralClick, "global/click_show", nullptr, F::kClickMethod, 0, S::kMenu, 8, false},
    {4199, ctl::kGlobalGeneralClickOnce, "global/click_show", nullptr, F::kClickMethod, 0, S::kMenu, 8, false},
    {4199, ctl::kGlobalGeneralClickEveryTime, "global/click_show", nullptr, F::kClickMethod, 0, S::kMenu, 8, false},
    OB_BIT(4199, ctl::kGlobalGeneralHighlightOver, "global/click_show", nullptr, 1, kMenu, 8),
    OB_BIT(4199, ctl::kGlobalGeneralExchangeIconArrow, "global/right_to_left", nullptr, 0, kMenu, 18),
    OB_TEXT(4199, ctl::kGlobalGeneralHideSub, "global/hide_sub", nullptr, kMenu, 19),
    OB_TEXT(4199, ctl::kGlobalGeneralHideDelay, "global/delay_hide", nullptr, kMenu, 11),
    OB_TEXT(4199, ctl::kGlobalGeneralDelayVertical, "global/delay_show_v", nullptr, kMenu, 9),
    OB_TEXT(4199, ctl::kGlobalGeneralDelayHorizontal, "global/delay_show_h", nullptr, kMenu, 10),

    // Global - General of a Tab menu
    OB_TEXT(4200, ctl::kGlobalGeneralAlignLeft, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4200, ctl::kGlobalGeneralAlignCenter, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4200, ctl::kGlobalGeneralAlignRight, "global/align", nullptr, kMenu, 7),
    OB_TEXT(4200, ctl::kGlobalGeneralWidth, "global/width", nullptr, kMenu, 16),
    OB_TEXT(4200, ctl::kGlobalGeneralWidthUnit, "global/width_unit", nullptr, kMenu, 16),
    OB_TEXT(4200, ctl::kGlobalTabHeight, "global/tab_menu_popup_height", nullptr, kMenu, 25),
    OB_TEXT(4200, ctl::kGlobalTabSelectByClick, "global/tab_menu_select_method", nullptr, kMenu, 24),
    OB_TEXT(4200, ctl::kGlobalTabSelectByMouseOver, "global/tab_menu_select_method", nullptr, kMenu, 24),
    {4200, ctl::kGlobalGeneralEncoding, "global/ie_encode", nullptr, F::kEncoding, 0, S::kNone, 0, false},
    OB_BIT(4200, ctl::kGlobalGeneralExchangeIconArrow, "global/right_to_left", nullptr, 0, kMenu, 18),

    // Global - Menu Type
    OB_TEXT(4157, ctl::kMenuTypeStatic, "global/type", nullptr, kMenu, 4),
    OB_TEXT(4157, ctl::kMenuTypeFloat, "global/type", nullptr, kMenu, 4),
    OB_TEXT(4157, ctl::kMenuTypeCustom, "global/type", nullptr, kMenu, 4),
    OB_TEXT(4157, ctl::kMenuTypeContext, "global/type", nullptr, kMenu, 4),
    OB_TEXT(4157, ctl::kMenuTypeTab, "global/type", nullptr, kMenu, 4),

    // Global - Highlight: bits of the highlight word, written whole while highlighting is on
    OB_BIT(4159, ctl::kHighlightAuto, "global/highlight", nullptr, 0, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightTextColor, "global/highlight", nullptr, 1, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightFont, "global/highlight", nullptr, 2, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightBgColor, "global/highlight", nullptr, 3, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightBgImage, "global/highlight", nullptr, 4, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightBorderColor, "global/highlight", nullptr, 5, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightIcon, "global/highlight", nullptr, 6, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightImage, "global/highlight", nullptr, 7, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightClearLink, "global/highlight", nullptr, 24, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightCaseSensitive, "global/highlight", nullptr, 25, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightParent, "global/highlight", nullptr, 26, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightAutoShow, "global/highlight", nullptr, 27, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightAllLevels, "global/highlight", nullptr, 28, kMenu, 17),
    OB_BIT(4159, ctl::kHighlightSomeLevels, "global/highlight", nullptr, 28, kMenu, 17),
    OB_TEXT(4159, ctl::kHighlightLevels, "global/highlight_level", nullptr, kMenu, 20),

    // Global - Advanced: encoding changes how every text is written, not one argument
    OB_TEXT(4160, ctl::kGlobalAdvancedEncode, "global/encode", nullptr, kNone, 0),
    OB_TEXT(4160, ctl::kGlobalAdvancedHideSelect, "global/hide_select", nullptr, kMenu, 12),
    OB_TEXT(4160, ctl::kGlobalAdvancedHideObject, "global/hide_object", nullptr, kMenu, 13),
    OB_TEXT(4160, ctl::kGlobalAdvancedHideIframe, "global/hide_iframe", nullptr, kMenu, 14),

    // Global - Link Prefix
    OB_SHOWN(4186, ctl::kLinkPrefixPrefix, "global/link_prefix", nullptr, kMenu, 15),

    // Global - Resource Folder: the script folder names the included files, not an argument
    OB_TEXT(4187, ctl::kResourceFolderScript, "global/script_path", nullptr, kNone, 0),
    OB_SHOWN(4187, ctl::kResourceFolderImages, "global/image_path", nullptr, kMenu, 2),

    // Global - Cross-Frame: the in-frame choice is kept in the file alone
    OB_TEXT(4177, ctl::kCrossFrameCreate, "cross_frame/created", nullptr, kCrossFrame, kWholeCall),
    OB_TEXT(4177, ctl::kCrossFrameTopToBottom, "cross_frame/direction", nullptr, kCrossFrame, 0),
    OB_TEXT(4177, ctl::kCrossFrameBottomToTop, "cross_frame/direction", nullptr, kCrossFrame, 0),
    OB_TEXT(4177, ctl::kCrossFrameLeftToRight, "cross_frame/direction", nullptr, kCrossFrame, 0),
    OB_TEXT(4177, ctl::kCrossFrameRightToLeft, "cross_frame/direction", nullptr, kCrossFrame, 0),
    OB_TEXT(4177, ctl::kCrossFrameX, "cross_frame/coor_x", nullptr, kCrossFrame, 1),
    OB_TEXT(4177, ctl::kCrossFrameY, "cross_frame/coor_y", nullptr, kCrossFrame, 2),
    OB_TEXT(4177, ctl::kCrossFrameShowInNavigation, "cross_frame/show_in_navigation", nullptr, kCrossFrame, 5),
    OB_TEXT(4177, ctl::kCrossFrameIframe, "cross_frame/iframe", nullptr, kNone, 0),

    // Auto Scrolling - General
    OB_TEXT(4161, ctl::kScrollGeneralEnableHorizontal, "scroll_h/enable_scroll", nullptr, kScrollH, kWholeCall),
    OB_TEXT(4161, ctl::kScrollGeneralFitWidth, "scroll_h/enable_custom", nullptr, kScrollH, 20),
    OB_TEXT(4161, ctl::kScrollGeneralMaxWidth, "scroll_h/enable_custom", nullptr, kScrollH, 20),
    OB_TEXT(4161, ctl::kScrollGeneralWidth, "scroll_h/custom_size", nullptr, kScrollH, 21),
    OB_TEXT(4161, ctl::kScrollGeneralEnableVertical, "scroll_v/enable_scroll", nullptr, kScrollV, kWholeCall),
    OB_TEXT(4161, ctl::kScrollGeneralFitHeight, "scroll_v/enable_custom", nullptr, kScrollV, 20),
    OB_TEXT(4161, ctl::kScrollGeneralMaxHeight, "scroll_v/enable_custom", nullptr, kScrollV, 20),
    OB_TEXT(4161, ctl::kScrollGeneralHeight, "scroll_v/custom_size", nullptr, kScrollV, 21),

    // Auto Scrolling - Arrow, Background and Border, shown for the vertical scroll bar
    OB_SHOWN(4162, ctl::kScrollArrowLeftUpEnabled, "scroll_v/arrow_lu_enable", nullptr, kScrollV, 10),
    OB_SHOWN(4162, ctl::kScrollArrowLeftUpDisabled, "scroll_v/arrow_lu_disable", nullptr, kScrollV, 11),
    OB_TEXT(4162, ctl::kScrollArrowLeftUpWidth, "scroll_v/arrow_lu_width", nullptr, kScrollV, 12),
    OB_TEXT(4162, ctl::kScrollArrowLeftUpHeight, "scroll_v/arrow_lu_height", nullptr, kScrollV, 13),
    OB_TEXT(4162, ctl::kScrollArrowLeftUpBorder, "scroll_v/arrow_lu_border", nullptr, kScrollV, 14),
    OB_SHOWN(4162, ctl::kScrollArrowRightDownEnabled, "scroll_v/arrow_rd_enable", nullptr, kScrollV, 15),
    OB_SHOWN(4162, ctl::kScrollArrowRightDownDisabled, "scroll_v/arrow_rd_disable", nullptr, kScrollV, 16),
    OB_TEXT(4162, ctl::kScrollArrowRightDownWidth, "scroll_v/arrow_rd_width", nullptr, kScrollV, 17),
    OB_TEXT(4162, ctl::kScrollArrowRightDownHeight, "scroll_v/arrow_rd_height", nullptr, kScrollV, 18),
    OB_TEXT(4162, ctl::kScrollArrowRightDownBorder, "scroll_v/arrow_rd_border", nullptr, kScrollV, 19),
    OB_SHOWN(4163, ctl::kScrollBackgroundColorOut, "scroll_v/bg_out_color", nullptr, kScrollV, 0),
    OB_SHOWN(4163, ctl::kScrollBackgroundColorOver, "scroll_v/bg_over_color", nullptr, kScrollV, 1),
    OB_TEXT(4163, ctl::kScrollBackgroundTransparentOut, "scroll_v/bg_out_transparent", nullptr, kScrollV, 0),
    OB_TEXT(4163, ctl::kScrollBackgroundTransparentOver, "scroll_v/bg_over_transparent", nullptr, kScrollV, 1),
    OB_SHOWN(4163, ctl::kScrollBackgroundImageOut, "scroll_v/bg_out_image", nullptr, kScrollV, 2),
    OB_SHOWN(4163, ctl::kScrollBackgroundImageOver, "scroll_v/bg_over_image", nullptr, kScrollV, 3),
    OB_BIT(4163, ctl::kScrollBackgroundTileHorizontallyOut, "scroll_v/bg_out_tile", nullptr, 0, kScrollV, 4),
    OB_BIT(4163, ctl::kScrollBackgroundTileVerticallyOut, "scroll_v/bg_out_tile", nullptr, 1, kScrollV, 4),
    OB_BIT(4163, ctl::kScrollBackgroundTileHorizontallyOver, "scroll_v/bg_over_tile", nullptr, 0, kScrollV, 5),
    OB_BIT(4163, ctl::kScrollBackgroundTileVerticallyOver, "scroll_v/bg_over_tile", nullptr, 1, kScrollV, 5),
    OB_TEXT(4164, ctl::kBorderStyle, "scroll_v/border_style", nullptr, kScrollV, 6),
    OB_TEXT(4164, ctl::kBorderWidth, "scroll_v/border_width", nullptr, kScrollV, 7),
    OB_SHOWN(4164, ctl::kBorderColorOut, "scroll_v/border_out_color", nullptr, kScrollV, 8),
    OB_SHOWN(4164, ctl::kBorderColorOver, "scroll_v/border_over_color", nullptr, kScrollV, 9),
    OB_TEXT(4164, ctl::kBorderSynchronizeOut, "scroll_v/border_out_synchronize", nullptr, kNone, 0),
    OB_TEXT(4164, ctl::kBorderSynchronizeOver, "scroll_v/border_over_synchronize", nullptr, kNone, 0),
};

#undef OB_FONT_STATE
#undef OB_PICTURE_BLOCK
#undef OB_BIT
#undef OB_SHOWN
#undef OB_TEXT

}  // namespace

// Searches the rows from the top and returns a pointer into the table, or null when the pair is
// not listed, so the result has to be tested before use. The dialog number is needed because
// control names repeat between pages: kBorderStyle stands under 4146, 4155 and 4164, each time
// with a different element or call. Names are compared by their text, so the caller need not pass
// the same constant that the table uses.
const Expectation* FindExpectation(int dialog, std::string_view control) {
  for (const Expectation& e : kTable)
    if (e.dialog == dialog && control == e.control) return &e;
  return nullptr;
}

// Gives the first row and, through count, the number of rows; valid indexes run from 0 to count -
// 1. The array stays the property of this module and must not be freed. Rows come in the order in
// which they are written, grouped by page.
const Expectation* Expectations(int& count) {
  // Taken from the array itself, so a row added or removed above changes the count without any
  // other edit. The rows a macro such as OB_FONT_STATE expands to are counted one by one, nine for
  // each use.
  count = static_cast<int>(std::size(kTable));
  return kTable;
}

}  // namespace ob::test
