/*
 * Writes a menu as an XHTML page of nested lists. The file and text forms share Build, which puts
 * down the head and lets Walk go through the menu depth first, appending to one string. Walk takes
 * labels and finished hrefs from the SiteLinks functions and chooses the markup by the list style.
 * The object keeps a pointer to the menu and a reference to the settings, so both must outlive it.
 */
#include "site/SiteMapWriter.h"

#include "controls/FileFunctions.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/ValueText.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "script/ScriptText.h"
#include "site/SiteLinks.h"

#include <filesystem>

namespace ob {
namespace {

constexpr const char* kDoctype =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n";
constexpr const char* kHtmlStart = "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n";
constexpr const char* kMetaLine = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n";

}  // namespace

SiteMapWriter::SiteMapWriter(const MenuNode* root, const GlobalSettings& settings, int listStyle)
    : root_(root), settings_(settings), style_(listStyle) {}

std::string SiteMapWriter::PreviewFolder() {
  const std::string data = UserDataFolder();
  return data.empty() ? std::string() : data + "/Site Map";
}

SiteMapWriter::ThemeCopy SiteMapWriter::ThemeBesidePage(const std::string& theme, const std::string& pagePath) {
  const std::string name = GetPathFileName(theme);
  const std::string folder = GetPathFolderNoSlash(pagePath);
  // An empty folder is taken for the root. The path keeps the file name as it is, while the href
  // is a URL and needs the name percent-encoded.
  return {JoinPath(folder.empty() ? "/" : folder, name), PercentEncode(name)};
}

std::string SiteMapWriter::WritePreviewFile(const std::string& styleSheet) const {
  const std::string folder = PreviewFolder();
  // The folder has to exist before the file is written; with no user data folder nothing is
  // written.
  if (folder.empty() || !CreateFolderTree(folder)) return {};
  const std::string path = folder + "/SiteMap.htm";
  return WriteToFile(styleSheet, path) ? path : std::string();
}

bool SiteMapWriter::WriteToFile(const std::string& styleSheet, const std::string& path) const {
  // The labels are UTF-8; the mark lets a browser read the page without a character-set line.
  return WriteFileAtomically(path, "\xEF\xBB\xBF" + Build(styleSheet, false));
}

std::string SiteMapWriter::BuildPageText(const std::string& styleSheet) const {
  std::string text = Build(styleSheet, true);
  // A list whose children all wrote no line, such as separators or linkless items without
  // children, is still opened and closed by Walk; here it is taken out of the text.
  if (style_ == LinksOnly) text = ReplaceAll(text, "\r\n<ul>\r\n</ul>", " ");
  return text;
}

std::string SiteMapWriter::Build(const std::string& styleSheet, bool textForm) const {
  const bool styled = styleSheet != kNoStyleSheet;
  std::string out = kDoctype;
  out += kHtmlStart;
  out += "<head>\r\n";
  if (textForm) out += kMetaLine;
  out += "<title>Site Map</title>\r\n";
  if (styled) out += "<link rel=\"stylesheet\" href=\"" + HtmlAttribute(DrivePathToFileUrl(styleSheet)) + "\" />\r\n";
  out += "</head>\r\n<body>\r\n<p>Site Map</p>";
  // The root has no parent and so gets no line or list of its own; its index and sibling count are
  // not used.
  if (root_) Walk(root_, 0, 1, styled, out);
  out += "\r\n</body>\r\n</html>";
  return out;
}

// The first child opens the list and the last one closes it, by place alone, whether or not the
// node is shown. Hidden items and separators thus still do their share: if the last of three
// children is hidden, its call writes "</ul>" all the same.
void SiteMapWriter::Walk(const MenuNode* node, int index, int siblings, bool classes, std::string& out) const {
  const bool hidden = node->advanced_disable;
  const bool isItem = node->parent && MenuNode::IsItem(node) && !MenuNode::IsSeparator(node);
  bool lineWritten = false;
  if (node->parent) {
    if (index == 0) out += "\r\n<ul>";
    if (isItem && !hidden) {
      const std::string label =
          EscapeItemText(ItemLabelText(*node), node->item->general.type.Get(), "<br />");
      // The href is already escaped for an attribute, unlike the target.
      const std::string href = MakeItemHref(*node, settings_);
      const std::string target = HtmlAttribute(node->item->a.target.Value());
      std::string li = "\r\n<li";
      if (classes) li += node->AreAllChildrenHidden() ? " class = \"ItemStyle\"" : " class = \"PopItemStyle\"";
      li += ">";
      const bool withHref = !href.empty();
      switch (style_) {
        case ItemsWithLinks:
          out += withHref ? li + "<a title=\"" + href + "\" href=\"" + href + "\" target=\"" + target + "\">" + label + "</a>"
                          : li + label;
          lineWritten = true;
          break;
        case ItemsAndLinks:
          out += withHref ? li + label + " ( <a href=\"" + href + "\" target=\"" + target + "\">" + href + "</a> )"
                          : li + label;
          lineWritten = true;
          break;
        case LinksOnly:
          if (withHref) {
            out += li + "<a href=\"" + href + "\" target=\"" + target + "\">" + href + "</a>";
            lineWritten = true;
          } else if (HasLinklessItemBelow(node)) {
            // A linkless item is named just when another linkless one lies below it; otherwise it
            // gets no line, though its children are still visited.
            out += li + label;
            lineWritten = true;
          }
          break;
        default:
          out += li + label;
          lineWritten = true;
          break;
      }
    }
  }
  if (!hidden && !node->AreAllChildrenHidden()) {
    const int count = node->GetChildCount();
    for (int i = 0; i < count; ++i) Walk(node->GetChild(i), i, count, classes, out);
  }
  if (node->parent) {
    // Every list item written is closed, so the page stays well-formed.
    if (isItem && !hidden && lineWritten) out += node->GetChildCount() > 0 ? "\r\n</li>" : "</li>";
    if (index == siblings - 1) out += "\r\n</ul>";
  }
}

}  // namespace ob
