// Building, cloning and deleting menus of 2,000 and 20,000 items: each takes time in proportion to
// the menu's size.
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "bench/support/BenchAppContext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace {


ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("model");
  return context;
}

// A menu built through the tree operations the designer uses, level by level: ten items to a
// popup, with a separator after every fourth item.
std::unique_ptr<ob::MenuNode> BuildMenu(int items) {
  auto root = std::make_unique<ob::MenuNode>();
  std::deque<ob::MenuNode*> parents{root.get()};
  int made = 0;
  while (made < items && !parents.empty()) {
    ob::MenuNode* parent = parents.front();
    parents.pop_front();
    for (int i = 0; i < 10 && made < items; ++i) {
      ob::MenuNode* item = ob::MenuNode::AddNewChild(ob::MenuNode::kItem, parent);
      ++made;
      parents.push_back(item);
      if (i % 4 == 3) ob::MenuNode::AddNewChild(ob::MenuNode::kSeparator, parent);
    }
  }
  return root;
}

// Touches more memory than the processor caches hold, so every measured step starts cold: a small
// menu is not timed from the cache while a large one comes from main memory.
void EvictCaches() {
  static std::vector<char> buffer(256u << 20, 1);
  for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::ClobberMemory();
}

// One untimed run of the same size first: the heap then holds the memory the timed runs take, so
// the first timed run of the large menu does not pay for every page the kernel hands out anew
// (expensive in virtual machines) while the small one reuses memory freed by earlier benchmarks.
void WarmHeap(int items, bool clone) {
  auto menu = BuildMenu(items);
  if (clone) std::unique_ptr<ob::MenuNode>(ob::MenuNode::Clone(menu.get(), true)).reset();
}

void BM_BuildMenu(benchmark::State& state) {
  Context();
  WarmHeap(static_cast<int>(state.range(0)), false);
  EvictCaches();
  for (auto _ : state) {
    auto menu = BuildMenu(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(menu.get());
    state.PauseTiming();
    menu.reset();
    EvictCaches();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_CloneMenu(benchmark::State& state) {
  Context();
  WarmHeap(static_cast<int>(state.range(0)), true);
  auto menu = BuildMenu(static_cast<int>(state.range(0)));
  EvictCaches();
  for (auto _ : state) {
    std::unique_ptr<ob::MenuNode> copy(ob::MenuNode::Clone(menu.get(), true));
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    EvictCaches();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_DeleteMenu(benchmark::State& state) {
  Context();
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = BuildMenu(static_cast<int>(state.range(0)));
    EvictCaches();
    state.ResumeTiming();
    menu.reset();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BuildMenu)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();
BENCHMARK(BM_CloneMenu)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();
BENCHMARK(BM_DeleteMenu)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // Freed menus stay in the heap, so the large menu is measured as warm as the small one: what is
  // timed is the model's work, not the kernel handing out fresh pages after every trim.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
