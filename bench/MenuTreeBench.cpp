// The menu tree with menus of 2,000 and 20,000 items: filling the tree (against reading the menu's
// file), and Select All, Delete and Undo. The goals: each at most 12 times its 2,000-item figure,
// and filling at most the time of reading the file; Select All sent to the canvas at most 11 times.
// Run offscreen.
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/MenuTreeCommands.h"
#include "app/preview/CanvasEditor.h"
#include "app/preview/PreviewProtocol.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "bench/support/BenchAppContext.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuClipboard.h"
#include "pgt/MenuFile.h"
#include "pgt/NodeAppender.h"
#include "platform/AppContext.h"
#include "platform/Profile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

std::string g_folder;

class NoClipboard : public ob::ClipboardBuffer {
 public:
  bool Empty() override { return true; }
  bool SetData(std::string_view, std::string) override { return true; }
  std::optional<std::string> GetData(std::string_view) const override { return std::nullopt; }
};

// Ten top-level items and a top-level separator, ten items below each, the rest in their popups.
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
    top->expanded = true;
    top->GetOrCreatePopup();
    for (int j = 0; j < 10; ++j) {
      ob::MenuNode* mid = appender.Append(top, false);
      mid->item->a.text.SetValue("Item " + std::to_string(++n));
      mid->expanded = true;
      mid->GetOrCreatePopup();
      for (int k = 0; k < leaves; ++k) {
        ob::MenuNode* leaf = appender.Append(mid, k % 7 == 6);
        if (leaf->item) leaf->item->a.text.SetValue("Leaf " + std::to_string(++n));
      }
    }
  }
  appender.Append(root.get(), true);
  ob::MenuPagelet menu;
  menu.ReplaceModel(std::move(root), std::make_unique<ob::GlobalSettings>());
  const std::string path = g_folder + "/tree-bench-" + std::to_string(items) + ".pgt";
  if (!ob::SaveFile(menu, path, false)) std::abort();
  return files[items] = path;
}

// The document's rebuilds (undo) reach the tree as in the designer.
struct TreeViews : ob::DocumentViews {
  ob::CMenuTreeCtrl* tree = nullptr;
  void TreeClear(bool) override { tree->Clear(); }
  void TreeFill(ob::MenuNode*) override { tree->Fill(); }
  void TreeRestoreState(ob::ReloadSelection selection) override { tree->RestoreTreeState(selection != ob::ReloadSelection::None); }
  void SaveTreeState() override { tree->SaveTreeState(); }
};

// A document holding the menu and a tree on screen over it.
struct Fixture {
  explicit Fixture(int items) {
    views.tree = &tree;
    doc.SetViews(&views);
    ok = doc.OnOpenDocument(MenuFile(items)) && doc.menu()->GetRootNode()->GetChildCount() > 0;
    tree.resize(300, 600);
    tree.show();
    Fill();
  }
  void Fill() {
    tree.Clear();
    tree.Fill();
    tree.RestoreTreeState(true);
    tree.doItemsLayout();
    QApplication::processEvents();
  }
  // False, with the run marked skipped, when the menu did not open.
  bool Opened(benchmark::State& state) {
    if (!ok) state.SkipWithError("the menu did not open");
    return ok;
  }
  // Select All of the items, taken by the document's selection as the task panel takes it.
  void SelectAllForCanvas() {
    tree.commands().SelectAllOf(ob::MenuTreeCommands::SelectWhat::Items);
    QApplication::processEvents();
    doc.selection().Refill(tree.SelectedNodes(), doc.menu());
  }
  ~Fixture() { doc.SetViews(nullptr); }
  bool ok = false;
  ob::COrbaluneDoc doc{1, nullptr};
  NoClipboard clipboard;
  ob::CMenuTreeCtrl tree{doc, clipboard};
  TreeViews views;
};

void BM_ReadMenuFile(benchmark::State& state) {
  const std::string path = MenuFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ob::MenuPagelet menu;
    if (!ob::OpenFile(menu, path)) {
      state.SkipWithError("the menu did not open");
      return;
    }
  }
}
BENCHMARK(BM_ReadMenuFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FillTree(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  for (auto _ : state) f.Fill();
}
BENCHMARK(BM_FillTree)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SelectAllItems(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  for (auto _ : state) {
    f.tree.commands().SelectAllOf(ob::MenuTreeCommands::SelectWhat::Items);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SelectAllItems)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A tree that is not shown for the canvas: sending a selection asks nothing of it.
class NoCanvasTree : public ob::CanvasTree {
 public:
  void ClearSelection(bool) override {}
  bool AddToSelection(ob::MenuNode*) override { return false; }
  bool HasSelection() const override { return false; }
};

// Select All with the preview in edit mode: the task panel takes the selection and the canvas is
// sent the page's names of every selected node in one call.
void BM_SelectAllSentToCanvas(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  NoCanvasTree canvasTree;
  ob::CanvasEditor editor(f.doc, canvasTree);
  std::size_t sent = 0;
  for (auto _ : state) {
    f.SelectAllForCanvas();
    const std::string call = ob::CanvasCallScript("SELECT_NODE", editor.BuildCanvasNodeList());
    sent = call.size();
    benchmark::DoNotOptimize(call.data());
  }
  state.counters["bytes_sent"] = static_cast<double>(sent);
}
BENCHMARK(BM_SelectAllSentToCanvas)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The sending alone: the names of every selected node and the call that carries them.
void BM_SelectionSentToCanvas(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  f.SelectAllForCanvas();
  NoCanvasTree canvasTree;
  ob::CanvasEditor editor(f.doc, canvasTree);
  for (auto _ : state) {
    const std::string call = ob::CanvasCallScript("SELECT_NODE", editor.BuildCanvasNodeList());
    benchmark::DoNotOptimize(call.data());
  }
}
BENCHMARK(BM_SelectionSentToCanvas)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DeleteAllItems(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    f.doc.ResetUndo();
    f.tree.commands().SelectAllOf(ob::MenuTreeCommands::SelectWhat::Items);
    state.ResumeTiming();
    f.tree.commands().DeleteSelection();
    QApplication::processEvents();
    state.PauseTiming();
    ob::GetUndoManager()->Undo(1);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAllItems)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UndoDelete(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (!f.Opened(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    f.doc.ResetUndo();
    f.tree.commands().SelectAllOf(ob::MenuTreeCommands::SelectWhat::Items);
    f.tree.commands().DeleteSelection();
    QApplication::processEvents();
    state.ResumeTiming();
    ob::GetUndoManager()->Undo(1);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_UndoDelete)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ob::bench::BenchAppContext context("menutree");
  g_folder = context.folder();
  setenv("ORBALUNE_PROFILE", (context.folder() + "/profile.ini").c_str(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
