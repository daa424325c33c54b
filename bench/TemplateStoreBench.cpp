// Listing the template tree with 200 and with 2,000 templates spread over the three library roots and
// the seven categories. The listing should grow with the number of templates: 2,000 at most 12 times
// the cost of 200. The bare reading of every template file shows what the file system alone costs.
#include "library/TemplateStore.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "support/BenchAppContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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
    ob::LoadTemplateTree(tree, roots, (base / "user/templates").string());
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

}  // namespace

BENCHMARK_MAIN();
