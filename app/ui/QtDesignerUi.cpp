#include "app/ui/QtDesignerUi.h"

#include "app/COrbaluneDoc.h"
#include "app/CPageletServer.h"
#include "app/ui/CMainFrame.h"
#include "app/ProductInfoInstance.h"
#include "app/ui/COptionsSheet.h"
#include "app/ui/UpdateCheckWindows.h"
#include "app/preview/ui/PreviewPage.h"
#include "platform/BrowserSandbox.h"
#include "platform/ProductVersion.h"
#include "controls/ui/PHookDlg.h"
#include "controls/ui/QtDesktopServices.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPainter>
#include <QProcess>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSplashScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace ob {

namespace {
std::unique_ptr<QApplication> g_ownApplication;
int g_argc = 1;
char g_arg0[] = "orbalune";
char* g_argv[] = {g_arg0, nullptr};
QtPrompt* g_prompt = nullptr;
QtDesktopServices* g_desktop = nullptr;
bool g_initialised = false;
}  // namespace

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void PrepareBrowserEngine() {
  AllowBrowserEngineAsRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  RegisterPreviewScheme();
}

bool EnsureApplication() {
  if (QApplication::instance()) return true;
  if (!HasDisplay()) return false;
  PrepareBrowserEngine();
  g_ownApplication = std::make_unique<QApplication>(g_argc, g_argv);
  return true;
}

void InitDesignerLibrary() {
  if (!g_initialised) {
    TheApp().InitInstance();
    g_initialised = true;
  }
  SetApp(&TheApp());
}

void ReleaseOwnApplication() { g_ownApplication.reset(); }

int RunDesigner(int mode, MenuPagelet* menu, const std::string& fileToOpen) {
  COrbaluneApp& app = TheApp();
  InitDesignerLibrary();
  if (!CurrentPrompt()) {
    g_prompt = new QtPrompt("Velmora Orbalune");
    SetPrompt(g_prompt);
  }
  if (!CurrentDesktopServices()) {
    g_desktop = new QtDesktopServices();
    SetDesktopServices(g_desktop);
  }
  // The designer's dialogs take its own look; no skin images are named.
  PHookDlg* look = PHookDlg::Instance();
  look->SetSkin({}, {}, {}, {}, {}, {});
  look->HookDialogs();
  app.mode = mode;
  app.fileToOpen = fileToOpen;
  QtDesignerUi ui;
  return app.Run(menu, ui);
}

void InstallConfigRunner() {
  CPageletServer::SetConfigRunner([](MenuPagelet* menu, bool showNewDialog) {
    if (!EnsureApplication()) return 0;
    TheApp().showNewDialog = showNewDialog;
    const int result = RunDesigner(2, menu, "");
    // An application made for a host that has none stays for the host's later runs (the browser
    // engine cannot start twice in a process), and must end before Qt's own process-wide objects
    // do as the host exits. Those go in the reverse order of their making, many of them made during
    // the run: a handler registered now runs before all of them.
    if (g_ownApplication) std::atexit(ReleaseOwnApplication);
    return result;
  });
}

QtDesignerUi::QtDesignerUi() : owner_(QApplication::activeWindow()) {}

QtDesignerUi::~QtDesignerUi() {
  delete splash_;
  delete fading_.data();  // a run shorter than the fade
  // A check still running when the run ends is stopped before its windows and the application go.
  CancelUpdateCheck(GetProductInfo());
  StopTemplateNewsCheck();
}

void QtDesignerUi::ShowFirstLoadSheet() {
  COptionsSheet sheet(OptionsOrigin::FirstStart, nullptr, owner_);
  sheet.exec();
}

void QtDesignerUi::StartNewsCheck() { StartTemplateNewsCheck(); }

QPixmap SplashPicture() {
  QPixmap picture(420, 240);
  picture.fill(QColor(238, 245, 254));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // A menu bar with one popup open, the product's own subject.
  p.setPen(QColor(40, 60, 140));
  p.setBrush(QColor(71, 89, 173));
  p.drawRoundedRect(QRectF(40, 36, 340, 26), 4, 4);
  p.setPen(Qt::white);
  QFont small = p.font();
  small.setPixelSize(13);
  p.setFont(small);
  const char* heads[] = {"Home", "Products", "Services", "Contact"};
  for (int i = 0; i < 4; ++i) p.drawText(QRectF(52 + i * 82, 36, 76, 26), Qt::AlignVCenter | Qt::AlignLeft, heads[i]);
  p.setPen(QColor(150, 150, 170));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(124, 62, 118, 84));
  p.setBrush(QColor(255, 214, 120));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(125, 91, 117, 26));
  p.setPen(QColor(60, 60, 60));
  const char* rows[] = {"Designer", "Templates", "Libraries"};
  for (int i = 0; i < 3; ++i) p.drawText(QRectF(134, 63 + i * 28, 100, 28), Qt::AlignVCenter | Qt::AlignLeft, rows[i]);
  QFont title = p.font();
  title.setPixelSize(28);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(71, 89, 173));
  p.drawText(QRectF(0, 160, 420, 40), Qt::AlignCenter, QString::fromStdString(LoadString(99)));
  QFont version = p.font();
  version.setPixelSize(12);
  version.setBold(false);
  p.setFont(version);
  p.setPen(QColor(110, 110, 130));
  p.drawText(QRectF(0, 200, 420, 20), Qt::AlignCenter, QStringLiteral("Version %1").arg(kProductVersionText));
  return picture;
}

void QtDesignerUi::ShowSplash() {
  splash_ = new QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint);
  splash_->show();
  QApplication::processEvents();
}

std::unique_ptr<DesignerFrame> QtDesignerUi::CreateFrame(COrbaluneDoc& document) {
  auto frame = std::make_unique<CMainFrame>(TheApp(), document, owner_.data());
  if (splash_) {
    // The splash fades out over 300 ms and then goes by itself.
    QSplashScreen* splash = splash_;
    splash_ = nullptr;
    auto* fade = new QPropertyAnimation(splash, "windowOpacity", splash);
    fade->setDuration(300);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, splash, &QObject::deleteLater);
    fade->start();
    fading_ = splash;
  }
  return frame;
}

void QtDesignerUi::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace ob
