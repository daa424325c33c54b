// The preview after a model change of a 2,000-item menu (the page made again from the model and
// shown in the designer's preview, the debounce left out) against loading the same generated page
// into a fresh browser view. Both are timed in the same run, alternately; the counters give the
// means and their ratio (goal: at most 1.5).
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/preview/ui/PreviewPage.h"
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
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Ten top-level items, ten below each, the rest in their popups (the shape the other designer
// benchmarks use).
std::string MenuFile(int items) {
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
  auto settings = std::make_unique<ob::GlobalSettings>(*menu.GetGlobalSettings());
  menu.ReplaceModel(std::move(root), std::move(settings));
  const std::string path = ob::TheApp().GetWorkFolder() + "/preview-bench-" + std::to_string(items) + ".pgt";
  if (!ob::SaveFile(menu, path, false)) std::abort();
  return path;
}

// Runs the event loop until `done` turns true (or a minute passes).
template <typename Done>
void WaitUntil(Done done) {
  const auto limit = Clock::now() + std::chrono::minutes(1);
  while (!done() && Clock::now() < limit) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_PreviewAfterModelChange(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::string file = MenuFile(items);
  ob::COrbaluneDoc document(1, nullptr);
  ob::CMainFrame frame(ob::TheApp(), document, nullptr);
  frame.resize(1000, 700);
  frame.show();
  auto* view = frame.findChild<ob::CBrowserView*>();
  if (!view || !view->browser()) {
    state.SkipWithError("this process cannot run the browser engine");
    return;
  }
  document.OnOpenDocument(file);
  WaitUntil([&] { return view->PreviewLoaded(); });
  ob::MenuNode* first = document.menu()->GetRootNode()->GetChild(0);
  const std::string page = ob::CreatePreviewFile(*document.menu(), {}, true);

  double refreshMs = 0, floorMs = 0;
  int n = 0, change = 0;
  for (auto _ : state) {
    // The designer: a change, then the refresh the debounce would start.
    const auto start = Clock::now();
    first->MutableItem().a.text.SetValue("Top " + std::to_string(++change));
    document.menu()->model().NotifyChanged(ob::MenuChange::kTextChanged, first);
    bool shown = false;
    auto connection = QObject::connect(view, &ob::CBrowserView::previewShown, [&] { shown = true; });
    view->RefreshPreview();
    WaitUntil([&] { return shown; });
    QObject::disconnect(connection);
    const auto refreshed = Clock::now();
    // The floor: the same kind of page loaded into a browser view made for it.
    {
      auto fresh = std::make_unique<QWebEngineView>();
      fresh->resize(1000, 700);
      fresh->show();
      bool loaded = false;
      QObject::connect(fresh.get(), &QWebEngineView::loadFinished, [&](bool) { loaded = true; });
      fresh->load(QUrl::fromLocalFile(QString::fromStdString(page)));
      WaitUntil([&] { return loaded; });
    }
    const auto floorEnd = Clock::now();
    refreshMs += Ms(refreshed - start);
    floorMs += Ms(floorEnd - refreshed);
    ++n;
    state.SetIterationTime(std::chrono::duration<double>(refreshed - start).count());
  }
  if (n > 0) {
    state.counters["refresh_ms"] = refreshMs / n;
    state.counters["fresh_view_ms"] = floorMs / n;
    state.counters["ratio"] = floorMs > 0 ? refreshMs / floorMs : 0;
  }
  std::error_code ec;
  std::filesystem::remove(page, ec);
}
BENCHMARK(BM_PreviewAfterModelChange)->Arg(2000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  ob::RegisterPreviewScheme();
  QApplication app(argc, argv);
  ob::InitDesignerLibrary();
  // The runtime scripts the preview page includes lie beside the programs of the build tree.
  const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
  if (std::filesystem::exists(bin / "Resource")) ob::TheApp().installFolderOverride = bin.string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ob::TheApp().ExitInstance();
  return 0;
}
