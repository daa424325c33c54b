/*
 * Maps window ids to help pages and opens a page from the installed help folder through the
 * desktop services. HelpPageForId and HelpPagesInTable read one constant table, whose entries may
 * carry an anchor after '#'. ShowHelpTopic checks the page's file on disk without the anchor, then
 * hands over the address from HelpPageUrl, which puts the anchor back. Any failure after the
 * empty-page test ends in one message box.
 */
#include "controls/HelpTopics.h"

#include "controls/DesktopServices.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "platform/PathUtil.h"
#include "resources/OrbaluneStringIds.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ob {

namespace {


// One table row; the page is relative to the help folder, uses '/' and may end in an anchor.
struct HelpRow {
  int id;
  const char* page;
};

// Searched in order; the first row of an id wins.
constexpr HelpRow kHelpPages[] = {
    {0, "index.htm"},
    {200, "dialogs/changetemplate.htm"},
    {205, "dialogs/rename.htm"},
    {4091, "dialogs/preview.htm"},
    {4088, "dialogs/fontlist.htm"},
    {4084, "dialogs/browser.htm"},
    {-709, "dialogs/toolbar.htm"},
    {4189, "publish/publish.htm"},
    {4192, "publish/publishjs.htm"},
    {4194, "publish/resource.htm"},
    {4193, "publish/code.htm"},
    {129, "navigation/general.htm"},
    {130, "navigation/usage.htm"},
    {131, "navigation/usage.htm"},
    {132, "navigation/usage.htm"},
    {133, "navigation/usage.htm"},
    {134, "navigation/usage.htm"},
    {4131, "crossframe/index.htm"},
    {4133, "crossframe/index.htm"},
    {4132, "crossframe/index.htm"},
    {4134, "crossframe/index.htm"},
    {4130, "crossframe/index.htm"},
    {4136, "sitemap.htm"},
    {335, "xmlsitemap.htm"},
    {328, "enginemaker.htm"},
    {4141, "interface/menuitem/general.htm"},
    {4142, "interface/menuitem/font.htm"},
    {4143, "interface/menuitem/image.htm"},
    {4165, "interface/menuitem/icon.htm"},
    {4145, "interface/menuitem/background.htm"},
    {4146, "interface/menuitem/border.htm"},
    {4170, "interface/menuitem/condition.htm"},
    {4147, "interface/menuitem/style.htm"},
    {4196, "interface/menuitem/advanced.htm"},
    {4149, "interface/separator/general.htm"},
    {4150, "interface/separator/image.htm"},
    {4171, "interface/separator/condition.htm"},
    {4197, "interface/separator/advanced.htm"},
    {4168, "interface/popupmenu/general.htm"},
    {4169, "interface/popupmenu/direction.htm"},
    {4154, "interface/popupmenu/background.htm"},
    {4155, "interface/popupmenu/border.htm"},
    {4166, "interface/popupmenu/arrow.htm"},
    {4153, "interface/popupmenu/effect.htm"},
    {4182, "interface/popupmenu/surround.htm"},
    {4188, "interface/popupmenu/multicolumn.htm"},
    {4199, "interface/global/general.htm"},
    // The Tab menu's General page stands in for the General page and shares its help.
    {4200, "interface/global/general.htm"},
    {4157, "interface/global/menutype.htm"},
    {4159, "interface/global/highlight.htm"},
    {4160, "interface/global/advanced.htm"},
    {4177, "interface/global/crossframe.htm"},
    {4176, "interface/global/cursor.htm"},
    {4186, "interface/global/linkprefix.htm"},
    {4187, "interface/global/webpath.htm"},
    {4161, "interface/scroll/general.htm"},
    {4162, "interface/scroll/arrow.htm"},
    {4163, "interface/scroll/background.htm"},
    {4164, "interface/scroll/border.htm"},
    {4135, "dialogs/options.htm#general"},
    {4172, "dialogs/options.htm#workspace"},
    {4175, "dialogs/options.htm#preview"},
    {4183, "features/imagelibrary.htm"},
    {353, "dialogs/multipleitems.htm"},
    {4184, "dialogs/newfromtemp.htm"},
};

// Percent-encodes everything of a path but unreserved characters and '/'.
std::string EncodePathForUrl(std::string_view path) {
  // Works byte by byte, so a space becomes "%20" and a multi-byte UTF-8 character becomes one
  // escape for each of its bytes.
  std::string out;
  for (char c : path) {
    // isalnum needs a value in the unsigned char range, and a negative char would also print as
    // more than two hexadecimal digits below.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      // Holds '%', two digits and the terminating null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    }
  }
  return out;
}

}  // namespace

// A linear search that falls back to the index page, so the caller always gets a page name, even
// for an id the table lacks.
std::string HelpPageForId(int windowId) {
  for (const HelpRow& row : kHelpPages) {
    if (row.id == windowId) return row.page;
  }
  return "index.htm";
}

std::vector<std::string> HelpPagesInTable() {
  std::vector<std::string> pages;
  for (const HelpRow& row : kHelpPages) pages.emplace_back(row.page);
  return pages;
}

std::string HelpFolder() { return JoinPath(GetModuleFolder(), "help"); }

std::string HelpPageUrl(std::string_view page) {
  // Without an anchor this is npos, and substr then takes the whole page name.
  const std::size_t hash = page.find('#');
  const std::string_view file = page.substr(0, hash);
  // Only the file part is encoded: an encoded '#' would turn into "%23" and become part of the
  // file name. For "dialogs/options.htm#general" the path ends in "options.htm" and "#general" is
  // appended unchanged.
  std::string url = "file://" + EncodePathForUrl(JoinPath(HelpFolder(), file));
  if (hash != std::string_view::npos) url += page.substr(hash);
  return url;
}

bool ShowHelpTopic(std::string_view page) {
  // Leaves before the message box, so an empty page fails silently.
  if (page.empty()) return false;
  const std::string_view file = page.substr(0, page.find('#'));
  std::error_code ec;
  bool opened = false;
  // The path check comes first, so a name it refuses never reaches the disk. The error_code
  // overload reports a file system error as false instead of throwing.
  if (IsSafeRelativePath(file) && std::filesystem::is_regular_file(JoinPathFromFile(HelpFolder(), file), ec)) {
    DesktopServices* services = CurrentDesktopServices();
    // A missing service counts as a failed launch and leads to the same message as a missing page.
    opened = services && services->OpenUrl(HelpPageUrl(page));
  }
  if (!opened) MessageBoxResource(MB_OK | MB_ICONINFORMATION, ids::kHelpLaunchFailed);
  return opened;
}

}  // namespace ob
