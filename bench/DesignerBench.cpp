// The designer opening menus of 2,000 and 20,000 items (menu tree filled, preview page made and
// loaded), and its start-up against a bare window holding a browser view that loads the same
// generated preview page. Run offscreen; both sides of each comparison run in the same process.
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/QtDesignerUi.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "pgt/NodeAppender.h"
#include "script/PreviewPage.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <map>

namespace {

// A menu file of that many items: ten top-level items, ten below each, the rest in their popups
// (the shape the file benchmark uses).
std::string MenuFile(int items) {
  static std::map<int, std::string> files;
  auto it = files.find(items);
  if (it != files.end()) return it->second;
  auto root = std::make_unique<ob::MenuNode>();
  root->GetOrCreatePopup();
  ob::NodeAppender appender(false);
  const int leaves = items / 100 - 2;
  int n = 0;
  for (int i = 0; i < 10; ++i) {
    ob::MenuNode* top = appender.Append(root.get(), false);
    top->item->a.text.SetValue("Top " + std::to_string(++n));
    top->GetOrCreatePopup();
    for (int j = 0; j < 10; ++j) {
      ob::MenuNode* mid = appender.Append(top, false);
      mid->item->a.text.SetValue("Item " + std::to_string(++n));
      mid->GetOrCreatePopup();
      for (int k = 0; k < leaves; ++k) {
        ob::MenuNode* leaf = appender.Append(mid, k % 7 == 6);
        if (leaf->item) leaf->item->a.text.SetValue("Leaf " + std::to_string(++n));
      }
    }
  }
  ob::MenuPagelet menu;
  menu.ReplaceModel(std::move(root), std::make_unique<ob::GlobalSettings>());
  const std::string path = ob::TheApp().GetWorkFolder() + "/bench-" + std::to_string(items) + ".pgt";
  if (!ob::SaveFile(menu, path, false)) std::abort();
  files[items] = path;
  return path;
}

// Waits until the view has loaded its page.
void LoadAndWait(QWebEngineView& view, const std::string& page) {
  QEventLoop loop;
  QObject::connect(&view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
  view.load(QUrl::fromLocalFile(QString::fromStdString(page)));
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
}

// The designer's start on a menu: frame, document, tree, then the preview page made from the
// model and loaded into a browser view in the preview's place.
void OpenInDesigner(int items, bool show) {
  ob::COrbaluneDoc document(1, nullptr);
  ob::CMainFrame frame(ob::TheApp(), document, nullptr);
  document.OnNewDocument();
  document.OnOpenDocument(MenuFile(items));
  auto* view = new QWebEngineView(&frame);
  frame.setPreviewView(view);
  if (show) frame.show();
  LoadAndWait(*view, ob::CreatePreviewFile(*document.menu(), {}, true));
  QApplication::processEvents();
}

void BM_OpenMenu(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  MenuFile(items);
  for (auto _ : state) OpenInDesigner(items, false);
  state.SetComplexityN(items);
}
BENCHMARK(BM_OpenMenu)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartDesigner(benchmark::State& state) {
  MenuFile(2000);
  for (auto _ : state) OpenInDesigner(2000, true);
}
BENCHMARK(BM_StartDesigner)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: a bare window with a browser view loading the same generated page.
void BM_StartBareBrowserWindow(benchmark::State& state) {
  ob::MenuPagelet menu;
  ob::OpenFile(menu, MenuFile(2000));
  const std::string page = ob::CreatePreviewFile(menu, {}, true);
  for (auto _ : state) {
    QMainWindow window;
    auto* view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    window.show();
    LoadAndWait(*view, page);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartBareBrowserWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ob::InitDesignerLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ob::TheApp().ExitInstance();
  return 0;
}
