/*
 * Does the work behind the New Widget dialog by driving a pagelet server through calls by name.
 * InitForm comes first: it keeps a pointer to the caller's request, which must stay alive while
 * PreviewAddress, Accept and Cancel use it, and lists the templates that belong to the requested
 * server. PreviewAddress turns the present choice into a page through CreatePreviewHTMLFile, and
 * Accept checks the choice and writes it to the request. TemplateServer stays loaded between calls
 * for reading files, while each preview creates a server of its own.
 */
#include "addin/NewWidgetForm.h"

#include "platform/Automation.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <unistd.h>

namespace ob::addin {

namespace {

namespace fs = std::filesystem;

std::string Text(unsigned id) { return GetStringTable(StringTableName::Addin).Get(id); }
void Critical(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONERROR); }
void Information(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONINFORMATION); }

// Folds only A to Z, so "apple" sorts before "Banana". Comparing as unsigned puts bytes above 127
// after ASCII whatever the signedness of char.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Both must hold: the call itself succeeded (a result of 0 or more) and the server answered true.
bool Read(Dispatch& server, const std::string& path) {
  Variant result;
  return server.InvokeByName("ReadConfigFile", DISPATCH_METHOD, {Variant::Text(path)}, &result) >= 0 && result.ToBool();
}

// Asked after Read, this tells which server the file just read belongs to.
std::string ProgIdOf(Dispatch& server) { return server.Get("ProgID").ToText(); }

std::string FileAddress(const std::string& path) { return "file://" + path; }

}  // namespace

NewWidgetForm::NewWidgetForm(AddinContext& context) : context_(context) {}

// An unset or empty variable means the fixed folder. "/srv/docs" gives
// "/srv/docs/velmora/Arbor/templates/base/", with or without a final slash.
std::string NewWidgetForm::SharedTemplateFolder() {
  if (const char* shared = std::getenv("ORBALUNE_SHARED_DOCUMENTS"); shared && *shared) {
    std::string folder = shared;
    if (folder.back() != '/') folder += '/';
    return folder + "velmora/Arbor/templates/base/";
  }
  return "/usr/share/velmora/Arbor/templates/base/";
}

// The user id keeps the folders of users who share a temporary directory apart: user 1000 gets
// "/tmp/velmora-widgets-1000/" when TMPDIR is unset or empty.
std::string NewWidgetForm::previewFolder() const {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : "/tmp";
  return base + "/velmora-widgets-" + std::to_string(getuid()) + "/";
}

// Needs request_ to be set. A folder that is missing or cannot be opened sets `ec` and adds
// nothing, so an absent shared folder is no error.
void NewWidgetForm::AppendTemplates(Dispatch& server, const std::string& folder, const std::string& extension) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != extension || !it->is_regular_file(ec)) continue;
    // The order matters: Read puts the file into the server, and the ProgID here and the Title
    // below then describe that file.
    if (!Read(server, path.string()) || ProgIdOf(server) != request_->sProgID) continue;
    templates_.push_back({path.filename().string(), server.Get("Title").ToText(), path.string()});
  }
}

bool NewWidgetForm::InitForm(NewWidgetRequest& request) {
  request_ = &request;
  listReloaded_ = false;
  try {
    // The same server as last time keeps its list and selection. The request pointer has already
    // been renewed above, since each use may bring another request.
    if (request.sProgID == LoadedProgID) return true;
    templates_.clear();
    selected = -1;
    widgetFile.clear();
    listReloaded_ = true;
    TemplateServer = context_.createServer(request.sProgID);
    if (!TemplateServer) return false;
    // The dot belongs to the text because path.extension() returns it too.
    const std::string extension = request.bArbor ? ".stm" : ".pgt";
    AppendTemplates(*TemplateServer, request.sPageletPath, extension);
    if (request.bArbor) AppendTemplates(*TemplateServer, SharedTemplateFolder(), ".stm");
    // Sorting comes before the first entry is selected, as `selected` is a position in the sorted
    // list. Being stable, it leaves the server folder's templates ahead of shared ones with an
    // equal title.
    std::stable_sort(templates_.begin(), templates_.end(),
                     [](const WidgetTemplateEntry& a, const WidgetTemplateEntry& b) { return LessNoCase(a.Title, b.Title); });
    if (!templates_.empty()) selected = 0;
    LoadedProgID = request.sProgID;
    return true;
  } catch (const std::exception& e) {
    Critical(std::string("InitForm: ") + e.what());
    return false;
  }
}

