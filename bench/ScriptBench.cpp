// Generating the page script of menus of 2,000, 20,000 and 200,000 items, built in memory and opened
// from a menu file, against saving the same menus as menu files: generating takes no longer than
// saving, and both grow in proportion to the menu (goal: at most 11 times from each size to the next).
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "bench/support/BenchAppContext.h"
#include "bench/support/KeepFreedMemory.h"
#include "script/ScriptGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;


ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("script");
  return context;
}

// A menu of realistic shape: ten items to a popup, breadth first, a separator after every fourth
// item, each item with a text and link of its own and every third one with an icon, so the reuse
// search meets lists that share long runs without being equal.
ob::MenuPagelet& Menu(int items) {
  static std::map<int, std::unique_ptr<ob::MenuPagelet>> menus;
  auto& slot = menus[items];
  if (slot) return *slot;
  Context();
  slot = std::make_unique<ob::MenuPagelet>();
  ob::MenuNode* root = slot->GetRootNode();
  std::deque<ob::MenuNode*> parents{root};
  int made = 1;
  while (made < items && !parents.empty()) {
    ob::MenuNode* parent = parents.front();
    parents.pop_front();
    for (int i = 0; i < 10 && made < items; ++i) {
      ob::MenuNode* item = slot->model().AppendNew(ob::MenuNode::kItem, parent);
      item->item->a.text.SetValue("Item " + std::to_string(made));
      item->item->a.href.SetValue("page" + std::to_string(made) + ".html");
      if (made % 3 == 0) item->MutableItem().icon.out.SetPath("/site/images/icon" + std::to_string(made % 7) + ".gif");
      ++made;
      parents.push_back(item);
      if (i % 4 == 3) slot->model().AppendNew(ob::MenuNode::kSeparator, parent);
    }
  }
  return *slot;
}

// The same menu saved and opened again, as a menu is published: its items share their style
// blocks where their styles are equal.
ob::MenuPagelet& OpenedMenu(int items) {
  static std::map<int, std::unique_ptr<ob::MenuPagelet>> menus;
  auto& slot = menus[items];
  if (slot) return *slot;
  const std::string path = Context().folder() + "/opened" + std::to_string(items) + ".pgt";
  if (!ob::SaveFile(Menu(items), path, false)) std::abort();
  slot = std::make_unique<ob::MenuPagelet>();
  if (!ob::OpenFile(*slot, path)) std::abort();
  return *slot;
}

void BM_GenerateScriptOpened(benchmark::State& state) {
  ob::MenuPagelet& menu = OpenedMenu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string body = ob::GenerateScript(menu, ob::kPublishedPage);
    benchmark::DoNotOptimize(body.data());
    state.counters["bytes_per_item"] = static_cast<double>(body.size()) / static_cast<double>(state.range(0));
  }
  state.SetComplexityN(state.range(0));
}

void BM_GenerateScript(benchmark::State& state) {
  ob::MenuPagelet& menu = Menu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string body = ob::GenerateScript(menu, ob::kPublishedPage);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SaveMenuFile(benchmark::State& state) {
  ob::MenuPagelet& menu = Menu(static_cast<int>(state.range(0)));
  const std::string path = Context().folder() + "/bench.pgt";
  for (auto _ : state) {
    bool saved = ob::SaveXml(menu, path);
    benchmark::DoNotOptimize(saved);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_GenerateScript)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_GenerateScriptOpened)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveMenuFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The script of the largest menu passes the heap's limit for large blocks.
int main(int argc, char** argv) { return ob::bench::RunKeepingFreedMemory(argc, argv); }
