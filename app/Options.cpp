/*
 * Holds the designer's option groups in memory and moves their values between the profile, the
 * option pages and the open document. The three getters build their group on first use, and its
 * constructor reads the profile. On OK the page functions clamp the answers, write them, copy some
 * into the document's menu and refresh the preview. Values kept for the whole run are compared
 * with a snapshot of what the profile last held, so a destructor writes just those that still
 * differ. DeleteOptions therefore has to run while the profile can still be written. The rest
 * looks after the candidate preview pages: their stored list, and editing one through a temporary
 * copy without markers.
 */
#include "app/Options.h"

#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "controls/MessageBoxResource.h"
#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "controls/FileFunctions.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"
#include "script/PreviewPage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace ob {

namespace {
constexpr const char* kOptions = "Options";
constexpr const char* kWorkspace = "Workspace";
constexpr const char* kPreview = "Preview";
constexpr const char* kCandidates = "Preview\\HTML";
constexpr unsigned kClearUndoQuestion = 51022, kLayoutLater = 4031, kLayoutNextStartEmbedded = 4032,
                   kRestartQuestion = 248, kPreviewColorLabel = 310;

std::unique_ptr<COptionsGeneral> g_general;
std::unique_ptr<COptionsWorkspace> g_workspace;
std::unique_ptr<COptionsPreviewSetup> g_preview;

// The casts to unsigned char matter because std::tolower is undefined for negative values, which a
// plain char above 127 can be. The comparison goes byte by byte, and an empty prefix matches every
// text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Fills `error` only when the file cannot be opened. A failure while reading returns false with
// `error` untouched, so the caller has to fall back to the system's last error text.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = FormatText(LoadString(51004), path);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool EqualNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// Writes a kept value when it differs from what this group last wrote or read.
void WriteKept(const char* section, const char* key, int value, int& last) {
  // `last` is the caller's snapshot and is updated after the write, so a second call with the same
  // value, such as the destructor's after an OK, writes nothing.
  if (value == last) return;
  WriteProfileInt(section, key, value);
  last = value;
}

void WriteGeneralKeptValues(COptionsGeneral& o) {
  WriteKept(kOptions, "Reload Last Menu", o.reloadLastMenu, o.kept.reloadLastMenu);
  WriteKept(kOptions, "Enable Undo/Redo", o.enableUndo, o.kept.enableUndo);
  WriteKept(kOptions, "Enable Link Site Root", o.linkSiteRoot, o.kept.linkSiteRoot);
}

void WritePreviewKeptValues(COptionsPreviewSetup& o) {
  WriteKept(kPreview, "Auto Refresh", o.autoRefresh, o.kept.autoRefresh);
  WriteKept(kPreview, "Prompt to Refresh", o.promptRefresh, o.kept.promptRefresh);
  WriteKept(kPreview, "Use IE Context Menu", o.useContextMenu, o.kept.useContextMenu);
  WriteKept(kPreview, "Left Margin", o.leftMargin, o.kept.leftMargin);
  WriteKept(kPreview, "Top Margin", o.topMargin, o.kept.topMargin);
}
}  // namespace

// General.

COptionsGeneral::COptionsGeneral() {
  reloadLastMenu = GetProfileInt(kOptions, "Reload Last Menu", 0);
  enableUndo = GetProfileInt(kOptions, "Enable Undo/Redo", 1);
  linkSiteRoot = GetProfileInt(kOptions, "Enable Link Site Root", 0);
  // The snapshot is taken straight after the read, so a run that changes none of these three
  // leaves their profile entries alone.
  kept = {reloadLastMenu, enableUndo, linkSiteRoot};
  ReadPageValues();
}

COptionsGeneral::~COptionsGeneral() { WriteGeneralKeptValues(*this); }

// Runs at construction and again when the page opens, replacing any unsaved change in these six
// fields. The three kept values are left out, because the profile may still hold older values for
// them than this object does.
void COptionsGeneral::ReadPageValues() {
  showSelectBorder = GetProfileInt(kOptions, "Show Select Border", 1);
  noShowAlways = GetProfileInt(kOptions, "No Show Always", 0);
  showTime = GetProfileInt(kOptions, "ShowTime", 5000);
  noShowFastTip = GetProfileInt(kOptions, "No Show Fast Tip", 0);
  noSavePgtResource = GetProfileInt(kOptions, "No Save PGT resource", 0);
  wittySort = GetProfileInt(kOptions, "WittySort", 1);
}

