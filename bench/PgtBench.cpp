// Loading and saving XML menu files of 2,000, 20,000 and 200,000 items (nodes, separators
// included), beside a bare parse and save of the same files with pugixml: the menu reader should
// take at most twice the bare parse at every size, and both grow in proportion to the size. The
// bare parse reads the file whole and parses it in place with the options of the tree reader
// (XmlDocument), whose results the menu reader's pull reader gives too: the load is measured against
// the plain parse of the same bytes.
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "pgt/NodeAppender.h"
#include "bench/support/BenchAppContext.h"
#include "bench/support/KeepFreedMemory.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("pgt");
  return context;
}

fs::path BenchFolder() { return Context().folder(); }

// Ten top-level items, each with ten items below, each of those with a popup of the rest: exactly
// `items` nodes.
void FillMenu(ob::MenuPagelet& doc, int items) {
  auto root = std::make_unique<ob::MenuNode>();
  root->GetOrCreatePopup();
  ob::NodeAppender appender(false);
  const int leaves = (items - 110) / 100;
  int extra = (items - 110) % 100;  // the first popups take one leaf more
  int n = 0;
  for (int i = 0; i < 10; ++i) {
    ob::MenuNode* top = appender.Append(root.get(), false);
    top->item->a.text.SetValue("Top " + std::to_string(++n));
    top->GetOrCreatePopup();
    for (int j = 0; j < 10; ++j) {
      ob::MenuNode* mid = appender.Append(top, false);
      mid->item->a.text.SetValue("Item " + std::to_string(++n));
      mid->item->a.href.SetValue("page" + std::to_string(n) + ".html");
      mid->GetOrCreatePopup();
      const int count = leaves + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
      for (int k = 0; k < count; ++k) {
        ob::MenuNode* leaf = appender.Append(mid, k % 7 == 6);
        if (leaf->item) leaf->item->a.text.SetValue("Leaf " + std::to_string(++n));
      }
    }
  }
  doc.ReplaceModel(std::move(root), std::make_unique<ob::GlobalSettings>());
}

const std::string& MenuFile(int items) {
  static std::map<int, std::string> files;
  auto it = files.find(items);
  if (it != files.end()) return it->second;
  ob::MenuPagelet doc;
  FillMenu(doc, items);
  std::string path = (BenchFolder() / ("menu" + std::to_string(items) + ".pgt")).string();
  if (!ob::SaveFile(doc, path, false)) std::abort();
  return files[items] = path;
}

void BM_LoadMenu(benchmark::State& state) {
  const std::string& path = MenuFile(static_cast<int>(state.range(0)));
  ob::MenuPagelet doc;
  doc.documentFolder = BenchFolder().string();
  for (auto _ : state) {
    if (ob::LoadXml(doc, path) != 0) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveMenu(benchmark::State& state) {
  const std::string& path = MenuFile(static_cast<int>(state.range(0)));
  ob::MenuPagelet doc;
  doc.documentFolder = BenchFolder().string();
  ob::LoadXml(doc, path);
  const std::string out = (BenchFolder() / "saved.pgt").string();
  for (auto _ : state) {
    if (!ob::SaveXml(doc, out)) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reader's parse options (platform/XmlDocument.cpp).
constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_doctype;

void BM_BareParse(benchmark::State& state) {
  const std::string& path = MenuFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      state.SkipWithError("open failed");
      break;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    void* buffer = pugi::get_memory_allocation_function()(static_cast<size_t>(size));
    const bool read = std::fread(buffer, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    std::fclose(file);
    pugi::xml_document doc;
    if (!read || !doc.load_buffer_inplace_own(buffer, static_cast<size_t>(size), kParseFlags)) {
      state.SkipWithError("parse failed");
    }
    benchmark::DoNotOptimize(doc.first_child());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSave(benchmark::State& state) {
  const std::string& path = MenuFile(static_cast<int>(state.range(0)));
  pugi::xml_document doc;
  doc.load_file(path.c_str(), (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata);
  const std::string out = (BenchFolder() / "bare.pgt").string();
  for (auto _ : state) {
    if (!doc.save_file(out.c_str(), "", pugi::format_raw | pugi::format_no_declaration)) {
      state.SkipWithError("save failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BareParse)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenu)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSave)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMenu)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string home = BenchFolder().string();
  setenv("ORBALUNE_PROFILE", (home + "/profile.ini").c_str(), 0);
  // Both sides of a pair measure their work on memory the process already has.
  return ob::bench::RunKeepingFreedMemory(argc, argv);
}
