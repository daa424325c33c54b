// The include header that loads the runtime, and the script element around the menu's calls.
#include "script/IncludeHeader.h"

#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "script/ScriptGenerator.h"
#include "script/ScriptText.h"
#include "resources/OrbaluneStringIds.h"

namespace ob {

namespace {

// Whether there is a site root is asked of the text the user set, not of its folder form.
bool HasSiteRoot(const GlobalSettings& g) { return !g.site_root.Value().empty(); }

}  // namespace

std::string RuntimeScriptPath(MenuPagelet& document, int type) {
  GlobalSettings* g = document.GetGlobalSettings();
  if (type == kPreview || !g) {
    std::string path = ResourcePath("js");
    path = JoinPath(path, document.editMode ? "edit/qveditmenu.js" : "qvmenu.js");
    return PathToScriptUrl(path, true);
  }
  const bool encode = g->encode.Get();
  std::string scriptFolder = g->GetScriptFolder();
  // The folder form adds a separator only with the encode switch; the file name always needs one.
  if (!scriptFolder.empty() && !IsPathSeparator(scriptFolder.back())) scriptFolder += '/';
  if (type == kPublishedPage || HasSiteRoot(*g))
    return WebPathToScriptUrl(scriptFolder + "qvmenu.js", encode);
  if (encode) return WebPathToScriptUrl(scriptFolder + document.GetPreviewPath() + "qvmenu.js", true);
  return scriptFolder + PathToScriptUrl(document.GetPreviewPath(), true) + "qvmenu.js";
}

std::string SiteRootIncludeHeader(std::string_view siteRoot, std::string_view jsPath, bool withId) {
  std::string out = withId ? "<script type=\"text/javascript\" id=\"velmora_orbalune\"> <!--\r\n"
                           : "<script type=\"text/javascript\"> <!--\r\n";
  // Both texts end up in the src attribute that document.write puts into the page.
  out += " qv_siteroot=\"";
  out += ScriptStringForAttribute(siteRoot);
  out += "\";\r\n qv_jspath=\"";
  out += ScriptStringForAttribute(jsPath);
  out += "\";\r\n";
  out += " if(!window.location.href.indexOf(\"file:\") && qv_jspath.charAt(0)==\"/\")\r\n";
  const std::string open = "  document.write('<script type=\"text/javascript\" charset=\"" + std::string(kRuntimeCharset) + "\" src=\"'+";
  out += open + "qv_siteroot+qv_jspath+'\"><\\/script>');\r\n";
  out += " else \r\n";
  out += open + "qv_jspath+'\"><\\/script>');\r\n";
  out += "//--> </script>\r\n";
  return out;
}

std::string ScriptIncludeHeader(MenuPagelet& document, int type) {
  const std::string jsPath = RuntimeScriptPath(document, type);
  GlobalSettings* g = document.GetGlobalSettings();
  if (type != kPreview && g) {
    if (HasSiteRoot(*g)) {
      std::string siteRoot = g->GetSiteRootFolder();
      if (g->encode.Get()) siteRoot = PathToScriptUrl(siteRoot, true);
      while (!siteRoot.empty() && siteRoot.back() == '/') siteRoot.pop_back();
      return SiteRootIncludeHeader(siteRoot, jsPath, true);
    }
  }
  return "<script type=\"text/javascript\" charset=\"" + std::string(kRuntimeCharset) + "\" src=\"" +
         HtmlAttribute(jsPath) + "\"></script>";
}

std::string WrapScript(MenuPagelet& document, int type) {
  std::string out = LoadString(ids::kHiddenCreditLink);
  out += "\r\n<script type=\"text/javascript\">\r\n<!--\r\n";
  if (type == kPreview && document.editMode) out += "QVM_FILTER=0;QVM_SCROLL=0;QVM_SLIP=0;\r\n";
  out += GenerateScript(document, type);
  out += "//-->\r\n</script>\r\n";
  return out;
}

}  // namespace ob