void COptionsGeneral::SaveOnOk(COrbaluneDoc* document, bool warnOldFiles) {
  WriteProfileInt(kOptions, "Show Select Border", showSelectBorder);
  WriteProfileInt(kOptions, "No Show Always", noShowAlways);
  WriteProfileInt(kOptions, "ShowTime", showTime);
  WriteProfileInt(kOptions, "No Show Fast Tip", noShowFastTip);
  WriteProfileInt(kOptions, "No Save PGT resource", noSavePgtResource);
  WriteProfileInt(kOptions, "WittySort", wittySort);
  // The values otherwise kept until the end of the run are written now as well: readers outside
  // the designer's windows see them at once, and a run that ends abnormally does not lose them.
  WriteGeneralKeptValues(*this);
  // The profile entry has the opposite sense of the box: warning switched on is stored as 0,
  // switched off as 1.
  const int noShowNotice = warnOldFiles ? 0 : 1;
  WriteProfileInt("Windows\\Open file", "No Show Notice", noShowNotice);
  // Without a document the profile is already up to date and only the hand-over below is skipped.
  if (!document) return;
  document->noShowNotice = noShowNotice;
  document->showSelectBorder = showSelectBorder;
  document->noShowAlways = noShowAlways;
  document->noShowTime = showTime;
  if (MenuPagelet* menu = document->menu()) {
    menu->noSavePgtResource = noSavePgtResource;
    menu->wittySort = wittySort;
    menu->showSelectBorder = showSelectBorder;
  }
  document->views().RefreshPreview();
}

// For example, 70000 gives 60000, 0 gives 1 and 5000 stays as it is.
int ClampBorderDelay(int ms) {
  if (ms > kBorderDelayMax) return kBorderDelayMax;
  return ms == 0 ? 1 : ms;
}

// Only the history is touched here; the caller has to store the returned state in the option.
// Answering anything but Yes when switching off returns true, so the box goes back to checked.
bool SwitchUndo(bool on) {
  if (!on && MessageBoxResource(MB_YESNO | MB_ICONQUESTION, kClearUndoQuestion) != IDYES) return true;
  // Both switching on and a confirmed switching off discard the whole history and record one step
  // with label 0 as the new starting point.
  DeleteUndoManager();
  GetUndoManager()->RecordStep(0);
  return on;
}

// Workspace.

int ClampLayout(int stored) { return std::clamp(stored, 0, 2); }
int LayoutForScreen(int screenWidth) { return screenWidth <= 800 ? 2 : 1; }

COptionsWorkspace::COptionsWorkspace() {
  const int stored = GetProfileInt(kWorkspace, "Layout", 0);
  layout = ClampLayout(stored);
  // The snapshot holds the raw number, not the clamped one. A stored 7 gives layout 2 and snapshot
  // 7, so the destructor sees a difference and writes 2 back.
  keptLayout = stored;
  firstLoad = GetProfileInt(kWorkspace, "FirstLoad", 1);
}

COptionsWorkspace::~COptionsWorkspace() {
  WriteKept(kWorkspace, "Layout", layout, keptLayout);
  // Written without comparing, so the next run reads 0, while `firstLoad` keeps telling this run
  // what it found at its start.
  WriteProfileInt(kWorkspace, "FirstLoad", 0);
}

bool ApplyWorkspaceOk(COptionsWorkspace& options, int newLayout, OptionsOrigin origin, int launchMode,
                      COrbaluneApp& app) {
  // Taken before the assignment so that the old layout can be compared with the clamped new one: a
  // request for 5 while layout 2 is active counts as no change.
  const int before = options.layout;
  options.layout = ClampLayout(newLayout);
  WriteProfileInt(kWorkspace, "Layout", options.layout);
  // The snapshot follows the immediate write; otherwise the destructor would write the same layout
  // again.
  options.keptLayout = options.layout;
  // The first start gets its message even when the layout did not change, so this test has to come
  // before the comparison.
  if (origin == OptionsOrigin::FirstStart) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, kLayoutLater);
    return false;
  }
  if (options.layout == before) return false;
  if (launchMode == 2) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, kLayoutNextStartEmbedded);
    return false;
  }
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, kRestartQuestion) != IDYES) return false;
  app.restart = 1;
  return true;
}

// Preview.

