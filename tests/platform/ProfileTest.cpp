/*
 * Runs the settings store against real files: typed values go out through one Profile and are read
 * back through the same object, a second one or the raw bytes. The file on disk is the shared
 * state, so the tests cover other writers, threads, damaged content and files that cannot be read.
 * The last tests use the process-wide profile, whose path comes from the environment and which
 * must still accept writes while static objects are being destroyed.
 */
#include "platform/Profile.h"

#include "platform/IniFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// GoogleTest builds a new fixture for each test. The member dir must stay declared before path,
// which is built from it. Nothing here makes the "sub" folder, so a first write has to create it.
class ProfileTest : public ::testing::Test {
 protected:
  fs::path dir = test::FreshDir("profile");
  std::string path = (dir / "sub" / "Velmora Orbalune.ini").string();
};

TEST_F(ProfileTest, ValuesRoundTripWithDefaults) {
  Profile profile(path);
  EXPECT_EQ(profile.GetString("Preview", "HTML Path", "none"), "none");
  EXPECT_EQ(profile.GetInt("Preview", "Left Margin", 5), 5);
  EXPECT_FALSE(fs::exists(path));  // reading never creates the file

  ASSERT_TRUE(profile.WriteInt("Preview", "Left Margin", 12));
  ASSERT_TRUE(profile.WriteString("Windows\\Main 8", "showCmd", "3"));
  EXPECT_EQ(profile.GetInt("preview", "left margin", 5), 12);
  EXPECT_EQ(profile.GetInt("Windows\\Main 8", "showCmd", 1), 3);
  EXPECT_TRUE(profile.Has("Preview", "Left Margin"));

  // These values are hard to keep in a line-based file: outer spaces, quotes, line breaks, a
  // trailing backslash and an equals sign must all come back byte for byte.
  const std::vector<std::string> texts = {
      "",  "plain",          "  leading and trailing  ", "\"quoted\"",   "line1\r\nline2",
      "tab\there",          "C:\\path\\with\\backslashes\\", "a \"b\" c", "\xC3\xA9t\xC3\xA9", "=x=",
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string key = "#" + std::to_string(i);
    ASSERT_TRUE(profile.WriteString("History", key, texts[i])) << texts[i];
  }
  // A second object has no values in memory from the writes above, so a match here shows that they
  // reached the file.
  Profile reopened(path);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(reopened.GetString("History", "#" + std::to_string(i), "default"), texts[i]);
  }
  // The file reads as a plain INI file.
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.find("[Windows\\Main 8]\nshowCmd=3\n"), std::string::npos);
  EXPECT_NE(bytes.find("#1=plain\n"), std::string::npos);
}

// A "]" ends a section header, "=" ends a key and a line break ends the entry, so such names could
// not be read back as written. The final check makes sure a refused write leaves no empty section
// behind.
TEST_F(ProfileTest, RefusesNamesItCannotStore) {
  Profile profile(path);
  EXPECT_FALSE(profile.WriteString("", "k", "v"));
  EXPECT_FALSE(profile.WriteString("S", "", "v"));
  EXPECT_FALSE(profile.WriteString("S", "a=b", "v"));
  EXPECT_FALSE(profile.WriteString("S]x", "k", "v"));
  EXPECT_FALSE(profile.WriteString("S", "k\nj", "v"));
  EXPECT_TRUE(profile.Sections().empty());
}

