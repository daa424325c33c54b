/*
 * Carries the designer from process start to exit: InitInstance gives it a work folder, Run holds
 * one editing session and ExitInstance deletes what was left behind. A session builds the
 * document, then the frame over it, blocks in the frame's modal loop and takes both down in
 * reverse order before the options are written. InitInstance must come before Run. The rest
 * answers the session's questions, such as where its folders are and which file to open first.
 */
#include "app/COrbaluneApp.h"

#include "app/COrbaluneDoc.h"
#include "app/Options.h"
#include "controls/MessageBoxResource.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/Profile.h"
#include "resources/OrbaluneStringIds.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ob {

namespace {
constexpr unsigned kAccessFolderFailed = 104;

// An empty TMPDIR counts as unset. Trailing slashes go, so "/var/tmp//" becomes "/var/tmp", but a
// lone "/" stays.
std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  // create_directory returns false for a folder that already exists, so the second test accepts
  // one that another process made just after the first. Only the last level is created; the parent
  // must exist.
  return fs::create_directory(path, ec) || fs::is_directory(path, ec);
}

}  // namespace

void DesignerUi::Message(unsigned id, const std::string& argument) {
  MessageBoxResource(MB_OK | MB_ICONERROR, id, argument);
}

COrbaluneApp& TheApp() {
  static COrbaluneApp app;
  return app;
}

COrbaluneApp::COrbaluneApp() = default;
COrbaluneApp::~COrbaluneApp() {
  // An object that never ran InitInstance has nothing to clean up and must not clear an
  // application pointer it did not set.
  if (!installed_) return;
  ExitInstance();
  SetApp(nullptr);
}

void COrbaluneApp::InitInstance() {
  SetApp(this);
  installed_ = true;
  randomState_ = static_cast<std::uint32_t>(std::time(nullptr));
  // A folder of this process's own: the clean-up at exit can then never touch another program's
  // files in the shared temporary folder.
  const std::string temp = TempFolder();
  if (ownFolder_.Create(temp)) {
    workFolder = ownFolder_.path();
    privateWorkFolder = true;
    RemoveAbandonedWorkFolders(temp);
  } else {
    // The shared folder serves as a fallback; the false flag is what keeps ExitInstance from
    // removing it.
    workFolder = temp;
    privateWorkFolder = false;
  }
}

void COrbaluneApp::ExitInstance() {
  // Whatever is in the folder is ours: the preview pages, their pictures and the rest go with it.
  if (privateWorkFolder) ownFolder_.Remove();
  // With the flag down and the list cleared below, a second call does nothing. That matters
  // because the destructor calls ExitInstance again after an explicit call.
  privateWorkFolder = false;
  for (const std::string& path : pendingDeletions) {
    std::error_code ec;
    // Folders in the list are left alone, and the error codes keep a failed deletion from
    // throwing, which would end the process when called from the destructor.
    if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
  }
  pendingDeletions.clear();
}