std::string NewWidgetForm::PreviewAddress() {
  try {
    if (!preview || !request_) return "about:blank";
    if (option == kBlank) return CreatePreviewHTMLFile(request_->sProgID, {}, true);
    if (option == kFromTemplate) {
      // The index is a public field the dialog sets, so it is checked on both sides: with two
      // templates only 0 and 1 pass.
      if (selected < 0 || selected >= static_cast<int>(templates_.size())) return "about:blank";
      return CreatePreviewHTMLFile(request_->sProgID, templates_[static_cast<std::size_t>(selected)].path, false);
    }
    return CreatePreviewHTMLFile(request_->sProgID, widgetFile, false);
  } catch (const std::exception& e) {
    Critical(std::string("PreviewWidget: ") + e.what());
    return "about:blank";
  }
}

std::string NewWidgetForm::CreatePreviewHTMLFile(const std::string& progId, const std::string& file, bool blank) {
  try {
    // An empty name is valid only for a blank widget, which is previewed from the server's state
    // as created.
    if (file.empty() && !blank) return "about:blank";
    ServerPtr server = context_.createServer(progId);
    if (!server) return "about:blank";
    if (!file.empty()) Read(*server, file);
    // A blank widget has read no file, so there is no type to compare.
    if (!blank && ProgIdOf(*server) != progId) return FileAddress(request_->sPageletPath + "previewerr.htm");
    const std::string folder = previewFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder may be left from an earlier preview, so its mode is set each time, to access for
    // the owner alone.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    server->Put("PreviewPath", Variant::Text(""));
    Variant ignored;
    const bool arbor = request_ && request_->bArbor;
    server->InvokeByName("WriteConfigFileEx", DISPATCH_METHOD,
                         {Variant::Text(folder + (arbor ? "Preview.stm" : "Preview.pgt")), Variant::Bool(!arbor)}, &ignored);
    std::string head, body;
    const int count = server->Call("GetHTMLSegmentNumber").ToInt();
    // Segments keep the server's order within each part: "script" pieces gather for the head and
    // "cursor" pieces for the body. Those with another position are left out of the page.
    for (int i = 0; i < count; ++i) {
      const auto index = Variant::I2(static_cast<std::int16_t>(i));
      const std::string position = server->Call("GetHTMLPosition", {index}).ToText();
      const std::string html = server->Call("GetHTMLBody", {index, Variant::I2(0)}).ToText();
      if (position == "cursor") body += html;
      if (position == "script") head += html;
    }
    std::string page = "<html>\r\n<head>\r\n";
    // 0014 is the length of "about:internet", so the count and the address must change together.
    if (!context_.edition.olderHost) page += "<!-- saved from url=(0014)about:internet -->\r\n";
    page += "<title>Preview</title>\r\n" + head + "</head>\r\n<body>\r\n" + body + "\r\n</body>\r\n</html>\r\n";
    const std::string path = folder + "preview.htm";
    std::string error;
    // Throwing hands a failed write to the handler below, which reports it and returns
    // "about:blank".
    if (!WriteFileAtomically(path, page, &error)) throw std::runtime_error(error);
    return FileAddress(path);
  } catch (const std::exception& e) {
    Critical(std::string("CreatePreviewHTMLFile: ") + e.what());
    return "about:blank";
  }
}

// Each false return leaves bOk as it was and comes after a message or question, except when there
// is no request at all.
bool NewWidgetForm::Accept() {
  if (!request_) return false;
  NewWidgetRequest& r = *request_;
  if (option == kBlank) {
    r.sTemplatePgtFile.clear();
  } else if (option == kFromTemplate) {
    if (selected < 0 || selected >= static_cast<int>(templates_.size())) {
      Information(Text(ids::addin::kSelectTemplate));
      return false;
    }
    r.sTemplatePgtFile = templates_[static_cast<std::size_t>(selected)].path;
  } else if (option == kFromFile) {
    r.sTemplatePgtFile = widgetFile;
    if (widgetFile.empty()) {
      Information(Text(ids::addin::kSelectWidgetFile));
      return false;
    }
  }
  // A blank widget has no file and goes straight to success.
  if (!r.sTemplatePgtFile.empty()) {
    // The file is read again because TemplateServer may hold another one by now; the ProgID test
    // below depends on this read.
    if (!TemplateServer || !Read(*TemplateServer, r.sTemplatePgtFile)) {
      Critical(Text(ids::addin::kTemplateUnreadable));
      return false;
    }
    // The question appears only when the types differ. Yes accepts the file all the same, and any
    // other answer keeps the dialog open.
    if (ProgIdOf(*TemplateServer) != r.sProgID &&
        ShowPrompt(Text(ids::addin::kOtherWidgetType), {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  r.bOk = true;
  return true;
}

// Clears the file along with the flag, so no choice from an earlier Accept stays in the request.
void NewWidgetForm::Cancel() {
  if (!request_) return;
  request_->bOk = false;
  request_->sTemplatePgtFile.clear();
}

}  // namespace ob::addin
