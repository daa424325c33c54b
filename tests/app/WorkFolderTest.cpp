#include "app/COrbaluneApp.h"
#include "app/WorkFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ob {
namespace {

namespace fs = std::filesystem;

// A folder as a run leaves it: the lock file and a preview page.
fs::path LeftFolder(const fs::path& at) {
  fs::create_directories(at / "tmp");
  test::WriteBytes(at / ".owner", "");
  test::WriteBytes(at / "tmp" / "page.htm", "x");
  return at;
}

TEST(WorkFolders, OnlyOurFoldersWhoseRunIsGoneAreRemoved) {
  const fs::path root = test::FreshDir("work-root");
  const fs::path killed = LeftFolder(root / "Orbalune-aB3xYz");
  // A run still going holds its lock (here this process does, through a file description of its own).
  const fs::path living = LeftFolder(root / "Orbalune-Qw9eRt");
  const int held = ::open((living / ".owner").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  // What only looks like ours: no lock file, a longer name, a link to an abandoned folder elsewhere,
  // a lock "file" that is a folder, a plain file.
  const fs::path noLock = root / "Orbalune-nolock";
  fs::create_directories(noLock / "tmp");
  const fs::path longer = LeftFolder(root / "Orbalune-aB3xYz7");
  const fs::path elsewhere = LeftFolder(test::FreshDir("work-elsewhere") / "Orbalune-zzzzzz");
  fs::create_directory_symlink(elsewhere, root / "Orbalune-linked");
  const fs::path lockFolder = root / "Orbalune-lockdr";
  fs::create_directories(lockFolder / ".owner");
  test::WriteBytes(root / "Orbalune-a_file", "x");

  EXPECT_EQ(RemoveAbandonedWorkFolders(root.string()), 1);
  EXPECT_FALSE(fs::exists(killed));
  for (const fs::path& kept : {living, noLock, longer, elsewhere, lockFolder, root / "Orbalune-a_file"})
    EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(root / "Orbalune-linked"));

  ::close(held);  // that run ends without its clean-up
  EXPECT_EQ(RemoveAbandonedWorkFolders(root.string()), 1);
  EXPECT_FALSE(fs::exists(living));
}

TEST(WorkFolders, TheApplicationsFolderIsLockedWhileItLivesAndGoesWithIt) {
  const char* tmp = std::getenv("TMPDIR");
  ASSERT_NE(tmp, nullptr);
  const fs::path abandoned = LeftFolder(fs::path(tmp) / "Orbalune-gone01");
  std::string work;
  {
    COrbaluneApp app;
    app.InitInstance();
    ASSERT_TRUE(app.privateWorkFolder);
    work = app.GetWorkFolder();
    EXPECT_FALSE(fs::exists(abandoned)) << "a killed run's folder goes when the next one starts";
    fs::create_directories(work + "/tmp/image");
    test::WriteBytes(work + "/tmp/image/a.gif", "x");
    EXPECT_EQ(RemoveAbandonedWorkFolders(tmp), 0) << "a living run's folder stays";
    EXPECT_TRUE(fs::exists(work + "/tmp/image/a.gif"));
  }
  EXPECT_FALSE(fs::exists(work)) << "the application's end removes its folder";
}

}  // namespace
}  // namespace ob
