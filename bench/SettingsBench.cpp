// The item General page over 200 and 2,000 selected items: showing the page (a refresh of every
// row over the whole selection) and one user edit written to every item as one undo step. Goal: the
// 2,000-item figure at most 12 times the 200-item one. Run offscreen.
#include "app/CUndoManager.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "settings/SettingsContext.h"
#include "settings/ui/COBSettingsPageMenuItemGeneral.h"
#include "bench/support/BenchAppContext.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// A menu of `count` items in the top-level popup, every one selected, with the undo history the
// document keeps: each announced label records a step.
class Selection : public ob::SettingsContext, public ob::UndoHost {
 public:
  explicit Selection(int count) {
    auto root = std::make_unique<ob::MenuNode>();
    root->GetOrCreatePopup().display.Set(1);
    for (int i = 0; i < count; ++i) {
      auto node = std::make_unique<ob::MenuNode>(ob::MenuNode::kItem);
      node->item->a.text.SetValue("Item " + std::to_string(i));
      node->MutableItem().general.tip_text.SetValue(i % 2 ? "odd" : "even");
      nodes_.push_back(root->AdoptChild(std::move(node)));
    }
    menu_.ReplaceModel(std::move(root), std::make_unique<ob::GlobalSettings>());
    undo_.RecordStep(0);
  }
  std::vector<ob::MenuNode*> Nodes(ob::Collection c) const override {
    return c == ob::Collection::Items || c == ob::Collection::TextItems ? nodes_ : std::vector<ob::MenuNode*>{};
  }
  std::vector<ob::GlobalSettings*> Globals(ob::Collection) const override { return {}; }
  ob::MenuPagelet* Menu() const override { return const_cast<ob::MenuPagelet*>(&menu_); }
  void Announce(int label) override { undo_.RecordStep(label); }
  ob::MenuPagelet* UndoMenu() override { return &menu_; }
  bool EnsureUndoModel() override { return true; }
  bool IsModified() const override { return true; }
  void SetModified(bool, bool) override {}
  int steps() const { return undo_.StepCount(); }

 private:
  ob::MenuPagelet menu_;
  ob::CUndoManager undo_{this};
  std::vector<ob::MenuNode*> nodes_;
};

void BM_ItemGeneralShowAndWrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Selection selection(count);
  ob::COBSettingsPageMenuItemGeneral* page = ob::GetSettingsPageMenuItemGeneral();
  page->SetContext(&selection);
  page->Create();
  auto* tip = page->findChild<QLineEdit*>("4085");
  int round = 0;
  for (auto _ : state) {
    page->RefreshFromSelection();
    // One user edit: the tip text of every selected item, one undo step.
    page->PutUserText(tip, QString("tip %1").arg(++round));
  }
  state.counters["undo_steps_per_edit"] = static_cast<double>(selection.steps() - 1) / static_cast<double>(round);
  page->SetContext(nullptr);
}
BENCHMARK(BM_ItemGeneralShowAndWrite)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ob::bench::BenchAppContext context("settings");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
