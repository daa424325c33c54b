/*
 * Runs the template news check against a loopback server and a profile in a fresh folder. The
 * first tests call RunTemplateNewsCheck directly with a chosen time and look at the two stored
 * values, the text and the time of the run. The last one uses TemplateNewsCheck, which works in
 * the background and uses a lock file to keep a second program from fetching at the same time.
 */
#include "app/QtHttpFetcher.h"
#include "app/TemplateNewsCheck.h"
#include "platform/Profile.h"
#include "tests/app_update/LoopbackHttpServer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

namespace ob {
namespace {

struct NewsCheck : ::testing::Test {
  // Comes before profile, which builds its path from it.
  std::filesystem::path dir = test::FreshDir("news");
  Profile profile{(dir / "profile.ini").string()};
  test::LoopbackHttpServer server;
  std::shared_ptr<HttpFetcher> fetcher = std::make_shared<QtHttpFetcher>(5000);
  std::atomic<bool> cancel{false};
  const std::int64_t day0 = 1700000000;

  std::string Page() const { return server.base() + "/news.txt"; }
  bool Run(std::int64_t now) { return RunTemplateNewsCheck(*fetcher, Page(), profile, now, cancel); }
  std::string Text() const { return profile.GetString(kNewsSection, "Current Update"); }
  std::string RunTime() const { return profile.GetString(kNewsSection, "Run"); }
};

TEST_F(NewsCheck, FetchesAtMostWeekly) {
  server.Reply(200, "New templates:\r\n3 menus\nadded");
  ASSERT_TRUE(Run(day0));  // fresh profile
  // Line breaks are removed, not turned into spaces, so "menus" and "added" run together.
  EXPECT_EQ(Text(), "New templates:3 menusadded");
  EXPECT_EQ(RunTime(), std::to_string(day0));

  server.Reply(200, "later");
  // One second short of the 604800 seconds of a week, so no request is made; the next run is
  // exactly a week after the first.
  EXPECT_FALSE(Run(day0 + 6 * 86400 + 86399));
  EXPECT_EQ(Text(), "New templates:3 menusadded");
  EXPECT_TRUE(Run(day0 + 7 * 86400));
  EXPECT_EQ(Text(), "later");
  EXPECT_EQ(server.targets().size(), 2u);

  // An empty stored text is always due, whatever the time says.
  profile.WriteString(kNewsSection, "Current Update", "");
  EXPECT_TRUE(IsTemplateNewsDue(profile, day0 + 7 * 86400));
}

TEST_F(NewsCheck, FailuresLeaveTheStoredValues) {
  profile.WriteString(kNewsSection, "Current Update", "old");
  // A run time this far back keeps the check due, so the calls below fail in the fetch and not on
  // the interval.
  profile.WriteInt(kNewsSection, "Run", 5);
  server.Reply(404, "missing");
  EXPECT_FALSE(Run(day0));
  EXPECT_FALSE(RunTemplateNewsCheck(*fetcher, "ftp://127.0.0.1/x", profile, day0, cancel));
  EXPECT_FALSE(RunTemplateNewsCheck(*fetcher, "http://127.0.0.1:1/x", profile, day0, cancel));  // refused
  EXPECT_EQ(Text(), "old");
  EXPECT_EQ(RunTime(), "5");
  // Only the 404 came from this server; the other two addresses never reach it.
  EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(NewsCheck, StoredTextIsCapped) {
  server.Reply(200, std::string(kNewsTextMax + 500, 'n') + "\n" + std::string(300, 'm'));
  ASSERT_TRUE(Run(day0));
  EXPECT_EQ(Text(), std::string(kNewsTextMax, 'n'));
}

TEST_F(NewsCheck, LockIsHeldForTheWholeRun) {
  const std::string lock = (dir / "news.lock").string();
  // The delay keeps the first check busy, and its lock held, while the second one starts.
  server.Reply(200, "slow", 500);
  TemplateNewsCheck first(fetcher, Page(), profile, [&] { return day0; }, lock);
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(first.started());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Another program starting meanwhile fetches nothing.
  TemplateNewsCheck second(fetcher, Page(), profile, [&] { return day0; }, lock);
  // A lock held elsewhere is not an error: Start returns true and only started() tells that no
  // worker runs.
  EXPECT_TRUE(second.Start());
  EXPECT_FALSE(second.started());
  first.Wait();
  EXPECT_EQ(Text(), "slow");
  EXPECT_EQ(server.targets().size(), 1u);

  // Once the run is over the lock is free again.
  const int fd = ::open(lock.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // flock belongs to the open file description, so this one conflicts with the check's own even
  // within one process.
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  // Held by someone else: no worker.
  TemplateNewsCheck third(fetcher, Page(), profile, [&] { return day0 + 30 * 86400; }, lock);
  EXPECT_TRUE(third.Start());
  EXPECT_FALSE(third.started());
  ::close(fd);

  // The lock file cannot be created in a missing folder, and this does make Start fail.
  TemplateNewsCheck badLock(fetcher, Page(), profile, [&] { return day0; }, (dir / "no/such/dir/lock").string());
  EXPECT_FALSE(badLock.Start());
}

}  // namespace
}  // namespace ob
