#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/XmlDocument.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Every way the program replaces a whole file goes through the same rules.
struct Writer {
  const char* name;
  std::function<bool(const std::string&)> save;
};

std::vector<Writer> Writers() {
  return {
      {"bytes", [](const std::string& p) { return WriteFileAtomically(p, "<r>new</r>"); }},
      {"xml",
       [](const std::string& p) {
         XmlDocument doc;
         doc.AppendElement("r").SetText("new");
         return doc.SaveFile(p) == XmlStatus::Ok;
       }},
  };
}

TEST(AtomicFile, ReadOnlyFilesAreNotReplacedAndModesAreKept) {
  for (const Writer& w : Writers()) {
    fs::path dir = test::FreshDir(std::string("atomic-mode-") + w.name);
    const fs::path locked = dir / "locked.pgt";
    WriteBytes(locked, "old");
    ::chmod(locked.c_str(), 0444);
    // Renaming over it would only need the folder to be writable; the file itself says no.
    EXPECT_FALSE(w.save(locked.string())) << w.name;
    EXPECT_EQ(ReadBytes(locked), "old") << w.name;
    EXPECT_EQ(ModeOf(locked), 0444u) << w.name;

    const fs::path shared = dir / "shared.pgt";
    WriteBytes(shared, "old");
    ::chmod(shared.c_str(), 0640);
    EXPECT_TRUE(w.save(shared.string())) << w.name;
    EXPECT_EQ(ReadBytes(shared), "<r>new</r>") << w.name;
    EXPECT_EQ(ModeOf(shared), 0640u) << w.name;

    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(dir)) left += entry.path().filename() != "locked.pgt" &&
                                                                  entry.path().filename() != "shared.pgt";
    EXPECT_EQ(left, 0u) << w.name << ": temporary files left";
  }
}

TEST(AtomicFile, LeftoversOfKilledSavesGoOnTheNextSave) {
  for (const Writer& w : Writers()) {
    fs::path dir = test::FreshDir(std::string("atomic-stale-") + w.name);
    const fs::path target = dir / "menu.pgt";
    WriteBytes(target, "old");
    // What a killed save leaves, and names that are not ours or not this file's.
    WriteBytes(dir / "menu.pgt.~tmpAb12Cd", std::string(1000, 'x'));
    WriteBytes(dir / "menu.pgt.~tmpZZZZZZ", "y");
    WriteBytes(dir / "menu.pgt.~tmpshort", "not ours");
    WriteBytes(dir / "other.pgt.~tmpAb12Cd", "another file's");
    // A save of the same file still running in another place keeps its temporary file.
    AtomicFile running;
    ASSERT_TRUE(running.Open(target.string()));
    const std::string runningTemp = [&] {
      for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("menu.pgt.~tmp", 0) == 0 && n != "menu.pgt.~tmpAb12Cd" && n != "menu.pgt.~tmpZZZZZZ" &&
            n != "menu.pgt.~tmpshort")
          return n;
      }
      return std::string();
    }();
    // Opening removed the first two already; put one back to be sure the second writer sees it.
    WriteBytes(dir / "menu.pgt.~tmpAb12Cd", std::string(1000, 'x'));

    EXPECT_TRUE(w.save(target.string())) << w.name;
    EXPECT_FALSE(fs::exists(dir / "menu.pgt.~tmpAb12Cd")) << w.name;
    EXPECT_FALSE(fs::exists(dir / "menu.pgt.~tmpZZZZZZ")) << w.name;
    EXPECT_TRUE(fs::exists(dir / "menu.pgt.~tmpshort")) << w.name;
    EXPECT_TRUE(fs::exists(dir / "other.pgt.~tmpAb12Cd")) << w.name;
    ASSERT_FALSE(runningTemp.empty());
    EXPECT_TRUE(fs::exists(dir / runningTemp)) << w.name << ": a running save's file was taken";
    running.Discard();
  }
}

TEST(AtomicFile, AnXmlFileBeyondTheLimitIsNeverWritten) {
  fs::path dir = test::FreshDir("atomic-limit");
  const fs::path target = dir / "menu.pgt";
  WriteBytes(target, "old");
  XmlDocument doc;
  doc.AppendElement("r").SetText(std::string(100, 'x'));
  EXPECT_EQ(doc.SaveFile(target.string(), 50), XmlStatus::TooLarge);
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_EQ(doc.SaveFile(target.string(), 107), XmlStatus::Ok);  // "<r>" + 100 + "</r>": at the limit
  XmlDocument back;
  EXPECT_EQ(back.LoadFile(target.string(), 107), XmlStatus::Ok);
}

}  // namespace
}  // namespace ob
