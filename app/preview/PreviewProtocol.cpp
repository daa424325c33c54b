/*
 * Translates between the preview page's text messages and nodes of the menu tree. Incoming
 * addresses are decoded, sorted by keyword and split into payloads, whose ids become popup and
 * index numbers and finally nodes. Outgoing selections go the opposite way, from nodes to ids to a
 * script call. Both directions depend on the same popup numbering, so the walks in CanvasNodeNames
 * and FindPopupOwner must visit nodes in the same order.
 */
#include "app/preview/PreviewProtocol.h"

#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"

#include <cctype>

namespace ob {

namespace {

bool StartsNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() < at + word.size()) return false;
  return EqualsNoCase(text.substr(at, word.size()), word);
}

// The leading decimal number of a text (sign allowed); 0 when it has none, as the page's numbers
// were always read.
int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000) break;  // far beyond any page or menu
  }
  return static_cast<int>(negative ? -value : value);
}

// The payload between the one character after the keyword and the last character of the address.
std::string PayloadFrom(std::string_view url, std::size_t start) {
  // The check keeps the length below from wrapping around. For "OBM:EDIT_NODE(m_0_2)" and start 14
  // the size is 20, so 5 characters are taken: "m_0_2".
  if (url.size() < start + 1) return {};
  return std::string(url.substr(start, url.size() - 1 - start));
}

}  // namespace

bool IsObmUrl(std::string_view url) { return StartsNoCase(url, 0, "OBM:"); }

ObmMessage ParseObmUrl(std::string_view url) {
  ObmMessage m;
  // All keywords start at 4, right after "OBM:". EDIT_NODE with _TEXT has to be tested before
  // plain EDIT_NODE, which is a prefix of it and would take its messages.
  if (StartsNoCase(url, 4, "CANVAS_START_EDITING")) {
    m.kind = ObmKind::StartEditing;
  } else if (StartsNoCase(url, 4, "CANVAS_END_EDITING")) {
    m.kind = ObmKind::EndEditing;
  } else if (StartsNoCase(url, 4, "EDIT_NODE") && StartsNoCase(url, 13, "_TEXT")) {
    m.kind = ObmKind::NodeText;
    m.payload = PayloadFrom(url, 19);
  } else if (StartsNoCase(url, 4, "EDIT_NODE")) {
    m.kind = ObmKind::SelectNodes;
    m.payload = PayloadFrom(url, 14);
  } else if (StartsNoCase(url, 4, "CLEAR_ALL")) {
    m.kind = ObmKind::ClearAll;
  } else {
    m.kind = ObmKind::ScrollPosition;
    const std::string_view rest = url.size() > 4 ? url.substr(4) : std::string_view();
    // "OBM:12,340" gives x 12 and y 340; without a comma the whole rest is read as x and y is 0.
    const std::size_t comma = rest.find(',');
    m.x = LeadingInt(rest.substr(0, comma));
    m.y = comma == std::string_view::npos ? 0 : LeadingInt(rest.substr(comma + 1));
  }
  return m;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeHexEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape cut off at the end, or one without two hex digits such as "%@", is copied
    // unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
}  // namespace

// Two passes for two layers: "%2520" becomes "%20" and then a blank.
std::string PageAddressText(std::string_view encoded) { return DecodeHexEscapes(DecodeHexEscapes(encoded)); }

std::string UnescapeCanvasText(std::string_view text) {
  if (text == "&2") return {};
  // The order matters: each escape character is restored after the codes that begin with it. "&@1"
  // thus ends as the literal "&1"; with "&@" replaced first it would turn into a comma. The same
  // holds for "%20" before "%@".
  std::string out = ReplaceAll(text, "&1", ",");
  out = ReplaceAll(out, "&@", "&");
  out = ReplaceAll(out, "%20", " ");
  out = ReplaceAll(out, "%@", "%");
  return ReplaceAll(out, "\\r\\n", "\r\n");
}

NodeTextMessage ParseNodeText(std::string_view payload) {
  NodeTextMessage m;
  const std::size_t first = payload.find(',');
  if (first == std::string_view::npos) return m;
  m.id = std::string(payload.substr(0, first));
  std::string_view raw = payload.substr(first + 1);
  const std::size_t second = raw.find(',');
  if (second != std::string_view::npos) raw = raw.substr(0, second);
  // An empty raw text makes the message invalid, which is why a deliberately emptied text travels
  // as "&2".
  if (m.id.empty() || raw.empty()) return m;
  m.valid = true;
  m.focusOnly = raw == "&3";
  if (!m.focusOnly) m.text = UnescapeCanvasText(raw);
  return m;
}

// The name is matched as a prefix, so it may hold underscores itself. "menu_0_3" under "menu"
// gives popup 0, index 3; "menu_3" fails because its last underscore is the one right after the
// name. The size test comes first so that the character after the name exists.
bool ParseNodeId(std::string_view id, std::string_view menuName, NodeAddress& address) {
  if (id.size() <= menuName.size() || id.substr(0, menuName.size()) != menuName || id[menuName.size()] != '_')
    return false;
  const std::size_t last = id.rfind('_');
  if (last <= menuName.size()) return false;  // one number only
  const std::size_t from = menuName.size() + 1;
  address.popup = LeadingInt(id.substr(from, last - from));
  address.index = LeadingInt(id.substr(last + 1));
  return true;
}

