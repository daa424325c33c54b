#include "app/ui/QtDesignerUi.h"

#include "app/COrbaluneDoc.h"
#include "app/CPageletServer.h"
#include "app/ui/CMainFrame.h"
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

// Unloading the library: the application's clean-up.
__attribute__((destructor)) void UnloadDesigner() {
  if (g_initialised) TheApp().ExitInstance();
}
}  // namespace

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool EnsureApplication() {
  if (QApplication::instance()) return true;
  if (!HasDisplay()) return false;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
  app.mode = mode;
  app.fileToOpen = fileToOpen;
  QtDesignerUi ui;
  return app.Run(menu, ui);
}

void InstallConfigRunner() {
  CPageletServer::SetConfigRunner([](MenuPagelet* menu, bool showNewDialog) {
    if (!EnsureApplication()) return 0;
    TheApp().showNewDialog = showNewDialog;
    return RunDesigner(2, menu, "");
  });
}

QtDesignerUi::QtDesignerUi() : owner_(QApplication::activeWindow()) {}

QtDesignerUi::~QtDesignerUi() { delete splash_; }

void QtDesignerUi::ShowFirstLoadSheet() {
  QDialog sheet(owner_);
  sheet.setWindowTitle(QString::fromStdString(LoadString(124)));
  auto* tabs = new QTabWidget(&sheet);
  auto* page = new QWidget(tabs);
  auto* group = new QGroupBox(QObject::tr("Layout"), page);
  auto* buttons = new QButtonGroup(&sheet);
  auto* groupLayout = new QVBoxLayout(group);
  const char* names[] = {"&Choose by the screen size", "Layout &1: the side panels take the full height",
                         "Layout &2: the Properties panel takes the full width"};
  const int layout = std::clamp(GetProfileInt("Workspace", "Layout", 0), 0, 2);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QObject::tr(names[i]), group);
    radio->setChecked(i == layout);
    buttons->addButton(radio, i);
    groupLayout->addWidget(radio);
  }
  (new QVBoxLayout(page))->addWidget(group);
  tabs->addTab(page, QObject::tr("Workspace"));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
  QObject::connect(box, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
  auto* layoutBox = new QVBoxLayout(&sheet);
  layoutBox->addWidget(tabs);
  layoutBox->addWidget(box);
  if (sheet.exec() == QDialog::Accepted) WriteProfileInt("Workspace", "Layout", buttons->checkedId());
  WriteProfileInt("Workspace", "FirstLoad", 0);
}

void QtDesignerUi::ShowSplash() {
  QPixmap picture(420, 240);
  picture.fill(QColor(238, 245, 254));
  {
    QPainter p(&picture);
    QFont font = p.font();
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(71, 89, 173));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Velmora Orbalune"));
  }
  splash_ = new QSplashScreen(picture, Qt::WindowStaysOnTopHint);
  splash_->show();
  QApplication::processEvents();
}

std::unique_ptr<DesignerFrame> QtDesignerUi::CreateFrame(COrbaluneDoc& document) {
  auto frame = std::make_unique<CMainFrame>(TheApp(), document, owner_.data());
  if (splash_) {
    splash_->finish(frame.get());
    delete splash_;
    splash_ = nullptr;
  }
  return frame;
}

void QtDesignerUi::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace ob