// Empty variables count as unset. With only a home of "/home/u" the result is
// "/home/u/.local/share"; with neither it is empty, which makes MakeDataFolders fall back to the
// install folder.
std::string UserDataFolderFor(const char* xdgDataHome, const char* home) {
  std::string base;
  if (xdgDataHome && *xdgDataHome) base = xdgDataHome;
  else if (home && *home) base = std::string(home) + "/.local/share";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

void COrbaluneApp::MakeDataFolders(DesignerUi& ui) {
  std::string base = UserDataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (base.empty()) {
    userDataFolder = GetInstallFolder();
  } else {
    std::error_code ec;
    // Creates all missing levels, which MakeFolder cannot do. Its error is not looked at, since a
    // base that is still missing makes the next MakeFolder fail and report.
    fs::create_directories(base, ec);
    std::string folder = base + "/Velmora";
    if (!MakeFolder(folder)) {
      ui.Message(kAccessFolderFailed, folder);
      userDataFolder = folder;
    } else {
      folder += "/Orbalune";
      if (!MakeFolder(folder)) ui.Message(kAccessFolderFailed, folder);
      userDataFolder = folder;
    }
  }
  std::error_code ec;
  sharedDataFolder = fs::is_directory(kSharedDataFolder, ec) ? kSharedDataFolder : "";
}

int COrbaluneApp::Run(MenuPagelet* menu, DesignerUi& ui) {
  // Settings that cannot be written are said once a process. The first-start sheet is then left
  // out: what it asks could not be kept, so it would come back at every start.
  const bool settingsKept = Profile::Get().CanKeepSettings();
  if (!settingsKept && !settingsWarned_) {
    settingsWarned_ = true;
    ui.Message(ids::kSettingsNotKept, Profile::Get().path());
  }
  if (settingsKept && GetOptionsWorkspace().firstLoad != 0) ui.ShowFirstLoadSheet();
  ui.StartNewsCheck();
  if (mode == 1) ui.ShowSplash();
  handedOverMenu = menu;
  browserVersion = 6;
  MakeDataFolders(ui);

  int result = 0;
  {
    // Only mode 2 edits the caller's menu; in other modes the document gets none, though
    // handedOverMenu is set in all of them.
    auto document = std::make_unique<COrbaluneDoc>(mode, mode == 2 ? menu : nullptr);
    std::unique_ptr<DesignerFrame> frame = ui.CreateFrame(*document);
    if (frame) {
      document->OnNewDocument();
      result = frame->RunModal();
    }
    // The frame was built on a reference to the document, so it goes first, before the document
    // closes.
    frame.reset();
    document->OnCloseDocument();
  }
  // The option groups go with the run; the values they kept until now reach the profile.
  DeleteOptions();
  handedOverMenu = nullptr;
  // Comes last, so the new process starts after this session's document is closed and its options
  // are written.
  if (restart && mode == 1) ui.StartProgram(GetInstallFolder() + "/orbalune", {});
  return result;
}

std::string COrbaluneApp::TakeStartFile(bool shiftDown, bool& startDialog) {
  std::string text = fileToOpen;
  // The name is used once: a later call finds it empty and can go on to the last menu instead.
  fileToOpen.clear();
  while (!text.empty() && text.front() == '"') text.erase(text.begin());
  while (!text.empty() && text.back() == '"') text.pop_back();
  std::string open;
  std::error_code ec;
  if (mode == 1 && !text.empty()) {
    if (fs::is_regular_file(text, ec)) open = text;
  } else if (mode == 1 && !shiftDown && GetOptionsGeneral().reloadLastMenu != 0) {
    text = GetProfileString("Recent Files", "File1");
    if (!text.empty() && fs::is_regular_file(text, ec)) open = text;
  }
  // Outside mode 2 the dialog depends on text, not on open: a name that was given or remembered
  // keeps it away even when no such file exists. Without a stored setting it is shown.
  if (mode == 2) startDialog = showNewDialog;
  else startDialog = GetProfileInt("Windows\\StartUp", "ShowAtStart", 1) != 0 && text.empty();
  return open;
}

std::string COrbaluneApp::GetInstallFolder() const {
  if (!installFolderOverride.empty()) return installFolderOverride;
  Dl_info info{};
  // Finds the binary that contains TheApp, which may be a library and not the running program.
  // canonical follows links, so the folder is that of the real file.
  if (dladdr(reinterpret_cast<void*>(&TheApp), &info) && info.dli_fname) {
    std::error_code ec;
    fs::path p = fs::canonical(info.dli_fname, ec);
    if (!ec) return p.parent_path().string();
  }
  return ".";
}

int COrbaluneApp::Random() {
  // The C library's classic generator, so menu names spread as they always did.
  randomState_ = randomState_ * 1103515245u + 12345u;
  // The result lies between 0 and 32767, taken from the upper bits. A state of 1 becomes
  // 1103527590, and divided by 65536 that gives 16838.
  return static_cast<int>((randomState_ / 65536u) % 32768u);
}

std::int64_t COrbaluneApp::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool COrbaluneApp::previewEditMode() const { return GetProfileInt("ToolBars", "Edit mode", 0) != 0; }

}  // namespace ob