int ReadMargin(int stored) {
  // Compared unsigned: a negative value is as far out of range as a large one.
  return static_cast<unsigned>(stored) > static_cast<unsigned>(kMarginMax) ? kMarginMax : stored;
}

COptionsPreviewSetup::COptionsPreviewSetup() {
  autoRefresh = GetProfileInt(kPreview, "Auto Refresh", 1);
  promptRefresh = GetProfileInt(kPreview, "Prompt to Refresh", 1);
  useContextMenu = GetProfileInt(kPreview, "Use IE Context Menu", 1);
  leftMargin = ReadMargin(GetProfileInt(kPreview, "Left Margin", 5));
  topMargin = ReadMargin(GetProfileInt(kPreview, "Top Margin", 5));
  // The margins are read again without the range rule, so the snapshot shows what the profile
  // really holds. A stored 250 gives margin 100 and snapshot 250, and the next write of the kept
  // values corrects the entry to 100.
  kept = {autoRefresh, promptRefresh, useContextMenu, GetProfileInt(kPreview, "Left Margin", 5),
          GetProfileInt(kPreview, "Top Margin", 5)};
  htmlPath = GetProfileString(kPreview, "HTML Path");
  showHtmlInPreview = GetProfileInt(kPreview, "Show HTML in Preview", 0);
  showHtmlInExternalPreview = GetProfileInt(kPreview, "Show HTML in External Preview", 1);
}

COptionsPreviewSetup::~COptionsPreviewSetup() { WritePreviewKeptValues(*this); }

std::vector<std::string> LoadCandidatePages() {
  std::vector<std::string> pages;
  const int count = GetProfileInt(kCandidates, "size", 0);
  // The keys count from 1, "file 1" up to "file <size>". Gaps, vanished files and pages without a
  // marker are passed over, so the result can be shorter than the stored size.
  for (int i = 1; i <= count; ++i) {
    const std::string page = GetProfileString(kCandidates, "file " + std::to_string(i));
    // With the error code overload an unreachable path counts as not a regular file instead of
    // throwing.
    std::error_code ec;
    if (page.empty() || !std::filesystem::is_regular_file(page, ec)) continue;
    if (FindMarker(page) >= 0) pages.push_back(page);
  }
  return pages;
}

void SaveCandidatePages(const std::vector<std::string>& pages) {
  // Clearing the section first removes leftover keys: going from five pages to two would otherwise
  // leave "file 3" to "file 5" behind.
  Profile::Get().DeleteSection(kCandidates);
  WriteProfileInt(kCandidates, "size", static_cast<int>(pages.size()));
  for (std::size_t i = 0; i < pages.size(); ++i)
    WriteProfileString(kCandidates, "file " + std::to_string(i + 1), pages[i]);
}

bool IsCandidatePageName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // A last dot in front of the last slash belongs to a folder name, so "site.htm/page" has no
  // extension and is refused.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  // The letters may stand anywhere after the dot, so "xhtml" and "shtml" pass too.
  return path.find("htm", dot + 1) != std::string::npos;
}

bool HasCandidatePage(const std::vector<std::string>& rows, const std::string& path) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return StartsWithNoCase(row, path); });
}

// The selection stays at the same index, where the following row has moved up, or goes to the new
// last row. Deleting row 3 of 4 gives min(3, 2) = 2; deleting row 1 of 2 leaves only row 0.
int RowAfterDelete(int deleted, int rowsBefore) {
  const int rowsAfter = rowsBefore - 1;
  if (rowsAfter <= 1) return 0;
  return std::min(deleted, rowsAfter - 1);
}

