#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ob {

class COrbaluneApp;
class COrbaluneDoc;

// The designer's options. Each group is one object made on first use (GetOptionsGeneral ...) that
// lives until the run loop deletes it; the windows and the document read the current values from
// it. Some values reach the profile when the sheet is closed with OK, the others when the object is
// deleted at the end of the run.

// "Options" section.
class COptionsGeneral {
 public:
  COptionsGeneral();
  // Writes the values kept until the end of the run.
  ~COptionsGeneral();
  COptionsGeneral(const COptionsGeneral&) = delete;
  COptionsGeneral& operator=(const COptionsGeneral&) = delete;

  // Reads the values the page shows besides those read at construction (when the page opens).
  void ReadPageValues();
  // Writes the values saved on OK and hands them to the menu and the document.
  void SaveOnOk(COrbaluneDoc* document, bool warnOldFiles);

  // Kept until the run ends.
  int reloadLastMenu = 0;
  int enableUndo = 1;
  int linkSiteRoot = 0;
  // Saved on OK.
  int showSelectBorder = 1;
  int noShowAlways = 0;  // 1: the selection border goes after `showTime` ms
  int showTime = 5000;
  int noShowFastTip = 0;
  int noSavePgtResource = 0;
  int wittySort = 1;

  // The kept values as the profile last had them from this group: an unchanged value is not
  // written again, so a change another window or program made meanwhile stays.
  struct Kept {
    int reloadLastMenu, enableUndo, linkSiteRoot;
  } kept{};
};

// The delay as the page shows it: at most 60000, and 0 becomes 1.
int ClampBorderDelay(int ms);
inline constexpr int kBorderDelayMin = 1, kBorderDelayMax = 60000;

// The "Enable Undo/Redo" box acts at once: on, the history starts again from the current menu;
// off, the user is asked first (51022) and "No" keeps the history. Returns the box's state after
// the click.
bool SwitchUndo(bool on);

// "Workspace" section.
class COptionsWorkspace {
 public:
  COptionsWorkspace();
  // Writes the layout and marks the first start done.
  ~COptionsWorkspace();
  COptionsWorkspace(const COptionsWorkspace&) = delete;
  COptionsWorkspace& operator=(const COptionsWorkspace&) = delete;

  int layout = 0;  // 0 chosen by the screen, 1 or 2
  int firstLoad = 1;
  int keptLayout = 0;  // as the profile last had it from this group
};

// A stored layout as the program reads it: above 2 is 2, below 0 is 0.
int ClampLayout(int stored);
// Layout 2 on a screen at most 800 pixels wide, else 1.
int LayoutForScreen(int screenWidth);

// Where the options sheet was opened from; the Workspace page answers OK by it.
enum class OptionsOrigin { FirstStart = 0, PreviewSetup = 1, Options = 2 };

// The Workspace page's OK: stores the layout and tells the user what follows. True when the user
// chose to restart now (the application's restart flag is set; the caller closes the main window).
bool ApplyWorkspaceOk(COptionsWorkspace& options, int newLayout, OptionsOrigin origin, int launchMode,
                      COrbaluneApp& app);

// "Preview" section and its candidate pages ("Preview\HTML").
class COptionsPreviewSetup {
 public:
  COptionsPreviewSetup();
  // Writes the values kept until the end of the run.
  ~COptionsPreviewSetup();
  COptionsPreviewSetup(const COptionsPreviewSetup&) = delete;
  COptionsPreviewSetup& operator=(const COptionsPreviewSetup&) = delete;

  // Kept until the run ends.
  int autoRefresh = 1;
  int promptRefresh = 1;
  int useContextMenu = 1;
  int leftMargin = 5;
  int topMargin = 5;
  // Saved on OK.
  std::string htmlPath;
  int showHtmlInPreview = 0;
  int showHtmlInExternalPreview = 1;

  // The kept values as the profile last had them from this group (see COptionsGeneral::Kept).
  struct Kept {
    int autoRefresh, promptRefresh, useContextMenu, leftMargin, topMargin;
  } kept{};
};

// A stored margin as the program reads it: 0..100, and anything else (negative included) is 100.
int ReadMargin(int stored);
inline constexpr int kMarginMax = 100;

// The stored candidate pages that still exist and hold the menu marker, in their order.
std::vector<std::string> LoadCandidatePages();
// Replaces the stored candidate pages.
void SaveCandidatePages(const std::vector<std::string>& pages);
// Add takes only files whose extension holds the letters "htm" (in lower case).
bool IsCandidatePageName(const std::string& path);
// True when a row already begins with the path (without regard to case).
bool HasCandidatePage(const std::vector<std::string>& rows, const std::string& path);
// The row selected after deleting row `deleted` from a list that had `rowsBefore` rows (row 0 is
// "No page selected" and is never deleted).
int RowAfterDelete(int deleted, int rowsBefore);

// What the Preview page hands back on OK.
struct PreviewSetupAnswer {
  std::string colorText;       // the colour edit's text
  std::string firstColorText;  // its text when the page opened
  std::string selectedPage;    // "" for row 0
  std::vector<std::string> pages;  // rows 1 .. n-1
  int showHtmlInPreview = 0;
  int showHtmlInExternalPreview = 1;
  int leftMargin = 5, topMargin = 5;
};
// The Preview page's OK: a changed background colour is one undo step (310) without a preview
// refresh; the page choice and the display boxes go to the profile and the menu.
void ApplyPreviewSetupOk(COptionsPreviewSetup& options, const PreviewSetupAnswer& answer, COrbaluneDoc* document);

// The temporary copy a candidate page is edited in: "<page without extension>~MenuTmp~~.htm".
std::string PageEditCopyName(const std::string& page);
// Takes every marker out of the page's bytes (nothing else changes); the offset of the first one,
// or -1 when the page had none.
int RemoveMarkers(std::string& pageBytes);
// Edit of a candidate page: the page is copied beside itself without its markers, `placeMarker`
// runs on the copy (with the former marker offset) and, when it answers true, the copy replaces the
// page. The copy is deleted in every case. Works on the page's own bytes, so no character of the
// page is lost. False (after an error box) when a copy failed.
bool EditCandidatePage(const std::string& page, const std::function<bool(const std::string& copy, int offset)>& placeMarker);

// The option groups of the run; made on first use.
COptionsGeneral& GetOptionsGeneral();
COptionsWorkspace& GetOptionsWorkspace();
COptionsPreviewSetup& GetOptionsPreviewSetup();
// Deletes the three groups (end of the run), which writes their values kept until then.
void DeleteOptions();

}  // namespace ob
