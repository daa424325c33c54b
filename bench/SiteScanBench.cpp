// Scanning a local site of 1,000 and of 10,000 pages for the site navigation menu, beside reading
// every page's bytes once. The scan should grow with the site (10,000 pages at most 11 times the cost
// of 1,000) and cost at most 3 times the bare reading of the pages.
#include "model/MenuModel.h"
#include "site/NGMenuBuilder.h"
#include "support/BenchAppContext.h"
#include "support/KeepFreedMemory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A site of `pages` pages in folders of 100: page i links to its three children 3i+1..3i+3, back to
// its parent and to the home page, with navigation text, a script and a comment around the links.
void WriteSite(const fs::path& root, int pages) {
  fs::create_directories(root);
  auto name = [](int i) { return "d" + std::to_string(i / 100) + "/p" + std::to_string(i) + ".htm"; };
  for (int i = 0; i < pages; ++i) {
    std::string page = "<html>\r\n<head>\r\n<title>Page " + std::to_string(i) + "</title>\r\n";
    page += "<script type=\"text/javascript\">var a = '<a href=\"x.htm\">x</a>';</script>\r\n</head>\r\n<body>\r\n";
    page += "<!-- navigation -->\r\n<ul class=\"nav\">\r\n<li><a href=\"../d0/p0.htm\">Home</a></li>\r\n";
    if (i > 0) page += "<li><a href=\"../" + name((i - 1) / 3) + "\">Up</a></li>\r\n";
    for (int k = 1; k <= 3; ++k) {
      const int child = 3 * i + k;
      if (child < pages) page += "<li><a class=\"c\" href=\"../" + name(child) + "\">Child <b>" + std::to_string(child) + "</b></a></li>\r\n";
    }
    page += "<li><a href=\"mailto:info@example.com\">Mail</a></li>\r\n</ul>\r\n";
    for (int p = 0; p < 30; ++p) page += "<p>Paragraph " + std::to_string(p) + " of the page with some ordinary text in it.</p>\r\n";
    page += "</body>\r\n</html>\r\n";
    const fs::path file = root / name(i);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << page;
  }
  // The fresh pages go to disk now, and are read once: otherwise their write-back and the first
  // read's access-time updates run during whichever benchmark comes first and are counted against it.
  ::sync();
  std::string text;
  for (const auto& entry : fs::recursive_directory_iterator(root)) ob::NGSiteScanner::ReadWholeFile(entry.path().string(), text);
  ::sync();
  std::ofstream(root / "done") << "";
}

// The site is written by a child process: the many blocks that writing it allocates and frees would
// otherwise stay scattered in this process's heap and slow the first scans measured after it (the
// reading side allocates nothing and does not feel them).
fs::path MakeSite(const fs::path& base, int pages) {
  const fs::path root = base / ("site" + std::to_string(pages));
  if (fs::exists(root / "done")) return root;
  const pid_t child = ::fork();
  if (child == 0) {
    WriteSite(root, pages);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !fs::exists(root / "done")) {
    std::fprintf(stderr, "could not write the site %s\n", root.c_str());
    std::exit(1);
  }
  return root;
}

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("sitescan");
  return context;
}

void BM_ScanSite(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const fs::path root = MakeSite(Context().folder(), pages);
  ob::NGTypeFilterMap filters;
  filters["HTML Files"].Include = {"*.htm;*.html;*.asp"};
  ob::NGParameters params;
  params.StartFile = (root / "d0" / "p0.htm").string();
  params.SiteRoot = root.string();
  params.MaxLevel = 100;
  params.CaseSensitive = 1;
  params.UseFileName = 1;
  params.FileType = "HTML Files";
  int items = 0;
  for (auto _ : state) {
    ob::MenuModel model;
    ob::NGMenuBuilder builder;
    builder.Prepare(params, filters, &model, nullptr);
    builder.Run(params.StartFile);
    items = builder.itemsCreated();
  }
  state.counters["items"] = items;
  state.SetItemsProcessed(state.iterations() * pages);
}
// Both sides run two seconds untimed first: on the machines measured, the first few scans of the
// large site in a process took up to three times as long as the later ones (while the tens of
// megabytes of menu and tables it had just taken were new to it), and the median of five
// repetitions then depended on how many of them fell in.
BENCHMARK(BM_ScanSite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(2.0);

// The floor: every page's bytes read once, through the scanner's own file reading into one buffer
// kept from page to page, as the scan reads its pages.
void BM_ReadEveryPage(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const fs::path root = MakeSite(Context().folder(), pages);
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".htm") files.push_back(entry.path().string());
  }
  std::size_t bytes = 0;
  std::string text;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& path : files) {
      ob::NGSiteScanner::ReadWholeFile(path, text);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
      benchmark::ClobberMemory();
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_ReadEveryPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(2.0);

}  // namespace

// The tables and menu of the large site pass the heap's limit for large blocks (some 2 MB of fresh
// pages a run otherwise; the small site reuses what it freed).
int main(int argc, char** argv) { return ob::bench::RunKeepingFreedMemory(argc, argv); }
