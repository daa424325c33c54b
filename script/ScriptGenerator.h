#pragma once

#include "script/ParamList.h"

#include <array>
#include <string>
#include <string_view>

namespace ob {

class GlobalSettings;
class MenuNode;
class MenuPagelet;
class PathValue;
class PopupSettings;

// What a script is generated for; it decides the form of paths.
enum GenerationType { kAddinPage = 0, kPublishedPage = 1, kPreview = 2 };

// How popups and items are written: as one call each, or gathered into qvm_calls; by the menu's
// size unless said.
enum class CallForm { kBySize, kCalls, kCompact };

// The body of the page script for the menu: the menu call, every popup with its items and
// separators, the scroll and cross-frame calls and the closing call. Popups, items and separators
// whose trailing arguments equal an earlier call's of the same kind are written as short calls
// naming it. A large menu (not in the edit preview) has its popup, item and column calls written
// together as qvm_calls, a form the browser reads far faster. The document keeps the popup lists
// of the last generation.
std::string GenerateScript(MenuPagelet& document, int type, CallForm form = CallForm::kBySize);

void EmitMenuCall(MenuPagelet& document, std::string& out, int type);
void EmitScrollAndFrameCalls(MenuPagelet& document, std::string& out, int type);
// [0] horizontal popups below the menu bar are in use and scroll, [1] vertical ones.
std::array<bool, 2> GetUsedScrollDirections(MenuPagelet& document);

// Argument lists of the runtime calls.
ParamList BuildGlobalParams(MenuPagelet& document, int type);
// False (and an empty list) when the node has no popup.
bool BuildPopupParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type);
// False (and an empty list) for a node that is neither an item nor a separator.
bool BuildItemParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type);
// The same list when the caller already knows whether the node's popup is written.
bool BuildItemParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type, bool popupWritten);
bool BuildColumnParams(MenuPagelet& document, const PopupSettings* popup, ParamList& list, int type);
void BuildCrossFrameParams(MenuPagelet& document, ParamList& list);
// Empty when that scroll block is off or the menu is a Tab menu.
void BuildScrollParams(MenuPagelet& document, int direction, ParamList& list, int type);

// A link made fit for its script string when the menu's encode switch is on; as typed otherwise.
std::string ConvertLink(const GlobalSettings& settings, std::string_view text, int mode);

// The quoted path form of an image for the generation type: published pages name the file alone,
// add-in pages put the document's preview path before it, previews address the file where it lies.
std::string PathParam(const MenuPagelet& document, const PathValue& path, int type);

// A web path (image folder, script folder, link prefix) for a script string: with the flag, drive
// paths become file addresses and backslashes slashes, but a site path such as "/images/" stays a
// site path; without the flag the text as it is.
std::string WebPathToScriptUrl(std::string_view text, bool flag);

// True when the popup of this node is written: it has a node that is not disabled, or the preview
// shows disabled nodes.
bool IsPopupWritten(const MenuPagelet& document, const MenuNode& node);

}  // namespace ob