TEST_F(ProfileTest, DeletingASectionTakesItsSubSectionsButNeverTheWholeProfile) {
  Profile profile(path);
  ASSERT_TRUE(profile.WriteString("Recent", "#0", "a"));
  ASSERT_TRUE(profile.WriteString("Recent\\Sub", "#0", "b"));
  ASSERT_TRUE(profile.WriteString("Recent\\Sub\\Deeper", "#0", "c"));
  ASSERT_TRUE(profile.WriteString("Recently", "#0", "d"));  // same start, not a sub-section
  ASSERT_TRUE(profile.WriteString("Options", "WittySort", "1"));

  // A blank name must not act as a parent of every section, so all five written above remain.
  EXPECT_FALSE(profile.DeleteSection(""));
  EXPECT_FALSE(profile.DeleteSection(" "));
  EXPECT_EQ(profile.Sections().size(), 5u);

  // The match ignores case and takes Recent, Recent\Sub and Recent\Sub\Deeper. The two that remain
  // keep their order.
  EXPECT_TRUE(profile.DeleteSection("RECENT"));
  EXPECT_EQ(profile.Sections(), (std::vector<std::string>{"Recently", "Options"}));
  EXPECT_TRUE(profile.DeleteSection("Not There"));

  EXPECT_TRUE(profile.DeleteKey("Options", "WittySort"));
  // Deleting a key that is already gone succeeds, since the wanted state is reached.
  EXPECT_TRUE(profile.DeleteKey("Options", "WittySort"));
  EXPECT_EQ(profile.GetInt("Options", "WittySort", 7), 7);
}

TEST_F(ProfileTest, SeesChangesMadeByAnotherWriter) {
  Profile one(path), two(path);
  ASSERT_TRUE(one.WriteInt("A", "k", 1));
  // The object two was made before the file existed, yet it must see the value written through
  // one.
  EXPECT_EQ(two.GetInt("A", "k", 0), 1);
  ASSERT_TRUE(two.WriteInt("A", "j", 2));
  ASSERT_TRUE(one.WriteInt("A", "k", 3));  // must not drop two's key
  Profile fresh(path);
  EXPECT_EQ(fresh.GetInt("A", "j", 0), 2);
  EXPECT_EQ(fresh.GetInt("A", "k", 0), 3);
  fs::remove(path);
  // Once the file is gone the default comes back, not the 3 that this object wrote earlier.
  EXPECT_EQ(one.GetInt("A", "k", -1), -1);
}

TEST_F(ProfileTest, ABrokenFileIsReadAsFarAsPossibleAndKept) {
  fs::create_directories(fs::path(path).parent_path());
  {
    std::ofstream out(path, std::ios::binary);
    out << "garbage line\n[Options\nWittySort=0\n\x01\x02\xFF binary junk\n[Preview]\nLeft Margin=9\n";
  }
  Profile profile(path);
  EXPECT_EQ(profile.GetInt("Preview", "Left Margin", 5), 9);
  EXPECT_EQ(profile.GetInt("Options", "WittySort", 1), 0);  // header without ']' still names the section
  // The new key goes after the last key of its own section, and the lines that could not be parsed
  // are written back as they were.
  ASSERT_TRUE(profile.WriteInt("Preview", "Top Margin", 4));
  const std::string bytes = ReadBytes(path);
  // Calling rfind with position 0 tests only the start of the text, so this means "begins with".
  EXPECT_EQ(bytes.rfind("garbage line\n[Options\nWittySort=0\n\x01\x02", 0), 0u);
  EXPECT_NE(bytes.find("Left Margin=9\nTop Margin=4\n"), std::string::npos);
}

TEST_F(ProfileTest, AnUnreadableFileIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // Mode 0200 lets the owner write but not read. Saving then would replace settings that could not
  // be loaded, so writes and deletes must fail while reads give the default 5 instead of the
  // stored 1.
  Profile profile(path);
  ASSERT_TRUE(profile.WriteInt("Options", "Keep", 1));
  ::chmod(path.c_str(), 0200);
  EXPECT_EQ(profile.GetInt("Options", "Keep", 5), 5);
  EXPECT_FALSE(profile.WriteInt("Options", "Other", 2));
  EXPECT_FALSE(profile.DeleteSection("Options"));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadBytes(path), "[Options]\nKeep=1\n");
}

