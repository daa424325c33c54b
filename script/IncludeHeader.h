#pragma once

#include <string>
#include <string_view>

namespace ob {

class MenuPagelet;

// The charset of the runtime's files, named on every include: a page in another encoding (UTF-16
// above all) would otherwise have the browser read the runtime in the page's encoding.
inline constexpr std::string_view kRuntimeCharset = "utf-8";

// Where the page loads the menu runtime from (qv_jspath) for the generation type.
std::string RuntimeScriptPath(MenuPagelet& document, int type);

// The include header: the script element that loads the menu runtime, for the page's head.
std::string ScriptIncludeHeader(MenuPagelet& document, int type);

// The site-root form of the include header: it sets qv_siteroot and qv_jspath and loads the
// runtime from the site root when the page is opened from the disk. withId marks it as the menu's
// own header so a later insertion finds and replaces it.
std::string SiteRootIncludeHeader(std::string_view siteRoot, std::string_view jsPath, bool withId);

// The menu code: the hidden link, then a script element holding the body of the page script.
std::string WrapScript(MenuPagelet& document, int type);

}  // namespace ob
