#pragma once

#include <string>
#include <string_view>

namespace ob {

// What the Publish JS dialog shows for the page's body: the element that loads the saved menu
// script, the warning line under it (empty: hidden) and the caption of the "attach the folder"
// check box (0: left as it is).
struct JsInclude {
  std::string include;
  std::string warning;
  unsigned checkCaption = 0;
};

struct JsIncludeInput {
  std::string jsFile;        // the saved script's full path; empty while none is chosen
  bool attachFolder = true;  // the check box
  std::string siteRoot;      // empty in the modes without a site root
  bool advanced = false;
  std::string jsWebPath;
};

// Every text from the user goes into its element escaped for where it stands (an attribute, or a
// script string inside the site-root form).
JsInclude BuildJsInclude(const JsIncludeInput& in);

}  // namespace ob