void ApplyPreviewSetupOk(COptionsPreviewSetup& options, const PreviewSetupAnswer& answer, COrbaluneDoc* document) {
  options.leftMargin = ReadMargin(answer.leftMargin);
  options.topMargin = ReadMargin(answer.topMargin);
  MenuPagelet* menu = document ? document->menu() : nullptr;
  // Compared with the text the page opened with, ignoring case, so retyping "#ffcc00" as "#FFCC00"
  // records no undo step.
  if (menu && !EqualNoCase(answer.colorText, answer.firstColorText)) {
    if (GlobalSettings* settings = menu->GetGlobalSettings()) {
      settings->preview_bg_color = answer.colorText;
      menu->model().NotifyChanged(MenuChange::kSettingsChanged, nullptr);
      if (IsUndoEnabled()) GetUndoManager()->RecordStep(kPreviewColorLabel);
    }
  }
  options.htmlPath = answer.selectedPage;
  options.showHtmlInPreview = answer.showHtmlInPreview;
  options.showHtmlInExternalPreview = answer.showHtmlInExternalPreview;
  WriteProfileInt(kPreview, "Show HTML in Preview", options.showHtmlInPreview);
  WriteProfileInt(kPreview, "Show HTML in External Preview", options.showHtmlInExternalPreview);
  WriteProfileString(kPreview, "HTML Path", options.htmlPath);
  // The margins set above belong to the kept values; writing them here saves them with the OK
  // instead of at the end of the run.
  WritePreviewKeptValues(options);
  SaveCandidatePages(answer.pages);
  if (menu) {
    menu->showHtmlInPreview = options.showHtmlInPreview;
    menu->showHtmlInExternalPreview = options.showHtmlInExternalPreview;
    if (options.htmlPath.empty()) {
      // Without a page the path and the marker offset are reset together; -1 is also what
      // RemoveMarkers returns for no marker.
      menu->previewPagePath.clear();
      menu->markerOffset = -1;
    } else {
      SetPreviewPage(*menu, options.htmlPath);
    }
  }
  // Comes last, so the refresh sees the margins, the colour and the page already in place.
  if (document) document->views().RefreshPreview();
}

// The copy stays in the page's folder, so relative links in it still resolve: "site/index.html"
// becomes "site/index~MenuTmp~~.htm". A name without an extension is used whole.
std::string PageEditCopyName(const std::string& page) {
  const std::size_t slash = page.find_last_of("/\\");
  const std::size_t dot = page.rfind('.');
  const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? page : page.substr(0, dot);
  return stem + "~MenuTmp~~.htm";
}

// Copies the stretches between markers into a new string. Nothing before the first marker is
// removed, so the returned offset is also valid in the shortened bytes. Without a marker the bytes
// stay untouched.
int RemoveMarkers(std::string& pageBytes) {
  const std::string marker(kMenuMarker);
  const std::size_t first = pageBytes.find(marker);
  if (first == std::string::npos) return -1;
  std::string out;
  out.reserve(pageBytes.size());
  std::size_t from = 0;
  for (std::size_t at = first; at != std::string::npos; at = pageBytes.find(marker, from)) {
    out.append(pageBytes, from, at - from);
    from = at + marker.size();
  }
  out.append(pageBytes, from, std::string::npos);
  pageBytes = std::move(out);
  return static_cast<int>(first);
}

// A false answer from `placeMarker` leaves the page as it was and still counts as success; only a
// failed read, write or copy returns false.
bool EditCandidatePage(const std::string& page, const std::function<bool(const std::string& copy, int offset)>& placeMarker) {
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(page, bytes, &error)) {
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error.empty() ? GetLastErrorText() : error);
    return false;
  }
  const int offset = RemoveMarkers(bytes);
  const std::string copy = PageEditCopyName(page);
  if (!WriteFileAtomically(copy, bytes, &error)) {
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error.empty() ? GetLastErrorText() : error);
    return false;
  }
  bool ok = true;
  if (placeMarker(copy, offset)) {
    if (!CopyFileRetry(true, page, copy, false)) {
      MessageBoxLastError();
      ok = false;
    }
  }
  std::error_code ec;
  // The error code keeps a failed removal from throwing, and it does not change the result.
  std::filesystem::remove(copy, ec);
  return ok;
}

// The reference is valid until DeleteOptions; a call after that builds a new group from the
// profile.
COptionsGeneral& GetOptionsGeneral() {
  if (!g_general) g_general = std::make_unique<COptionsGeneral>();
  return *g_general;
}

COptionsWorkspace& GetOptionsWorkspace() {
  if (!g_workspace) g_workspace = std::make_unique<COptionsWorkspace>();
  return *g_workspace;
}

COptionsPreviewSetup& GetOptionsPreviewSetup() {
  if (!g_preview) g_preview = std::make_unique<COptionsPreviewSetup>();
  return *g_preview;
}

// Each reset runs a destructor that writes to the profile. A group that was never asked for does
// not exist and writes nothing, so "FirstLoad" is only cleared in runs that used the workspace
// group.
void DeleteOptions() {
  g_general.reset();
  g_workspace.reset();
  g_preview.reset();
}

}  // namespace ob
