// What a click on a widget button does: page checks, a new widget, or re-configuring the selected one.
#include "addin/AddinContext.h"
#include "addin/Connect.h"
#include "addin/WidgetFile.h"
#include "addin/clsPagelet.h"
#include "addin/host/CommandBars.h"
#include "addin/host/HostError.h"
#include "platform/Automation.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace ob::addin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPreviewFolder = "_pgtres/";
constexpr const char* kSettingsSection = "Main";
constexpr const char* kShowTipKey = "Show Prompt After Insert";

std::string Text(unsigned id) { return GetStringTable(StringTableName::Addin).Get(id); }
void Critical(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONERROR); }
void Information(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONINFORMATION); }
void Warning(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONWARNING); }

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string ErrorText(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return code;
}

// Calls a member of the server; a failure becomes the error the calling procedure reports.
Variant Call(Dispatch& server, std::string_view name, const std::vector<Variant>& args = {}) {
  Variant result;
  const HRESULT hr = server.InvokeByName(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &result);
  if (hr < 0) throw HostError("The widget's server failed in " + std::string(name) + " (" + ErrorText(hr) + ").");
  return result;
}

void Put(Dispatch& server, std::string_view name, const Variant& value) {
  const HRESULT hr = server.Put(name, value);
  if (hr < 0) throw HostError("The widget's server refused " + std::string(name) + " (" + ErrorText(hr) + ").");
}

bool MakesSupportFolder(WidgetType type) { return type == kDropDownMenu || type == kArbor; }

}  // namespace

std::string PageFilePath(const std::string& folder, const std::string& relative) {
  std::string path = folder + relative;
  for (std::size_t i = folder.size(); i < path.size(); ++i)
    if (path[i] == '\\') path[i] = '/';
  return path;
}

std::string GetCurrentFileFullPath(HostApplication& host) {
  try {
    PageWindow* page = host.ActivePageWindow();
    if (!page) return {};
    const std::string location = page->Document().Location();
    std::string path;
    if (StartsNoCase(location, "file:///")) {
      path = location.substr(7);  // keeps the leading "/" of the absolute path
    } else if (StartsNoCase(location, "file://localhost/")) {
      path = location.substr(16);
    }
    if (path.empty()) {
      std::string text = Text(ids::addin::kNotLocalPage);
      const std::size_t at = text.find("%s");
      if (at != std::string::npos) text.replace(at, 2, location);
      Information(text);
      return {};
    }
    // A file address's path is percent-encoded; the file system wants the bytes.
    return PercentDecoded(path);
  } catch (const std::exception& e) {
    Critical(std::string("GetCurrentFileFullPath: ") + e.what());
    return {};
  }
}

