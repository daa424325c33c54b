#pragma once

#include "app/WorkFolder.h"
#include "platform/AppContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class COrbaluneDoc;
class MenuPagelet;

// The windows of one run, as the run routine sees them.
class DesignerFrame {
 public:
  virtual ~DesignerFrame() = default;
  // Shows the frame, runs it until it closes and saves its layout; 1 after Save and Close, else 0.
  virtual int RunModal() = 0;
};

// What the run routine needs of the window layer; tests give a fake.
class DesignerUi {
 public:
  virtual ~DesignerUi() = default;
  // The options sheet with the Workspace page alone (first start).
  virtual void ShowFirstLoadSheet() {}
  virtual void ShowSplash() {}
  // Starts the background template-news check (it fetches at most once a week).
  virtual void StartNewsCheck() {}
  // The main frame over the document (its creation closes the splash); null when it fails.
  virtual std::unique_ptr<DesignerFrame> CreateFrame(COrbaluneDoc& document) = 0;
  // Starts a program with an argument list (never through a shell).
  virtual void StartProgram(const std::string& program, const std::vector<std::string>& arguments) {}
  // Reports a message (folder errors).
  virtual void Message(unsigned id, const std::string& argument);
};

// The application object: launch mode, folders and the run routine, shared by both launch modes.
class COrbaluneApp : public AppContext {
 public:
  COrbaluneApp();
  ~COrbaluneApp() override;

  // Installs the context, seeds the random numbers and makes the process's private work folder;
  // removes the work folders that killed runs left behind.
  void InitInstance();
  // Removes the process's work folder with the preview pages and pictures in it, and deletes the
  // files whose deletion failed earlier; never anything it did not make. The application object's
  // end runs it too, so it runs while the object is whole however the process ends its life.
  void ExitInstance();

  // Runs the designer once: folders, document, frame, modal loop; the loop's result.
  int Run(MenuPagelet* menu, DesignerUi& ui);

  // The menu file a run starts with: the command line (quotes trimmed) in mode 1 when the file
  // exists, else the last menu when "Reload Last Menu" is on and Shift is not held. Clears the
  // command line. `startDialog` tells whether the start dialog is due.
  std::string TakeStartFile(bool shiftDown, bool& startDialog);

  // AppContext.
  std::string GetInstallFolder() const override;
  std::string GetWorkFolder() const override { return workFolder; }
  std::vector<std::string>& filesToDelete() override { return pendingDeletions; }
  int launchMode() const override { return mode; }
  int Random() override;
  std::int64_t Now() const override;
  bool previewEditMode() const override;

  void MakeDataFolders(DesignerUi& ui);

  int mode = 0;
  MenuPagelet* handedOverMenu = nullptr;
  std::string fileToOpen;
  std::vector<std::string> pendingDeletions;
  int browserVersion = 6;
  std::string userDataFolder;
  std::string sharedDataFolder;
  int restart = 0;
  std::string workFolder;
  bool privateWorkFolder = false;
  // The automation client asked for the start dialog (pagelet mode).
  bool showNewDialog = false;
  // Overrides the install folder (tests).
  std::string installFolderOverride;

 private:
  std::uint32_t randomState_ = 1;
  bool installed_ = false;
  bool settingsWarned_ = false;
  WorkFolder ownFolder_;
};

// The process's application object (made on first use).
COrbaluneApp& TheApp();

// The folders the run routine makes or looks up, given the environment.
std::string UserDataFolderFor(const char* xdgDataHome, const char* home);
inline constexpr const char* kSharedDataFolder = "/usr/share/Velmora/Orbalune";

}  // namespace ob
