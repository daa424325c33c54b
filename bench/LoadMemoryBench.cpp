// Memory of opening a menu file: the peak a process reaches while it reads a .pgt of 20,000 or
// 200,000 items (against the size of the file), and what the loaded model keeps per item. The menu's
// items share their styles, as a designer-made menu does. Each run opens the file in a fresh child
// process, so nothing earlier in the heap hides the cost. Goals: peak at most 3 times the file, the
// model at most 1 KB per item.
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "bench/support/BenchAppContext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("loadmemory");
  return context;
}

// Ten items to a popup, level by level, each with its own text and link.
const std::string& MenuFile(int items) {
  static std::map<int, std::string> files;
  auto it = files.find(items);
  if (it != files.end()) return it->second;
  Context();
  std::string path = (fs::path(Context().folder()) / ("menu" + std::to_string(items) + ".pgt")).string();
  {
    ob::MenuPagelet doc;
    ob::MenuModel& model = doc.model();
    std::deque<ob::MenuNode*> parents{model.root()};
    int made = 1;
    while (made < items && !parents.empty()) {
      ob::MenuNode* parent = parents.front();
      parents.pop_front();
      for (int i = 0; i < 10 && made < items; ++i) {
        ob::MenuNode* item = model.AppendNew(ob::MenuNode::kItem, parent);
        item->MutableItem().a.text.SetValue("Item " + std::to_string(made));
        item->MutableItem().a.href.SetValue("page" + std::to_string(made) + ".html");
        ++made;
        parents.push_back(item);
      }
    }
    if (!ob::SaveFile(doc, path, false)) std::abort();
  }
  malloc_trim(0);
  return files[items] = path;
}

// A field of /proc/self/status in bytes.
double StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr) * 1024.0;
  }
  return 0;
}

struct LoadFigures {
  double peakBytes = 0;
  double modelBytes = 0;
  double seconds = 0;
};

void BM_OpenMenuMemory(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::string& path = MenuFile(items);
  const double fileBytes = static_cast<double>(fs::file_size(path));
  LoadFigures last;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      ob::MenuPagelet doc;
      malloc_trim(0);
      // The peak starts again from here (Linux: writing 5 to clear_refs resets VmHWM).
      { std::ofstream("/proc/self/clear_refs") << "5"; }
      const double rssBefore = StatusBytes("VmRSS");
      const std::size_t heapBefore = mallinfo2().uordblks;
      const auto start = std::chrono::steady_clock::now();
      const bool opened = ob::OpenFile(doc, path);
      LoadFigures figures;
      figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      figures.peakBytes = StatusBytes("VmHWM") - rssBefore;
      figures.modelBytes = static_cast<double>(mallinfo2().uordblks - heapBefore);
      if (!opened) figures.seconds = -1;
      (void)!write(fds[1], &figures, sizeof figures);
      _exit(0);
    }
    close(fds[1]);
    const bool read = ::read(fds[0], &last, sizeof last) == static_cast<ssize_t>(sizeof last);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !read || last.seconds < 0) {
      state.SkipWithError("open failed");
      break;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_x_file"] = last.peakBytes / fileBytes;           // goal <= 3
  state.counters["model_bytes_per_item"] = last.modelBytes / items;  // goal <= 1024
}

BENCHMARK(BM_OpenMenuMemory)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
