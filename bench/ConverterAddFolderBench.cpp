// Adding a folder of pages to the converter's list through its Add Files page, as the user's Add
// Folder does (the folder and filter choices given, the scan, the list and the window's list view),
// for 1,000 and 10,000 pages: the 10,000 should take at most 11 times the 1,000. The list alone (scan
// and duplicate checks, without the window) is measured beside it.
#include "converter/PageList.h"
#include "converter/ui/CPageAddFiles.h"
#include "converter/ui/CSheet.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A site of `pages` pages in folders of 100, made once per size.
const fs::path& Site(int pages) {
  static std::map<int, fs::path> sites;
  auto found = sites.find(pages);
  if (found != sites.end()) return found->second;
  const char* tmp = std::getenv("TMPDIR");
  const fs::path folder =
      fs::path(tmp ? tmp : "/tmp") / ("ob-bench-addfolder-" + std::to_string(::getpid()) + "-" + std::to_string(pages));
  fs::remove_all(folder);
  for (int i = 0; i < pages; ++i) {
    const fs::path sub = folder / ("section" + std::to_string(i / 100));
    if (i % 100 == 0) fs::create_directories(sub);
    FILE* f = std::fopen((sub / ("page" + std::to_string(i) + ".htm")).c_str(), "wb");
    if (f) std::fclose(f);
  }
  static bool cleanUp = (std::atexit([] {
                           for (const auto& [n, path] : sites) fs::remove_all(path);
                         }),
                         true);
  (void)cleanUp;
  return sites.emplace(pages, folder).first->second;
}

void BM_PageListAddFolder(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string folder = Site(pages).string();
  const std::set<std::string> extensions = ob::ParseExtensionSet("htm;html");
  for (auto _ : state) {
    ob::PageList list;
    ob::ScanFolder(folder, extensions, true, [&](const std::string& path) { list.Add(path); });
    if (static_cast<int>(list.size()) != pages) state.SkipWithError("pages missing");
  }
}
BENCHMARK(BM_PageListAddFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AddFolderPage(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const QString folder = QString::fromStdString(Site(pages).string());
  ob::SelectStringTable(ob::StringTableName::Tessarine);
  for (auto _ : state) {
    state.PauseTiming();
    ob::CSheet* sheet = ob::CSheet::GetInstance();
    sheet->show();
    ob::CPageAddFiles* add = sheet->addFilesPage();
    add->chooseFolder = [&] { return folder; };
    add->chooseFilter = [](ob::FolderFilter& f) {
      f = ob::FolderFilter{0, "htm;html", true};
      return true;
    };
    add->progressDelayMs = 1 << 30;  // no progress window: it would only add its own drawing
    QApplication::processEvents();
    state.ResumeTiming();
    add->OnAddFolder();
    QApplication::processEvents();
    state.PauseTiming();
    if (sheet->fileList()->rowCount() != pages) state.SkipWithError("pages missing");
    ob::CSheet::DeleteInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddFolderPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