std::vector<std::string> SplitNodeList(std::string_view list) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    if (comma > start) ids.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

CanvasNodeNames::CanvasNodeNames(std::string_view menuName, const MenuNode* root) : menuName_(menuName) {
  // The page's order: the root's popup 0, then depth first, each owner before its children.
  std::vector<const MenuNode*> work;
  if (root) work.push_back(root);
  int counter = 0;
  while (!work.empty()) {
    const MenuNode* node = work.back();
    work.pop_back();
    if (!node->popup) continue;
    popupNumber_.emplace(node, counter++);
    // Children go on the stack in reverse so that the first is popped first. If the root holds A
    // and B, and A holds C, all with popups, the numbers are root 0, A 1, C 2, B 3.
    work.insert(work.end(), node->popup->nodes.rbegin(), node->popup->nodes.rend());
  }
}

// The popup numbers date from construction and the indexes from the first use of each popup, so an
// object must not outlive a change to the tree.
std::string CanvasNodeNames::Id(const MenuNode* node) {
  if (!node || !node->parent) return {};
  const auto number = popupNumber_.find(node->parent);
  if (number == popupNumber_.end()) return {};
  auto index = index_.find(node);
  if (index == index_.end()) {
    const auto& siblings = node->parent->popup->nodes;
    // Numbers all siblings at once, so naming many children of one popup does not search its list
    // again for each.
    for (std::size_t i = 0; i < siblings.size(); ++i) index_.emplace(siblings[i], static_cast<int>(i));
    index = index_.find(node);
    if (index == index_.end()) return {};
  }
  std::string id(menuName_);
  id += '_';
  id += std::to_string(number->second);
  id += '_';
  id += std::to_string(index->second);
  return id;
}

std::string NodeIdOf(std::string_view menuName, const MenuNode* node) {
  if (!node || !node->parent) return {};
  return CanvasNodeNames(menuName, node->GetTreeRoot()).Id(node);
}

std::string BuildCanvasNodeList(std::string_view menuName, const std::vector<const MenuNode*>& items,
                                const std::vector<const MenuNode*>& separators) {
  // Any listed node leads to the root; nodes hanging in another tree get an empty id below and are
  // left out.
  const MenuNode* any = !items.empty() ? items.front() : !separators.empty() ? separators.front() : nullptr;
  if (!any) return {};
  CanvasNodeNames names(menuName, any->GetTreeRoot());
  std::string list;
  for (const auto* group : {&items, &separators}) {
    for (const MenuNode* node : *group) {
      const std::string id = names.Id(node);
      if (id.empty()) continue;
      list += id;
      list += ',';
    }
  }
  while (!list.empty() && list.back() == ',') list.pop_back();
  return list;
}

// Counts exactly like the CanvasNodeNames constructor, skipping nodes without a popup, but stops
// at the wanted number. Change the two together, or ids from the page resolve to the wrong nodes.
MenuNode* FindPopupOwner(MenuNode* root, int number) {
  if (!root || number < 0) return nullptr;
  std::vector<MenuNode*> work{root};
  int counter = 0;
  while (!work.empty()) {
    MenuNode* node = work.back();
    work.pop_back();
    if (!node->popup) continue;
    if (counter++ == number) return node;
    work.insert(work.end(), node->popup->nodes.rbegin(), node->popup->nodes.rend());
  }
  return nullptr;
}

MenuNode* NodeAtAddress(MenuNode* root, const NodeAddress& address) {
  // The numbers come from the page and may be out of date or out of range, so both are checked
  // before a child is fetched.
  MenuNode* owner = FindPopupOwner(root, address.popup);
  if (!owner || address.index < 0 || address.index >= owner->GetChildCount()) return nullptr;
  return owner->GetChild(address.index);
}

const char* CanvasCallKeyword(CanvasCall kind, bool focusAfterLoad) {
  switch (kind) {
    case CanvasCall::EditNode: return "EDIT_NODE";
    case CanvasCall::SelectNode: return focusAfterLoad ? "FOCUS_NODE" : "SELECT_NODE";
    case CanvasCall::ClearAll: return "CLEAR_ALL";
    case CanvasCall::FocusNode: return "FOCUS_NODE";
  }
  return "SELECT_NODE";
}

std::string CanvasCallScript(std::string_view keyword, std::string_view nodeList) {
  return "qvGetMessage(\"" + EscapeScriptString(keyword, false) + "\",\"" + EscapeScriptString(nodeList, false) + "\")";
}

std::string ReplacePageScript(std::string_view url) {
  return "location.replace(\"" + EscapeScriptString(url, false) + "\")";
}

// The test of qv_showRuler makes a repeated run do nothing, and the saveUserFun calls have to come
// before the handlers are reassigned. The header's extern declaration gives these constants
// external linkage, which a const at namespace scope otherwise lacks.
const std::string_view kRulerOnScript =
    "if(!qv_showRuler)\r\n{\r\nsaveUserFun(\"onresize\");\r\nsaveUserFun(\"onscroll\");\r\n"
    "onresize=onscroll=sendScrollbarPos;\r\nqv_showRuler=1;\r\n}\r\n";
const std::string_view kRulerOffScript =
    "if(qv_showRuler)\r\n{\r\nrestoreUserFun(\"onresize\");\r\nrestoreUserFun(\"onscroll\");\r\n}\r\n";

}  // namespace ob
