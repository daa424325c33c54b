// Building, cloning and deleting menus of 2,000 and 20,000 items: each takes time in proportion to
// the menu's size. Recording an undo step costs what the step changed. The first build of a process pays for every page the kernel hands out; that
// cost is measured on its own, in a fresh child process per run, and the other figures say they are
// warm.
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "bench/support/BenchAppContext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <memory>
#include <vector>

namespace {

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("model");
  return context;
}

// A menu built through the model's edit operations, level by level: ten items to a popup, with a
// separator after every fourth item.
std::unique_ptr<ob::MenuModel> BuildMenu(int items) {
  auto model = std::make_unique<ob::MenuModel>();
  std::deque<ob::MenuNode*> parents{model->root()};
  int made = 0;
  while (made < items && !parents.empty()) {
    ob::MenuNode* parent = parents.front();
    parents.pop_front();
    for (int i = 0; i < 10 && made < items; ++i) {
      ob::MenuNode* item = model->AppendNew(ob::MenuNode::kItem, parent);
      ++made;
      parents.push_back(item);
      if (i % 4 == 3) model->AppendNew(ob::MenuNode::kSeparator, parent);
    }
  }
  return model;
}

// Touches more memory than the processor caches hold, so every measured step starts cold: a small
// menu is not timed from the cache while a large one comes from main memory.
void EvictCaches() {
  static std::vector<char> buffer(256u << 20, 1);
  for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::ClobberMemory();
}

// The first build of a process, as a user opening the designer meets it: every run forks a child
// that has never built a menu, which builds one and reports its own time. Registered first, so the
// parent has built nothing either when the children are made.
void BM_BuildMenuFirstInProcess(benchmark::State& state) {
  Context();
  const int items = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      const auto start = std::chrono::steady_clock::now();
      auto menu = BuildMenu(items);
      benchmark::DoNotOptimize(menu.get());
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (void)!write(fds[1], &seconds, sizeof seconds);
      _exit(0);
    }
    close(fds[1]);
    double seconds = -1;
    const bool read = ::read(fds[0], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !read) {
      state.SkipWithError("child failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetComplexityN(state.range(0));
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Undo steps on a menu of 20,000 items: each step changes one item's text (a different item each
// time) and records a snapshot. The timed part is recording the step; the counters compare one
// step with the menu's own memory and with cloning the whole menu, and the memory of the menu with
// 1,000 steps against the menu alone. Runs before anything else in the process has built a menu,
// so the heap figures are the menu's.
void BM_UndoStepAfterOneTextChange(benchmark::State& state) {
  Context();
  const int items = static_cast<int>(state.range(0));
  const std::size_t heapBefore = HeapInUse();
  auto menu = BuildMenu(items);
  const double menuBytes = static_cast<double>(HeapInUse() - heapBefore);

  std::vector<double> cloneTimes;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    auto copy = menu->CloneBranch(menu->root(), true);
    benchmark::DoNotOptimize(copy.get());
    cloneTimes.push_back(Seconds(std::chrono::steady_clock::now() - start));
  }
  std::sort(cloneTimes.begin(), cloneTimes.end());

  std::vector<ob::MenuNode*> all;
  std::deque<ob::MenuNode*> queue{menu->root()};
  while (!queue.empty()) {
    ob::MenuNode* n = queue.front();
    queue.pop_front();
    if (n->item) all.push_back(n);
    for (int i = 0; i < n->GetChildCount(); ++i) queue.push_back(n->GetChild(i));
  }

  std::vector<ob::MenuSnapshot> steps;
  steps.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
  steps.push_back(menu->TakeSnapshot());  // the step of opening the menu
  const std::size_t heapWithFirstStep = HeapInUse();
  std::vector<double> stepTimes;
  std::size_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ob::MenuNode* node = all[(k++ * 7919) % all.size()];
    node->MutableItemOwn().text.SetValue("Changed " + std::to_string(k));
    menu->NotifyChanged(ob::MenuChange::kTextChanged, node);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    steps.push_back(menu->TakeSnapshot());
    stepTimes.push_back(Seconds(std::chrono::steady_clock::now() - start));
  }
  const double stepBytes = static_cast<double>(HeapInUse() - heapWithFirstStep) / static_cast<double>(k);
  const double allBytes = static_cast<double>(HeapInUse() - heapBefore);
  std::sort(stepTimes.begin(), stepTimes.end());
  state.counters["menu_MB"] = menuBytes / 1e6;
  state.counters["step_KB"] = stepBytes / 1e3;
  state.counters["step_pct_of_menu_memory"] = 100.0 * stepBytes / menuBytes;                     // goal <= 1
  state.counters["step_pct_of_clone_time"] = 100.0 * stepTimes[stepTimes.size() / 2] / cloneTimes[2];  // goal <= 5
  state.counters["memory_with_steps_x_menu"] = allBytes / menuBytes;  // goal < 2 with 1,000 steps
}

// Later builds in the same process, with the memory of the earlier ones already in the heap.
void BM_BuildMenuWarmHeap(benchmark::State& state) {
  Context();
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

void BM_CloneMenuWarmHeap(benchmark::State& state) {
  Context();
  auto menu = BuildMenu(static_cast<int>(state.range(0)));
  EvictCaches();
  for (auto _ : state) {
    std::unique_ptr<ob::MenuNode> copy = menu->CloneBranch(menu->root(), true);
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

BENCHMARK(BM_BuildMenuFirstInProcess)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25)
    ->UseManualTime()
    ->Complexity();
BENCHMARK(BM_UndoStepAfterOneTextChange)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_BuildMenuWarmHeap)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();
BENCHMARK(BM_CloneMenuWarmHeap)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();
BENCHMARK(BM_DeleteMenu)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(25)->Complexity();

}  // namespace

BENCHMARK_MAIN();
