#pragma once

#include "addin/PageletIni.h"
#include "addin/host/HostApplication.h"
#include "platform/Automation.h"

#include <string>
#include <string_view>

namespace ob::addin {

// The handler of one server button of the widget bar: places a configured widget's HTML into the
// page open in the host.
class clsPagelet {
 public:
  explicit clsPagelet(HostApplication& host) : host_(host) {}

  WidgetType m_nWidgetType = kDropDownMenu;

  // Asks the server for the widget's HTML segment by segment and places each into the page: body
  // code at the caret or over the widget's earlier code, the runtime include into the head. Each
  // segment is one undo step of the host. Reports its own errors.
  void InsertHTML(Dispatch& obPagelet, const std::string& sRelativePgtFile);

  // The first script block of `s` that includes this widget type's runtime; empty when none.
  std::string LookupHeaderScript(std::string_view s) const;

  // The hidden credit links of this widget type in `body` reduced to the last one (each removed
  // link with the CR LF pairs after it). Gives `body` unchanged when it holds one link or none.
  std::string TrimCreditLinks(const std::string& body) const;

 private:
  void PlaceBodyCode(HtmlDocument& doc, std::string html, const std::string& relative);
  void PlaceHeadCode(HtmlDocument& doc, const std::string& html);
  void TrimBody(HtmlDocument& doc);

  HostApplication& host_;
};

// The id the widget's script element carries: "velmora_widgets:" and the file's relative name with
// every backslash made a hyphen.
std::string WidgetMarkerId(const std::string& relativePgtFile);

}  // namespace ob::addin
