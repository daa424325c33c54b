#include "controls/HelpTopics.h"

#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ob {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The library's folder in the build tree: the one this test program was built into.
struct InstalledHelp {
  test::TestAppContext app;
  InstalledHelp() { app.installFolder = fs::canonical("/proc/self/exe").parent_path().string(); }
};

// Every page the help table names is installed beside the library, and its anchor exists.
TEST(HelpPagesTest, EveryPageOfTheTableIsInstalled) {
  InstalledHelp installed;
  const fs::path folder = HelpFolder();
  for (const std::string& page : HelpPagesInTable()) {
    const std::size_t hash = page.find('#');
    const fs::path file = folder / page.substr(0, hash);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    if (hash != std::string::npos) {
      EXPECT_NE(ReadFile(file).find("id=\"" + page.substr(hash + 1) + "\""), std::string::npos) << page;
    }
  }
}

// The index links every page, and no page links to one that is not there.
TEST(HelpPagesTest, LinksResolve) {
  InstalledHelp installed;
  const fs::path folder = HelpFolder();
  const std::string index = ReadFile(folder / "index.htm");
  for (const std::string& page : HelpPagesInTable()) {
    const std::string file = page.substr(0, page.find('#'));
    if (file == "index.htm") continue;
    EXPECT_NE(index.find("href=\"" + file + "\""), std::string::npos) << file;
  }
  const std::regex href("href=\"([^\"#]+)");
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".htm") continue;
    const std::string text = ReadFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), href), end; it != end; ++it) {
      EXPECT_TRUE(fs::is_regular_file(entry.path().parent_path() / (*it)[1].str())) << entry.path() << " -> " << (*it)[1];
    }
  }
}

}  // namespace
}  // namespace ob
