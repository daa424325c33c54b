// Start-up from process start: a fresh process runs the designer on a 2,000-item menu until the
// main window is shown and its preview has loaded the menu, against a fresh process that shows a
// bare window whose browser view loads the same generated preview page. Each start is a forked
// child timed from the fork to its exit, both kinds in the same run.
#include "app/COrbaluneApp.h"
#include "app/ui/QtDesignerUi.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "pgt/NodeAppender.h"
#include "script/PreviewPage.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Files {
  std::string folder, menu, page;
};

// The 2,000-item menu of the designer benchmark and its preview page, made once in the parent.
const Files& BenchFiles() {
  static Files files = [] {
    Files f;
    f.folder = (fs::temp_directory_path() / ("ob-startup-" + std::to_string(::getpid()))).string();
    fs::create_directories(f.folder + "/tmp");
    auto root = std::make_unique<ob::MenuNode>();
    root->GetOrCreatePopup();
    ob::NodeAppender appender(false);
    int n = 0;
    for (int i = 0; i < 10; ++i) {
      ob::MenuNode* top = appender.Append(root.get(), false);
      top->item->a.text.SetValue("Top " + std::to_string(++n));
      top->GetOrCreatePopup();
      for (int j = 0; j < 10; ++j) {
        ob::MenuNode* mid = appender.Append(top, false);
        mid->item->a.text.SetValue("Item " + std::to_string(++n));
        mid->GetOrCreatePopup();
        for (int k = 0; k < 18; ++k) {
          ob::MenuNode* leaf = appender.Append(mid, k % 7 == 6);
          if (leaf->item) leaf->item->a.text.SetValue("Leaf " + std::to_string(++n));
        }
      }
    }
    ob::MenuPagelet menu;
    menu.ReplaceModel(std::move(root), std::make_unique<ob::GlobalSettings>());
    f.menu = f.folder + "/bench-2000.pgt";
    if (!ob::SaveFile(menu, f.menu, false)) std::abort();
    f.page = ob::CreatePreviewFile(menu, {}, true);
    // A profile of its own: no first-start sheet, no start page, no news check.
    std::ofstream(f.folder + "/profile.ini") << "[Workspace]\nFirstLoad=0\n[Windows\\StartUp]\nShowAtStart=0\n";
    return f;
  }();
  return files;
}

[[noreturn]] void RunDesignerChild(const Files& f) {
  ob::InitDesignerLibrary();
  if (!ob::EnsureApplication()) ::_exit(3);
  // Polls for the shown main window; its preview says when the menu page is up, and the process
  // ends right there: its exit is what the parent times.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->inherits("ob::CMainFrame") || !top->isVisible()) continue;
      for (QObject* child : top->findChildren<QObject*>()) {
        if (child->metaObject()->indexOfSignal("previewShown()") < 0) continue;
        auto* exitOnDelete = new QObject(child);
        QObject::connect(exitOnDelete, &QObject::destroyed, [] { ::_exit(0); });
        QObject::connect(child, SIGNAL(previewShown()), exitOnDelete, SLOT(deleteLater()));
        poll->stop();
        return;
      }
    }
  });
  poll->start(1);
  QTimer::singleShot(60000, [] { ::_exit(2); });
  ob::RunDesigner(1, nullptr, f.menu);
  ::_exit(4);
}

[[noreturn]] void RunBareChild(const Files& f) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int argc = 1;
  char name[] = "bare";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QMainWindow window;
  auto* view = new QWebEngineView(&window);
  window.setCentralWidget(view);
  QObject::connect(view, &QWebEngineView::loadFinished, [] { ::_exit(0); });
  window.show();
  view->load(QUrl::fromLocalFile(QString::fromStdString(f.page)));
  QTimer::singleShot(60000, [] { ::_exit(2); });
  app.exec();
  ::_exit(4);
}

// Seconds from fork to the child's exit.
double TimeChild(bool designer) {
  const Files& f = BenchFiles();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (designer) RunDesignerChild(f);
    RunBareChild(f);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SetEnvironment() {
  const Files& f = BenchFiles();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
  ::setenv("ORBALUNE_PROFILE", (f.folder + "/profile.ini").c_str(), 1);
  ::setenv("TMPDIR", (f.folder + "/tmp").c_str(), 1);
}

void BM_ProcessStartDesigner(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeChild(true));
}
BENCHMARK(BM_ProcessStartDesigner)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProcessStartBareBrowserWindow(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeChild(false));
}
BENCHMARK(BM_ProcessStartBareBrowserWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The parent makes the files before any child starts and never starts Qt itself, so every
  // child begins as a fresh program would.
  ob::InitDesignerLibrary();
  SetEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(BenchFiles().folder, ec);
  ob::TheApp().ExitInstance();
  return 0;
}
