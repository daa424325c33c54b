// Publishing into a 5 MB page (read, insert the menu code, write the page back) beside reading and
// writing the same bytes with the same calls. Goal: the publish costs at most 3 times the read and
// write, for a UTF-8 page and for a page in a declared legacy charset.
#include "model/MenuPagelet.h"
#include "platform/IniFile.h"
#include "platform/PageCodec.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "support/BenchAppContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

ob::bench::BenchAppContext& Context() {
  static ob::bench::BenchAppContext context("publish");
  return context;
}

// A page of about 5 MB: a head with scripts, then paragraphs with text in the page's script.
fs::path MakePage(bool cyrillic) {
  const fs::path path = fs::path(Context().folder()) / (cyrillic ? "page-1251.htm" : "page-utf8.htm");
  if (fs::exists(path)) return path;
  std::string page = cyrillic ? "<html>\r\n<head>\r\n<meta charset=\"windows-1251\">\r\n"
                              : "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n";
  page += "<title>Big</title>\r\n<script type=\"text/javascript\">var a = 1;</script>\r\n</head>\r\n<body>\r\n";
  // "Пример текста" in windows-1251 or UTF-8.
  const std::string word = cyrillic ? "\xCF\xF0\xE8\xEC\xE5\xF0 \xF2\xE5\xEA\xF1\xF2\xE0"
                                    : "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\xD0\xB0";
  while (page.size() < 5 * 1024 * 1024) page += "<p class=\"x\">" + word + " with some ordinary words, " + word + ".</p>\r\n";
  page += "</body>\r\n</html>\r\n";
  std::ofstream(path, std::ios::binary) << page;
  return path;
}

// The page's bytes read and written back as the publish reads and writes them: the file read whole
// into memory, then replaced through a temporary file that is synced and renamed over the copy.
void BM_ReadWriteBytes(benchmark::State& state) {
  const fs::path page = MakePage(state.range(0) != 0);
  const fs::path copy = page.string() + ".out";
  for (auto _ : state) {
    std::ifstream in(page, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!ob::WriteFileAtomically(copy.string(), bytes, nullptr)) state.SkipWithError("page not written");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(page)));
}

// The same bytes through plain streams, without the sync of a safe save: what copying the file
// costs at the least.
void BM_ReadWriteBytesUnsynced(benchmark::State& state) {
  const fs::path page = MakePage(state.range(0) != 0);
  const fs::path copy = page.string() + ".out";
  for (auto _ : state) {
    std::ifstream in(page, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = std::move(buffer).str();
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(page)));
}

struct MenuCode {
  MenuCode() {
    menu.GetRootNode();
    head = ob::ScriptIncludeHeader(menu, ob::kPublishedPage);
    body = ob::WrapScript(menu, ob::kPublishedPage);
  }
  ob::MenuPagelet menu;
  std::string head, body;
};

// The publish: the page read, the menu put in after the body's start tag (earlier includes taken
// out, the include header at the head's end), the page written back. A page whose codec splices
// bytes is published on its bytes, as the Publish dialog's OK writes it.
void BM_PublishIntoPage(benchmark::State& state) {
  const fs::path page = MakePage(state.range(0) != 0);
  const fs::path copy = page.string() + ".out";
  const MenuCode code;
  for (auto _ : state) {
    ob::PageBytes content;
    if (!ob::ReadPageBytes(page.string(), content, nullptr)) state.SkipWithError("page not read");
    if (!content.codec.splicesBytes()) state.SkipWithError("page not spliced");
    const std::size_t at = content.bytes.find("<body>") + 6;
    const ob::SplicedPage out = ob::InsertMenuCodeIntoBytes(
        content.bytes, content.codec, at, at, content.codec.Generated(code.head, ob::Unrepresentable::HtmlReference),
        content.codec.Generated(code.body, ob::Unrepresentable::ScriptEscape));
    if (!ob::WriteSplicedPage(copy.string(), content.bytes, out, nullptr)) state.SkipWithError("page not written");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(page)));
}

// The same publish through the page's text (decoded, edited, encoded back), as for pages in
// charsets whose bytes cannot be spliced and for a page edited by hand in the Publish dialog.
void BM_PublishThroughText(benchmark::State& state) {
  const fs::path page = MakePage(state.range(0) != 0);
  const fs::path copy = page.string() + ".out";
  const MenuCode code;
  for (auto _ : state) {
    ob::PageContent content;
    if (!ob::ReadPageFile(page.string(), content, nullptr)) state.SkipWithError("page not read");
    const std::size_t at = content.text.find("<body>") + 6;
    const std::string head = content.codec.Generated(code.head, ob::Unrepresentable::HtmlReference);
    const std::string body = content.codec.Generated(code.body, ob::Unrepresentable::ScriptEscape);
    const ob::InsertedPage out = ob::InsertMenuCodeTakingText(std::move(content.text), at, at, head, body);
    if (!ob::WritePageFile(copy.string(), content.codec, out.text, nullptr)) state.SkipWithError("page not written");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(page)));
}

}  // namespace

BENCHMARK(BM_ReadWriteBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteBytesUnsynced)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishIntoPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishThroughText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