std::string GetFilePath(HostApplication& host) {
  const std::string path = GetCurrentFileFullPath(host);
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

std::string GetPgtFile(HostApplication& host) {
  try {
    PageWindow* page = host.ActivePageWindow();
    if (!page) return {};
    HtmlDocument& doc = page->Document();
    if (StartsNoCase(doc.SelectionType(), "none") && doc.SelectionType().size() == 4) return {};
    std::string file = PgtFileFromMarkerId(doc.ActiveElementId());
    if (file.empty()) file = PgtFileFromMarkerId(doc.SelectionParentId());
    return file;
  } catch (const std::exception& e) {
    Critical(std::string("GetPgtFile: ") + e.what());
    return {};
  }
}

void clsPagelet::Wire(CommandBars* bars, CommandBarControl* button) {
  cbBars = bars;
  cbButton = button;
  if (cbButton) cbButton->SetClickHandler([this](CommandBarControl& clicked) { cbButton_Click(clicked); });
}

void clsPagelet::cbButton_Click(CommandBarControl& button) {
  if (!context_) return;
  int tag = 0;
  try {
    tag = std::stoi(button.Tag());
  } catch (...) {
    return;
  }
  if (tag == -1) {
    if (context_->windows) context_->windows->ShowAbout();
    return;
  }
  if (tag < 0 || static_cast<std::size_t>(tag) >= context_->ServerProgIDs.size()) return;
  if (!IsInsertable()) return;
  m_nWidgetType = WidgetTypeFromCaption(button.Caption());
  const std::string pgtFile = GetPgtFile(host_);
  if (!pgtFile.empty()) {
    ConfigWidget(context_->ServerProgIDs[static_cast<std::size_t>(tag)], pgtFile);
  } else {
    InsertWidget(static_cast<short>(tag));
  }
}

bool clsPagelet::IsInsertable() {
  try {
    PageWindow* page = host_.ActivePageWindow();
    if (!page) return false;
    if (page->Address().rfind("unsaved://", 0) == 0) {
      Information(Text(ids::addin::kSaveFirst));
      return false;
    }
    if (page->ViewMode() == PageWindow::kNormalView) return true;
    if (ShowPrompt(Text(ids::addin::kSwitchToNormalView), {}, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    page->SetViewMode(PageWindow::kNormalView);
    return true;
  } catch (const std::exception& e) {
    Critical(std::string("IsInsertable: ") + e.what());
    return false;
  }
}

std::string clsPagelet::DescribeNewWidget(Dispatch& server, const std::string& folder, const std::string& progId) {
  const double now = context_->now();
  const std::string stamp = WidgetStamp(now);
  const std::string relative = WidgetFileName(m_nWidgetType, stamp, progId);
  if (MakesSupportFolder(m_nWidgetType)) {
    std::error_code ec;
    const std::string support = folder + "_pgtres";
    if (!fs::exists(fs::symlink_status(support, ec))) fs::create_directory(support, ec);
    Put(server, "PreviewPath", Variant::Text(kPreviewFolder));
  }
  Put(server, "Title", Variant::Text("FP" + stamp));
  Put(server, "ProgID", Variant::Text(progId));
  Put(server, "LastUpdateTime", Variant::Date(now));
  Put(server, "Description", Variant::Text(""));
  return relative;
}

void clsPagelet::SaveAndPlace(Dispatch& server, const std::string& folder, const std::string& relative) {
  if (!Call(server, "WriteConfigFileEx", {Variant::Text(PageFilePath(folder, relative)), Variant::Bool(false)}).ToBool()) {
    Critical(Text(ids::addin::kWidgetNotSaved));
    return;
  }
  InsertHTML(server, relative);
  if (context_->settings.GetBool(kSettingsSection, kShowTipKey, true) && context_->windows)
    context_->windows->ShowTipAfterInsert();
}

void clsPagelet::InsertWidget(short nIndex) {
  try {
    if (!context_ || nIndex < 0 || static_cast<std::size_t>(nIndex) >= context_->ServerProgIDs.size()) return;
    if (GetCurrentFileFullPath(host_).empty()) return;
    const std::string progId = context_->ServerProgIDs[static_cast<std::size_t>(nIndex)];
    ServerPtr server = context_->createServer(progId);
    if (!server) throw HostError("The widget's server " + progId + " cannot be created.");
    Variant ignored;
    if (server->InvokeByName("SetShowNewDlg", DISPATCH_METHOD, {Variant::Bool(true)}, &ignored) < 0) {
      InsertOlderServerWidget(*server, progId, nIndex);
    } else {
      InsertNewServerWidget(*server, progId);
    }
  } catch (const std::exception& e) {
    Critical(std::string("InsertWidget: ") + e.what());
  }
}

void clsPagelet::InsertNewServerWidget(Dispatch& server, const std::string& progId) {
  const std::string folder = GetFilePath(host_);
  const std::string relative = DescribeNewWidget(server, folder, progId);
  Put(server, "TargetHTMLFile", Variant::Text(folder));
  Call(server, "SetSavePath", {Variant::Text(PageFilePath(folder, relative))});
  if (!Call(server, "Config").ToBool()) return;
  SaveAndPlace(server, folder, relative);
}

void clsPagelet::InsertOlderServerWidget(Dispatch& server, const std::string& progId, short nIndex) {
  if (!context_->windows) return;
  NewWidgetRequest request;
  request.sProgID = progId;
  request.sHTMLFilePath = GetFilePath(host_);
  request.sPageletPath = context_->ServerFolders[static_cast<std::size_t>(nIndex)];
  if (m_nWidgetType == kArbor) request.sPageletPath += "templates/base/";
  request.bArbor = m_nWidgetType == kArbor;
  if (!context_->windows->RunNewWidget(request) || !request.bOk) return;

  const std::string folder = GetFilePath(host_);
  const std::string& chosen = request.sTemplatePgtFile;
  if (!chosen.empty() && FolderWithSeparator(chosen) == folder + "_pgtres/") {
    // A widget file of this very page: configure it rather than copy it.
    ConfigWidget(progId, "_pgtres\\" + chosen.substr(chosen.find_last_of('/') + 1));
    return;
  }
  server.Put("TargetHTMLFile", Variant::Text(GetCurrentFileFullPath(host_)));
  if (!chosen.empty()) Call(server, "ReadConfigFile", {Variant::Text(chosen)});
  if (!Call(server, "Config").ToBool()) return;
  const std::string relative = DescribeNewWidget(server, folder, progId);
  SaveAndPlace(server, folder, relative);
}

void clsPagelet::ConfigWidget(const std::string& sProgID, const std::string& sPgtFile) {
  try {
    if (!context_) return;
    const std::string page = GetCurrentFileFullPath(host_);
    if (page.empty()) return;
    ServerPtr server = context_->createServer(sProgID);
    if (!server) {
      Critical(Text(ids::addin::kWidgetNotInstalled));
      return;
    }
    const std::string folder = GetFilePath(host_);
    const std::string file = PageFilePath(folder, sPgtFile);
    const bool ok = Call(*server, "ReadConfigFile", {Variant::Text(file)}).ToBool();
    const bool sameServer = Call(*server, "ProgID").ToText() == sProgID;
    if (!ok && sameServer) return;
    if (!sameServer) {
      Warning(Text(ids::addin::kConfigFileUnreadable));
      return;
    }
    server->Put("TargetHTMLFile", Variant::Text(page));
    Variant ignored;
    server->InvokeByName("SetShowNewDlg", DISPATCH_METHOD, {Variant::Bool(false)}, &ignored);
    if (MakesSupportFolder(m_nWidgetType)) Put(*server, "PreviewPath", Variant::Text(kPreviewFolder));
    if (!Call(*server, "Config").ToBool()) return;
    if (MakesSupportFolder(m_nWidgetType) && sPgtFile.find("_pgtres") == std::string::npos) {
      // A widget file of the older layout keeps its pictures beside the page unless it names the
      // support folder itself.
      std::ifstream in(file, std::ios::binary);
      std::string head(1024, '\0');
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      head.resize(static_cast<std::size_t>(in.gcount()));
      if (head.find(Call(*server, "PreviewPath").ToText()) == std::string::npos)
        Put(*server, "PreviewPath", Variant::Text(""));
    }
    Call(*server, "WriteConfigFile", {Variant::Text(file)});
    InsertHTML(*server, sPgtFile);
  } catch (const std::exception& e) {
    Critical(std::string("ConfigWidget: ") + e.what());
  }
}

}  // namespace ob::addin