TEST_F(ProfileTest, SaysWhetherSettingsCanBeKept) {
  EXPECT_TRUE(Profile(path).CanKeepSettings()) << "a missing file in a missing folder is made";
  // Asking the question is enough to create the missing parent folder.
  EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
  Profile profile(path);
  ASSERT_TRUE(profile.WriteInt("Options", "Keep", 1));
  EXPECT_TRUE(profile.CanKeepSettings());
  EXPECT_EQ(ReadBytes(path), "[Options]\nKeep=1\n") << "asking writes nothing";
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(path).parent_path())) ++files;
  EXPECT_EQ(files, 1) << "and leaves nothing beside the file";

  const fs::path folder = dir / "a folder.ini";
  fs::create_directories(folder);
  // Each link points to the other, so opening either one fails, which must not be taken for a file
  // that does not exist yet.
  const fs::path loop = dir / "loop.ini";
  fs::create_symlink(dir / "loop2.ini", loop);
  fs::create_symlink(loop, dir / "loop2.ini");
  const fs::path large = dir / "large.ini";
  // One byte over the size limit is enough to be refused.
  test::WriteBytes(large, std::string(kIniFileMaxBytes + 1, ';'));
  // The answer from CanKeepSettings and the result of a real write must agree for each of these
  // paths.
  for (const fs::path& p : {folder, loop, large}) {
    Profile broken(p.string());
    EXPECT_FALSE(broken.CanKeepSettings()) << p;
    EXPECT_FALSE(broken.WriteInt("Options", "Keep", 1)) << p;
  }
  if (::geteuid() != 0) {
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    EXPECT_FALSE(Profile((locked / "p.ini").string()).CanKeepSettings()) << "a folder nobody may write in";
    ::chmod(locked.c_str(), 0700);
  }
}

// Every write has to keep what the other threads stored in the same file. If two of them loaded
// the same old content, the later save would drop a key, and some section would end with fewer
// than 25.
TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  Profile profile(path);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&profile, t] {
      for (int i = 0; i < 25; ++i) profile.WriteInt("T" + std::to_string(t), "#" + std::to_string(i), i);
    });
  }
  for (auto& th : threads) th.join();
  Profile fresh(path);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(fresh.Keys("T" + std::to_string(t)).size(), 25u);
}

TEST(ProcessProfile, FollowsTheEnvironment) {
  const char* named = std::getenv("ORBALUNE_PROFILE");
  ASSERT_NE(named, nullptr) << "tests always name their profile";
  EXPECT_EQ(Profile::DefaultPath(), named);
  // Equal addresses show that both calls return the same object.
  EXPECT_EQ(&Profile::Get(), &Profile::Get());
  ASSERT_TRUE(WriteProfileInt("ProcessProfileTest", "k", 5));
  EXPECT_EQ(GetProfileInt("ProcessProfileTest", "k", 0), 5);
  EXPECT_TRUE(WriteProfileString("ProcessProfileTest", "s", "t"));
  EXPECT_EQ(GetProfileString("ProcessProfileTest", "s"), "t");
  EXPECT_TRUE(Profile::Get().DeleteSection("ProcessProfileTest"));

  // Copied before unsetenv, which may invalidate the pointer held in named, and needed afterwards
  // to put the variable back for later tests.
  const std::string saved = named;
  ::unsetenv("ORBALUNE_PROFILE");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg) {
    EXPECT_EQ(Profile::DefaultPath(), std::string(xdg) + "/Quarnetix/Velmora Orbalune.ini");
  }
  ::setenv("ORBALUNE_PROFILE", saved.c_str(), 1);
}

// An object with static storage that writes its value as the process ends and was made before the
// profile's first use, as option groups still alive at exit are.
struct WriterAtExit {
  // Runs inside std::exit, when static objects are destroyed in the reverse order of their
  // construction.
  ~WriterAtExit() { WriteProfileInt("AtExit", "value", 7); }
};

TEST(ProcessProfileDeathTest, AValueWrittenAsTheProcessEndsReachesTheFile) {
  // In this style the child process starts the test program again and runs only this test, so the
  // profile is first used after the variable is set. The writer is built before that first use and
  // therefore destroyed after any static object the use creates, which is the order under test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path file = test::FreshDir("profile-at-exit") / "at-exit.ini";
  EXPECT_EXIT(
      {
        ::setenv("ORBALUNE_PROFILE", file.c_str(), 1);
        static WriterAtExit writer;
        GetProfileInt("AtExit", "other", 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The parent process reads the file, so only what the child really saved can be seen.
  Profile written(file.string());
  EXPECT_EQ(written.GetInt("AtExit", "value", 0), 7);
}

}  // namespace
}  // namespace ob
