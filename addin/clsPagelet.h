#pragma once

#include "addin/PageletIni.h"
#include "addin/host/HostApplication.h"
#include "platform/Automation.h"

#include <string>
#include <string_view>

namespace ob::addin {

// The handler of one server button of the widget bar: places a configured widget's HTML into the
// page open in the host.
struct AddinContext;

class clsPagelet {
 public:
  // Without a context the handler can place HTML but not run a button's click.
  explicit clsPagelet(HostApplication& host, AddinContext* context = nullptr) : host_(host), context_(context) {}

  WidgetType m_nWidgetType = kDropDownMenu;

  // The button whose clicks this object handles, and the host's bars it belongs to.
  void Wire(CommandBars* bars, CommandBarControl* button);
  CommandBarControl* button() const { return cbButton; }

  // A click on the button: the About window for the About button; otherwise re-configures the
  // widget selected in the page, or inserts a new one made by the button's server.
  void cbButton_Click(CommandBarControl& button);
  // Whether a widget may be placed into the open page now (asks to switch to the normal view).
  bool IsInsertable();
  void InsertWidget(short nIndex);
  // Re-configures the widget whose file is `sPgtFile` (relative to the page's folder) with the
  // server `sProgID` and replaces its HTML in the page.
  void ConfigWidget(const std::string& sProgID, const std::string& sPgtFile);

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

  void InsertNewServerWidget(Dispatch& server, const std::string& progId);
  void InsertOlderServerWidget(Dispatch& server, const std::string& progId, short nIndex);
  // Names the new widget's file, prepares its folder and gives the server the widget's description.
  std::string DescribeNewWidget(Dispatch& server, const std::string& folder, const std::string& progId);
  void SaveAndPlace(Dispatch& server, const std::string& folder, const std::string& relative);

  HostApplication& host_;
  AddinContext* context_ = nullptr;
  CommandBars* cbBars = nullptr;
  CommandBarControl* cbButton = nullptr;
};

// The relative file name of the widget selected in the open page; empty when none is selected.
std::string GetPgtFile(HostApplication& host);
// The local path of the open page; empty (after telling the user) when it is not a local file.
std::string GetCurrentFileFullPath(HostApplication& host);
// The open page's folder ending in "/"; empty when there is none.
std::string GetFilePath(HostApplication& host);
// A file named relative to the page's folder ("_pgtres\x.pgt") as a path of this system.
std::string PageFilePath(const std::string& folder, const std::string& relative);

// The id the widget's script element carries: "velmora_widgets:" and the file's relative name with
// every backslash made a hyphen.
std::string WidgetMarkerId(const std::string& relativePgtFile);

}  // namespace ob::addin
