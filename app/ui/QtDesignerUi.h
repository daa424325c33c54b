#pragma once

#include "app/COrbaluneApp.h"
#include "controls/ui/WindowHelp.h"

#include <QPointer>

class QPixmap;
class QSplashScreen;
class QWidget;

namespace ob {

class MenuPagelet;

// The window layer of a run: the first-start Workspace sheet, the splash, the main frame over the
// window that was active when the run began, and starting programs.
class QtDesignerUi : public DesignerUi {
 public:
  QtDesignerUi();
  ~QtDesignerUi() override;
  void ShowFirstLoadSheet() override;
  void ShowSplash() override;
  void StartNewsCheck() override;
  std::unique_ptr<DesignerFrame> CreateFrame(COrbaluneDoc& document) override;
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;

 private:
  QPointer<QWidget> owner_;
  // F1 for every window of the run, the first-start options before the main window included.
  WindowHelpKey helpKey_;
  QSplashScreen* splash_ = nullptr;
  QPointer<QSplashScreen> fading_;
};

// The splash window's picture.
QPixmap SplashPicture();

// True when Qt can show windows here (a display, or a platform chosen by QT_QPA_PLATFORM).
bool HasDisplay();
// What the browser engine needs before the process's QApplication is made: the application's drawing
// context shared, the preview's scheme known, and its sandbox off when the process runs as root.
void PrepareBrowserEngine();
// Makes the process's QApplication when the caller has none (the stand-alone launcher, a host with
// no Qt of its own); it is kept until the stand-alone run ends or the host process exits. False when
// no window can be shown.
bool EnsureApplication();
// Ends the application EnsureApplication made (after the stand-alone run, its only run).
void ReleaseOwnApplication();
// One run of the designer in that mode: 1 after Save and Close, else 0.
int RunDesigner(int mode, MenuPagelet* menu, const std::string& fileToOpen);
// The library's start: the application object's context, hooks and work folder (once).
void InitDesignerLibrary();
// Lets the automation object's Config run the designer in pagelet mode.
void InstallConfigRunner();

}  // namespace ob
