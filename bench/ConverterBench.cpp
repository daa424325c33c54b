// Converting 1,000 pages of an old menu version in place, beside reading and writing the same
// pages' bytes: the conversion (parsing, rewriting, the safe rewrite through a temporary file) should
// cost at most three times the bare file work. With backups on, each page is also copied once.
#include "converter/PageConverter.h"
#include "converter/PageFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets the length of both lists in Site and the bound of the loop in ResetSite, which indexes the
// two side by side.
constexpr int kPages = 1000;

// A page of a version 5 site: some text, the runtime include and a menu of 60 items.
std::string OldPage(int n) {
  // Lines end in \r\n throughout, written out by hand, since WriteFile stores the bytes exactly as
  // they stand here.
  std::string page = "<html>\r\n<head>\r\n<title>Page " + std::to_string(n) +
                     "</title>\r\n<script language=\"JavaScript1.2\" src=\"js/qvm31.js\"></script>\r\n</head>\r\n<body>\r\n";
  for (int i = 0; i < 40; ++i) page += "<p>Paragraph " + std::to_string(i) + " of the page, with some text around it.</p>\r\n";
  page += "<script language=\"JavaScript1.2\">\r\nqvm_bm([\"menu\",500,\"\",\"blank.gif\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0]);\r\n";
  page += "qvm_sc(0,[\"#FFFFF7\",\"#B5BED6\",\"\",\"\",3,3,0,0]);\r\nqvm_bp(\"p0\",[0]);\r\n";
  // Six top items with nine items below each make the 60. Popup p0 stays open around the whole
  // loop, so a top item's own popup takes the next number: top = 2 writes item p0i2, then opens p3
  // with p3i0 to p3i8 and closes it again.
  for (int top = 0; top < 6; ++top) {
    page += "qvm_ai(\"p0i" + std::to_string(top) + "\",[0,\"Top &amp; " + std::to_string(top) + "\",\"\",\"\",-1,-1,0,\"t.htm\"]);\r\n";
    page += "qvm_bp(\"p" + std::to_string(top + 1) + "\",[1]);\r\n";
    for (int i = 0; i < 9; ++i) {
      page += "qvm_ai(\"p" + std::to_string(top + 1) + "i" + std::to_string(i) + "\",[0,\"Item &lt;" + std::to_string(i) +
              "&gt;\",\"\",\"\",-1,-1,0,\"page" + std::to_string(i) + ".htm\",\"_self\"]);\r\n";
    }
    page += "qvm_ep();\r\n";
  }
  page += "qvm_ep();\r\nqvm_em();\r\n</script>\r\n";
  for (int i = 0; i < 20; ++i) page += "<p>More text below the menu, line " + std::to_string(i) + ".</p>\r\n";
  return page + "</body>\r\n</html>\r\n";
}

// paths[i] is where page i lies on disk and pages[i] its old text, kept in memory so that
// ResetSite can restore it without building it again.
struct Site {
  fs::path folder;
  std::vector<std::string> paths;
  std::vector<std::string> pages;
};

// Built on the first call and shared by both benchmarks. The process id in the folder name keeps
// runs going on at the same time apart.
Site& TheSite() {
  static Site site = [] {
    Site s;
    const char* tmp = std::getenv("TMPDIR");
    s.folder = fs::path(tmp ? tmp : "/tmp") / ("ob-bench-converter-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise bring its files into
    // this run.
    fs::remove_all(s.folder);
    fs::create_directories(s.folder / "js");
    for (int i = 0; i < kPages; ++i) {
      s.paths.push_back((s.folder / ("page" + std::to_string(i) + ".htm")).string());
      s.pages.push_back(OldPage(i));
    }
    std::atexit([] { fs::remove_all(TheSite().folder); });
    return s;
  }();
  return site;
}

// Overwrites the file directly, with no temporary file. A short write counts as a failure and
// aborts, because a page cut off would falsify the figures.
void WriteFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
}

// Puts the old text back and drops the .bak files, so that each pass starts from the same folder.
// Only the top level is searched, not js.
void ResetSite(Site& site) {
  for (const auto& entry : fs::directory_iterator(site.folder)) {
    if (entry.path().extension() == ".bak") fs::remove(entry.path());
  }
  for (int i = 0; i < kPages; ++i) WriteFile(site.paths[i], site.pages[i]);
}

// Counts the old text held in memory, so both benchmarks report their throughput against the same
// number of bytes, whatever size the converted pages have.
std::int64_t SiteBytes(const Site& site) {
  std::int64_t n = 0;
  for (const std::string& p : site.pages) n += static_cast<std::int64_t>(p.size());
  return n;
}

// The floor: every page read whole and its bytes written back.
void BM_ReadAndWriteBytes(benchmark::State& state) {
  Site& site = TheSite();
  // Once is enough here, since the loop writes back the bytes it has read.
  ResetSite(site);
  std::string bytes, error;
  for (auto _ : state) {
    for (const std::string& path : site.paths) {
      ob::PageFile::Read(path, bytes, error);
      WriteFile(path, bytes);
    }
  }
  state.SetBytesProcessed(state.iterations() * SiteBytes(site));
}
BENCHMARK(BM_ReadAndWriteBytes)->Unit(benchmark::kMillisecond);

void BM_ConvertPages(benchmark::State& state) {
  Site& site = TheSite();
  const ob::ConvertOptions options{state.range(0) != 0, true, true};
  for (auto _ : state) {
    // Conversion changes the pages on disk, so they are restored before every pass, with the clock
    // stopped to keep that writing out of the figure.
    state.PauseTiming();
    ResetSite(site);
    state.ResumeTiming();
    for (const std::string& path : site.paths) {
      if (ob::ConvertFile(path, options).code != ob::kPageConverted) state.SkipWithError("a page did not convert");
    }
  }
  state.SetBytesProcessed(state.iterations() * SiteBytes(site));
}
BENCHMARK(BM_ConvertPages)->ArgName("backup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
