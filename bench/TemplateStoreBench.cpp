// Listing the template tree with 200 and with 2,000 templates spread over the three library roots and
// the seven categories. The listing should grow with the number of templates: 2,000 at most 12 times
// the cost of 200. The bare reading of every template file shows what the file system alone costs.
// Applying a template's styles to menus of 2,000 and 20,000 items: the larger at most 12 times the
// smaller; the bare exact copy of the same menu shows what the copy alone costs.
#include "library/TemplateStore.h"
#include "library/TemplateStyleApplier.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "support/BenchAppContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("templates");
  return context;
}

// `count` templates of a ten-item menu each, dealt round the roots and categories.
fs::path MakeLibrary(int count) {
  const fs::path base = fs::path(Context().folder()) / ("lib" + std::to_string(count));
  if (fs::exists(base / "done")) return base;
  const char* roots[] = {"install", "user", "shared"};
  for (int i = 0; i < count; ++i) {
    ob::MenuPagelet doc;
    for (int k = 0; k < 10; ++k) {
      ob::MenuNode* item = doc.model().AppendNew(ob::MenuNode::kItem, doc.GetRootNode());
      item->item->a.text.SetValue(("Item " + std::to_string(k)).c_str());
    }
    const std::string name = "Template " + std::to_string(i);
    doc.SetTitle(name.c_str());
    doc.SetDescription("A menu of ten items");
    const fs::path folder = base / roots[i % 3] / "templates" / ob::TemplateCategoryFolder(i % 7) / name;
    fs::create_directories(folder);
    ob::SaveFile(doc, (folder / (name + ".pgt")).string(), false);
  }
  std::ofstream(base / "done") << "";
  return base;
}

void BM_LoadTemplateTree(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const fs::path base = MakeLibrary(count);
  const auto roots = ob::TemplateRoots((base / "install").string(), (base / "user").string(), (base / "shared").string());
  std::size_t listed = 0;
  for (auto _ : state) {
    std::vector<ob::TemplateCategory> tree;
    ob::LoadTemplateTree(tree, roots);
    listed = 0;
    for (const auto& category : tree) listed += category.entries.size();
    benchmark::DoNotOptimize(tree);
  }
  state.counters["templates"] = static_cast<double>(listed);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadTemplateTree)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor: every template file found and its bytes read once.
void BM_ReadEveryTemplate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const fs::path base = MakeLibrary(count);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      if (entry.path().extension() != ".pgt") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadEveryTemplate)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A menu of `count` items: top items with popups of ten, every tenth of those with a popup of its
// own, separators between groups.
std::unique_ptr<ob::MenuNode> MakeMenu(int count) {
  auto root = std::make_unique<ob::MenuNode>();
  int made = 0;
  while (made < count) {
    ob::MenuNode* top = root->AdoptChild(std::make_unique<ob::MenuNode>(ob::MenuNode::kItem));
    ++made;
    for (int i = 0; i < 10 && made < count; ++i, ++made) {
      ob::MenuNode* child = top->AdoptChild(std::make_unique<ob::MenuNode>(i == 5 ? ob::MenuNode::kSeparator : ob::MenuNode::kItem));
      if (i == 9) {
        for (int k = 0; k < 10 && made < count; ++k, ++made)
          child->AdoptChild(std::make_unique<ob::MenuNode>(ob::MenuNode::kItem));
      }
    }
  }
  return root;
}

// Touches more memory than the processor caches hold, so every measured apply starts cold, as a
// user's one apply does: a small menu is not timed from the cache while a large one comes from
// main memory.
void EvictCaches() {
  static std::vector<char> buffer(256u << 20, 1);
  for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::ClobberMemory();
}

// Freed memory stays with the process, as in a designer that has been running for a while: every
// apply, large or small, reuses the heap instead of paying for fresh pages.
void KeepFreedMemory() {
  static const bool done = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
  }();
  (void)done;
}

void BM_ApplyTemplateStyles(benchmark::State& state) {
  Context();
  KeepFreedMemory();
  const int count = static_cast<int>(state.range(0));
  const auto user = MakeMenu(count);
  const auto templ = MakeMenu(60);
  const ob::GlobalSettings settings;
  EvictCaches();
  for (auto _ : state) {
    ob::TemplateStyleApplier applier(ob::DefaultTemplateStyleFlags());
    auto result = applier.Apply(*user, settings, *templ, settings);
    benchmark::DoNotOptimize(result.root.get());
    state.PauseTiming();
    result = {};
    EvictCaches();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ApplyTemplateStyles)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25);

// The floor: the exact copy an apply starts from.
void BM_CopyMenuForApply(benchmark::State& state) {
  Context();
  KeepFreedMemory();
  const auto user = MakeMenu(static_cast<int>(state.range(0)));
  EvictCaches();
  for (auto _ : state) {
    auto copy = ob::CloneMenuTree(*user);
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    EvictCaches();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyMenuForApply)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace

BENCHMARK_MAIN();
