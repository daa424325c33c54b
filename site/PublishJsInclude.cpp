#include "site/PublishJsInclude.h"

#include "controls/FormatText.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/IncludeHeader.h"
#include "script/ScriptText.h"

namespace ob {

namespace {

// The saved script is always written in UTF-8 (WriteScriptFile); naming it keeps its texts whole on
// a page of any other charset.
const std::string kScriptOpen = "<script type=\"text/javascript\" charset=\"" + std::string(kRuntimeCharset) + "\" src=\"";

std::string ScriptElement(std::string_view url) { return kScriptOpen + HtmlAttribute(url) + "\"></script>"; }

// The saved script is loaded from the site root when the page is opened from the disk, else from
// its own address.
std::string SiteRootForm(std::string_view root, std::string_view jsPath) {
  std::string out = "<script type=\"text/javascript\"> <!--\r\n qv_siteroot=\"";
  out += ScriptStringForAttribute(root);
  out += "\";\r\n qv_jspath=\"";
  out += ScriptStringForAttribute(jsPath);
  out += "\";\r\n";
  out += " if(!window.location.href.indexOf(\"file:\") && qv_jspath.charAt(0)==\"/\")\r\n";
  out += "  document.write('" + kScriptOpen + "'+qv_siteroot+qv_jspath+'\"><\\/script>');\r\n";
  out += " else \r\n";
  out += "  document.write('" + kScriptOpen + "'+qv_jspath+'\"><\\/script>');\r\n";
  out += "//--> </script>\r\n";
  return out;
}

std::string Warning(unsigned id, std::string_view name) { return FormatText(LoadString(id), std::string(name)); }

}  // namespace

JsInclude BuildJsInclude(const JsIncludeInput& in) {
  JsInclude out;
  if (in.jsFile.empty()) return out;
  const std::string name(PathFileNamePart(in.jsFile));
  if (!in.attachFolder) {
    out.include = ScriptElement(name);
    out.warning = Warning(ids::kJsModifyPathManually, name);
    return out;
  }
  if (!in.siteRoot.empty()) {
    std::string root = in.siteRoot;
    while (root.size() > 1 && IsPathSeparator(root.back())) root.pop_back();
    const std::string rootWithSeparator = root + "/";
    if (ToLowerAscii(in.jsFile).rfind(ToLowerAscii(rootWithSeparator), 0) == 0) {
      // The part behind the root keeps its leading '/': served from the site it is the script's
      // address, opened from the disk it follows the root's file address.
      const std::string behind = in.jsFile.substr(root.size());
      out.include = SiteRootForm(PathToScriptUrl(root, true), LinkToScriptUrl(behind, true));
      if (!in.advanced) out.checkCaption = ids::kAttachSiteRoot;
      return out;
    }
    out.include = ScriptElement(PathToScriptUrl(in.jsFile, true));
    out.warning = Warning(ids::kJsOutsideSiteRoot, name);
    if (!in.advanced) out.checkCaption = ids::kAddFileDirectory;
    return out;
  }
  if (!in.advanced) {
    out.include = ScriptElement(PathToScriptUrl(in.jsFile, true));
    out.warning = Warning(ids::kJsSiteRootNull, name);
    return out;
  }
  if (!in.jsWebPath.empty()) {
    std::string web = in.jsWebPath;
    while (!web.empty() && IsPathSeparator(web.back())) web.pop_back();
    out.include = ScriptElement(LinkToScriptUrl(web + "/" + name, true));
    return out;
  }
  out.include = ScriptElement(LinkToScriptUrl(name, true));
  out.warning = Warning(ids::kJsModifyPathManually, name);
  return out;
}

}  // namespace ob
