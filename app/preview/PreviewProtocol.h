#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ob {

class MenuNode;

// The talk between the designer and its preview page. The page navigates to "OBM:" addresses,
// which the view catches and cancels; the designer runs short scripts in the page. Both name nodes
// "<menu name>_<popup number>_<item index>", the popup number counted as the script generator
// numbers its popups (depth first, the root's popup 0).

enum class ObmKind { StartEditing, EndEditing, NodeText, SelectNodes, ClearAll, ScrollPosition };

struct ObmMessage {
  ObmKind kind = ObmKind::ScrollPosition;
  std::string payload;  // NodeText and SelectNodes
  int x = 0, y = 0;     // ScrollPosition
};

// True when the address starts with the scheme "OBM:" (any case).
bool IsObmUrl(std::string_view url);
// Reads an address the page sent; the keywords are matched in the order the page relies on, and
// anything else is a scroll position "x,y".
ObmMessage ParseObmUrl(std::string_view url);

// An "OBM:" address as the page wrote it, from the browser's encoded form of it. The browser
// escapes letters beyond ASCII and blanks; a "%" the page left as it was (the protocol's "%@")
// makes the address parser escape every "%" once more. Both layers are undone, and only escapes of
// two hex digits: a "%" of the page's own text always travels as "%@", so nothing of the protocol
// is read as an escape (its "%20" is a blank either way).
std::string PageAddressText(std::string_view encoded);

// The committed text of a node as the page escaped it: "&1" comma, "&@" ampersand, "%20" blank,
// "%@" percent, the four characters \r\n a line break; "&2" alone is the empty text.
std::string UnescapeCanvasText(std::string_view text);

// EDIT_NODE_TEXT's payload: the id up to the first comma and the text up to the second.
struct NodeTextMessage {
  std::string id;
  std::string text;       // unescaped
  bool focusOnly = false;  // the page began editing ("&3")
  bool valid = false;      // id and raw text both present
};
NodeTextMessage ParseNodeText(std::string_view payload);

// A node's place as an id names it.
struct NodeAddress {
  int popup = 0;
  int index = 0;
};
// Reads the numbers after "<menuName>_"; false when the id is not one of that menu.
bool ParseNodeId(std::string_view id, std::string_view menuName, NodeAddress& address);
// The ids of a list (empty ones dropped).
std::vector<std::string> SplitNodeList(std::string_view list);

// Names the nodes of one tree as the page does. The popups are numbered in one walk of the tree
// and each popup's children once, when a child of it is first named: naming any number of nodes
// costs one walk of the tree.
class CanvasNodeNames {
 public:
  CanvasNodeNames(std::string_view menuName, const MenuNode* root);
  // The node's id; empty for the root or a node of another tree.
  std::string Id(const MenuNode* node);

 private:
  std::string menuName_;
  std::unordered_map<const MenuNode*, int> popupNumber_;  // by the popup's owner
  std::unordered_map<const MenuNode*, int> index_;        // by node, for the popups met so far
};

// The id of a node of the tree it hangs in; empty for the root or a detached node.
std::string NodeIdOf(std::string_view menuName, const MenuNode* node);
// The list the page is sent: the items first, then the separators, no trailing comma.
std::string BuildCanvasNodeList(std::string_view menuName, const std::vector<const MenuNode*>& items,
                                const std::vector<const MenuNode*>& separators);

// The node owning popup number `number` (the root for 0); null when there is none.
MenuNode* FindPopupOwner(MenuNode* root, int number);
// The node an address names; null when the popup or the index does not exist.
MenuNode* NodeAtAddress(MenuNode* root, const NodeAddress& address);

// Calls into the page.
enum class CanvasCall { EditNode = 0, SelectNode = 1, ClearAll = 2, FocusNode = 3 };
// The keyword of a call; SelectNode goes as FOCUS_NODE while `focusAfterLoad` is set.
const char* CanvasCallKeyword(CanvasCall kind, bool focusAfterLoad);
// qvGetMessage("<keyword>","<list>") with the list escaped as a script string, so that a menu name
// with quotes or backslashes can neither break the call nor run script of its own.
std::string CanvasCallScript(std::string_view keyword, std::string_view nodeList);

// location.replace("<url>"): the page loads the address in place of itself, so the browser's
// history gets no entry for the page it leaves.
std::string ReplacePageScript(std::string_view url);

// The ruler switch texts: on chains the page's onresize and onscroll to sendScrollbarPos.
extern const std::string_view kRulerOnScript;
extern const std::string_view kRulerOffScript;

}  // namespace ob
