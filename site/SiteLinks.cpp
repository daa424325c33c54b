/*
 * Turns a menu item's link and label into text fit for markup. MakeItemHref chains the link
 * helpers: IsAbsoluteLink decides about the prefix, then FixLinkForHtml rewrites a drive path and
 * escapes the result, so callers must not escape it again. ItemLabelText picks the raw label and
 * EscapeItemText makes it markup, in that order. A node without item settings gives an empty href
 * and label.
 */
#include "site/SiteLinks.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"
#include "script/ScriptText.h"
#include "site/PathSpec.h"

#include <cctype>

namespace ob {
namespace {

std::string FileNameOr(std::string_view path) {
  const std::string_view name = PathFileNamePart(path);
  return name.empty() ? std::string("Unspecified") : std::string(name);
}

}  // namespace

bool IsAbsoluteLink(std::string_view link) {
  const std::string lower = LowerAscii(link);
  // A first colon in second place after a letter marks a drive: "C:\a.htm" stands as it is, while
  // "ab:c" has to match the list below.
  if (!lower.empty() && lower.find(':') == 1 && lower[0] >= 'a' && lower[0] <= 'z') return true;
  static const char* const kStarts[] = {"http:",   "https:", "file:",   "ftp:",  "/",     "javascript:",
                                        "about:",  "gopher:", "news:",  "telnet:", "mailto:", "wais:",
                                        "rtsp:",   "mms:",   "#",       "?"};
  for (const char* start : kStarts) {
    if (lower.rfind(start, 0) == 0) return true;
  }
  return false;
}

std::string DrivePathToFileUrl(std::string_view path) {
  std::string out(path);
  // isalpha follows the C locale, so the 0x80 test keeps a byte of a UTF-8 character from passing
  // as a drive letter.
  if (out.size() >= 2 && std::isalpha(static_cast<unsigned char>(out[0])) && static_cast<unsigned char>(out[0]) < 0x80 &&
      out[1] == ':') {
    out[1] = '|';
    out.insert(0, "file:///");
  }
  return out;
}

void FixLinkForHtml(std::string& text) { text = HtmlAttribute(DrivePathToFileUrl(text)); }

std::string MakeItemHref(const MenuNode& node, const GlobalSettings& settings) {
  if (!node.item) return {};
  // An empty prefix stays empty: the link is then taken relative to the page as it is.
  const std::string prefix = settings.link_prefix.Value().empty() ? std::string() : settings.GetLinkPrefixFolder();
  const std::string& link = node.item->a.href.Value();
  // An empty link gets no prefix, so the href stays empty and the site map page can tell that the
  // item has no link.
  std::string href = !link.empty() && !IsAbsoluteLink(link) ? prefix + link : link;
  FixLinkForHtml(href);
  return href;
}

std::string EscapeItemText(std::string_view text, int contentType, std::string_view lineBreakTag) {
  std::string out(text);
  if (contentType != 1) {
    // The ampersand goes first: after the others, "<" would end up as "&amp;lt;".
    out = ReplaceAll(out, "&", "&amp;");
    out = ReplaceAll(out, "<", "&lt;");
    out = ReplaceAll(out, ">", "&gt;");
    out = ReplaceAll(out, "\r\n", lineBreakTag);
  }
  if (out.empty()) out = "Unspecified";
  return out;
}

std::string ItemLabelText(const MenuNode& node) {
  if (!node.item) return {};
  const ItemSettings& item = *node.item;
  if (item.general.type.Get() == 2) {
    return FileNameOr(item.image.out.GetPath()) + "/" + FileNameOr(item.image.over.GetPath());
  }
  return item.a.text.Value();
}

int HasLinklessItemBelow(const MenuNode* node) {
  if (!node || node->AreAllChildrenHidden()) return 0;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const MenuNode* child = node->GetChild(i);
    if (!child || MenuNode::IsSeparator(child) || !child->item) continue;
    if (child->item->a.href.Value().empty()) return 1;
    if (HasLinklessItemBelow(child)) return 1;
  }
  return 0;
}

}  // namespace ob
