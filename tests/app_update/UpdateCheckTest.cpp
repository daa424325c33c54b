/*
 * Tests the update check from its single rules up to whole runs. The first tests call the due
 * check, reply parser, version comparison, query builder and identity loader directly. The
 * UpdateCheck fixture then joins ProductInfo to a loopback server, a temporary profile and a
 * recording prompt. There StartCheck begins the fetch, a hook signals its end, and FinishCheck
 * turns the result into the outcome and the message shown. Time comes from the fixture's now, so
 * intervals are tested without waiting.
 */
#include "app/ProductInfo.h"
#include "app/QtHttpFetcher.h"
#include "app/ui/UpdateCheckWindows.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/app_update/LoopbackHttpServer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>

namespace ob {
namespace {

// The UTF-8 byte order mark, which the parser requires at the start of a reply.
const std::string kBom = "\xEF\xBB\xBF";

std::string Reply(const std::string& error, const std::string& id, const std::string& version,
                  const std::string& build, const std::string& url = "http://example.invalid/get") {
  return kBom + "<update><error>" + error + "</error><id>" + id + "</id><version>" + version +
         "</version><build>" + build + "</build><url>" + url + "</url></update>";
}

ProductIdentity Identity(const std::string& server = {}) {
  ProductIdentity id;
  id.title = "Velmora Orbalune";
  id.productId = "OB-9";
  // The space and the ampersand show up in the request as %20 and %26, which proves that the value
  // is encoded.
  id.templateId = "T 1&2";
  id.version = "9.60";
  id.build = "1200";
  id.languageId = "en";
  id.updateServer = server;
  return id;
}

struct ProfileFixture : ::testing::Test {
  std::filesystem::path dir = test::FreshDir("update");
  Profile profile{(dir / "profile.ini").string()};
  std::int64_t now = 1700000000;
};

TEST_F(ProfileFixture, IsCheckDueFollowsIntervalAndClock) {
  // First run: due, and the time is kept.
  EXPECT_TRUE(IsCheckDue(profile, now));
  // With no stored time the call itself writes one, so the next interval counts from here.
  EXPECT_EQ(profile.GetString(kUpdateSection, "Last check"), std::to_string(now));

  // With an interval of 7, 604799 seconds are too few and 604800 are enough. An interval of 0
  // still means one day, with the limit at 86400. A last check in the future, as after the clock
  // was set back, is due at once, and with the automatic check off even 30 days are not.
  struct Case {
    int autoCheck, interval;
    std::int64_t sinceLast;
    bool due;
  } cases[] = {
      {1, 7, 6 * 86400 + 86399, false}, {1, 7, 7 * 86400, true},  {1, 0, 86399, false},
      {1, 0, 86400, true},              {1, 7, -1, true},          {0, 7, 30 * 86400, false},
  };
  for (const Case& c : cases) {
    profile.WriteInt(kUpdateSection, "Auto check", c.autoCheck);
    profile.WriteInt(kUpdateSection, "Interval", c.interval);
    // Written again for each row, so that no row depends on what the call before it stored.
    profile.WriteString(kUpdateSection, "Last check", std::to_string(now));
    EXPECT_EQ(IsCheckDue(profile, now + c.sinceLast), c.due)
        << "auto " << c.autoCheck << " interval " << c.interval << " since " << c.sinceLast;
  }
  profile.WriteInt(kUpdateSection, "Auto check", 0);
  profile.DeleteKey(kUpdateSection, "Last check");
  EXPECT_FALSE(IsCheckDue(profile, now));
  // With the automatic check off, the first-run rule does not apply and no time is stored.
  EXPECT_FALSE(profile.Has(kUpdateSection, "Last check"));
}

TEST(UpdateReply, AcceptsOnlyAMarkedReplyForThisProduct) {
  // The five fields must come in the order error, id, version, build, url, though other elements
  // may stand between them. The id is compared with case, and an error other than 0 rejects the
  // reply. Cutting 3 bytes off removes just the mark.
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"marked", Reply("0", "OB-9", "9.70", "1300"), true},
      {"others between", kBom + "<r><x/><error>0</error><note>a</note><id>OB-9</id><version>1</version>"
                                "<build>2</build><y/><url>u</url></r>",
       true},
      {"no mark", Reply("0", "OB-9", "9.70", "1300").substr(3), false},
      {"mark only", kBom, false},
      {"foreign id", Reply("0", "OB-8", "9.70", "1300"), false},
      {"id case", Reply("0", "ob-9", "9.70", "1300"), false},
      {"error", Reply("1", "OB-9", "9.70", "1300"), false},
      {"order", kBom + "<r><id>OB-9</id><error>0</error><version>1</version><build>2</build><url>u</url></r>", false},
      {"no url", kBom + "<r><error>0</error><id>OB-9</id><version>1</version><build>2</build></r>", false},
      {"broken", kBom + "<r><error>0</error", false},
  };
  for (const Case& c : cases) {
    UpdateReply reply;
    EXPECT_EQ(ParseUpdateReply(c.bytes, "OB-9", reply), c.accepted) << c.what;
  }
  UpdateReply reply;
  ASSERT_TRUE(ParseUpdateReply(Reply("0", "OB-9", "9.70", "1300", "http://x/y"), "OB-9", reply));
  EXPECT_EQ(reply.version, "9.70");
  EXPECT_EQ(reply.build, "1300");
  EXPECT_EQ(reply.url, "http://x/y");

  ProductIdentity own = Identity();
  // A new version with the same build is offered, and so is a new build of the same version; only
  // the pair equal to the own one is not.
  EXPECT_TRUE(OffersUpdate(own, {"0", "OB-9", "9.70", "1200", ""}));
  EXPECT_TRUE(OffersUpdate(own, {"0", "OB-9", "9.60", "1201", ""}));
  EXPECT_FALSE(OffersUpdate(own, {"0", "OB-9", "9.60", "1200", ""}));
}

TEST(UpdateQuery, EncodesEveryValue) {
  ProductIdentity id = Identity();
  id.languageId = "en us=1";
  // The letter is two bytes in UTF-8 and each is escaped by itself, giving %C3%A9.
  id.version = "9.60\xC3\xA9";
  // The server address ends in a slash here and has none in the loopback tests; both give a single
  // slash before update.php.
  EXPECT_EQ(BuildUpdateQuery("http://h:1/", id, "ab/c", 3),
            "http://h:1/update.php?p=1&id=OB-9&ver=9.60%C3%A9&build=1200&tid=T%201%262&lang=en%20us%3D1"
            "&fp=ab%2Fc&count=3");
}

TEST_F(ProfileFixture, IdentityComesFromTheProductFileAndMachineIdIsHashed) {
  const std::string ini = (dir / "product.ini").string();
  // The file does not exist yet: loading gives an identity that is not valid instead of failing.
  EXPECT_FALSE(LoadProductIdentity(ini).Valid());
  for (auto [key, value] : {std::pair{"Product ID", "OB-9"}, {"Template ID", "7"}, {"Version", "9.60"},
                            {"Build", "1200"}, {"Language ID", "en"}, {"Update server", "http://127.0.0.1:9"}})
    WriteIniString(ini, kProductInfoSection, key, value);
  ProductIdentity id = LoadProductIdentity(ini);
  EXPECT_TRUE(id.Valid());
  // The product file written above has no title, so the loader supplies this one.
  EXPECT_EQ(id.title, "Velmora Orbalune");
  EXPECT_EQ(id.updateServer, "http://127.0.0.1:9");

  std::ofstream(dir / "machine-id") << "0123456789abcdef0123456789abcdef\n";
  const std::string fp = ReadMachineIdentifier((dir / "machine-id").string());
  EXPECT_EQ(fp.size(), 32u);
  // The raw id is this half twice over, so one search shows that neither half is passed on.
  EXPECT_EQ(fp.find("0123456789abcdef"), std::string::npos);
  // An unreadable id gives an empty fingerprint, which StartCheck refuses further down.
  EXPECT_EQ(ReadMachineIdentifier((dir / "none").string()), "");
}

// Checks over a real HTTP server on 127.0.0.1.
struct UpdateCheck : ProfileFixture {
  test::LoopbackHttpServer server;
  RecordingPrompt prompt;
  // Guards done, which the finish hook sets and the test waits for, possibly on different threads.
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;

  std::unique_ptr<ProductInfo> Make(ProductIdentity id, std::string fp = "fp1") {
    // The clock reads now at each call, so a test could move the time after the object is made.
    return std::make_unique<ProductInfo>(std::move(id), std::move(fp), std::make_shared<QtHttpFetcher>(5000),
                                         profile, [this] { return now; });
  }
  ProductInfo::Hooks Hooks() {
    return {{}, [this] {
              // Setting the flag under the lock keeps the signal from falling between the waiter's
              // test of done and its sleep.
              std::lock_guard lock(mutex);
              done = true;
              cv.notify_all();
            }};
  }
  bool WaitDone() {
    std::unique_lock lock(mutex);
    // The predicate covers a hook that ran before the wait began; after 10 seconds the result is
    // false and the test fails instead of hanging.
    return cv.wait_for(lock, std::chrono::seconds(10), [this] { return done; });
  }
  // Runs one check to its end and returns what the user was told.
  UpdateOutcome Run(ProductInfo& info, bool automatic) {
    // Must be reset before the start: done is still true from the previous run, and a quick reply
    // may set it before StartCheck returns.
    done = false;
    EXPECT_EQ(info.StartCheck(automatic, Hooks()), ProductInfo::Start::Started);
    EXPECT_TRUE(WaitDone());
    // Called only after the hook has fired, when the fetch is over.
    return info.FinishCheck();
  }
};

TEST_F(UpdateCheck, OutcomesOfManualAndAutomaticChecks) {
  auto info = Make(Identity(server.base()));
  // A type of 0 means that nothing is shown: an automatic check speaks only when there is
  // something newer, while a manual one also reports "up to date" and failures.
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool automatic;
    unsigned type;
    std::string textStart;
  } cases[] = {
      {"newer build", 200, Reply("0", "OB-9", "9.60", "1201"), false, MB_YESNO | MB_ICONINFORMATION,
       "There is a new version of Velmora Orbalune available.\r\n\r\nYour version: 9.60 (Build 1200)\r\n"
       "Latest version: 9.60 (Build 1201)"},
      {"newer, automatic", 200, Reply("0", "OB-9", "9.70", "1300"), true, MB_YESNO | MB_ICONINFORMATION,
       "There is a new version"},
      {"same", 200, Reply("0", "OB-9", "9.60", "1200"), false, MB_ICONINFORMATION,
       "You are using the most recent version of Velmora Orbalune."},
      {"same, automatic", 200, Reply("0", "OB-9", "9.60", "1200"), true, 0, ""},
      {"no mark", 200, Reply("0", "OB-9", "9.70", "1300").substr(3), false, MB_ICONWARNING,
       "Failed to get the update information."},
      {"foreign id", 200, Reply("0", "XX", "9.70", "1300"), false, MB_ICONWARNING, "Failed to get the update"},
      {"server error", 200, Reply("3", "OB-9", "9.70", "1300"), false, MB_ICONWARNING, "Failed to get the update"},
      {"404", 404, "gone", false, MB_ICONWARNING,
       "A connection to the update server could not be established [0x00000194]."},
      {"failure, automatic", 404, "gone", true, 0, ""},
  };
  for (const Case& c : cases) {
    server.Reply(c.status, c.body);
    prompt.clear();
    profile.DeleteKey(kUpdateSection, "Last check");  // keeps the automatic check due
    UpdateOutcome out = Run(*info, c.automatic);
    EXPECT_EQ(out.type, c.type) << c.what;
    // Tests for a prefix, so a row may give just the start of the message. The 404 row shows the
    // status in hex: 404 is 0x194. An empty prefix matches anything, so the silent rows rest on
    // the type and the prompt count.
    EXPECT_EQ(out.text.rfind(c.textStart, 0), 0u) << c.what << ": " << out.text;
    EXPECT_EQ(prompt.count(), c.type ? 1u : 0u) << c.what;
  }
  const auto targets = server.targets();
  ASSERT_EQ(targets.size(), std::size(cases));
  EXPECT_EQ(targets[0], "/update.php?p=1&id=OB-9&ver=9.60&build=1200&tid=T%201%262&lang=en&fp=fp1&count=1");
  // The count grows with each request, failed ones included, so the ninth case sends 9 and the
  // profile keeps 9.
  EXPECT_EQ(targets.back().substr(targets.back().rfind('&')), "&count=9");
  EXPECT_EQ(profile.GetInt(kUpdateSection, "Check count", 0), 9);
  // The last case deleted the time, ran automatically and failed, yet the time is stored again.
  EXPECT_EQ(profile.GetString(kUpdateSection, "Last check"), std::to_string(now));
}

TEST_F(UpdateCheck, YesOpensOnlyAWebAddress) {
  auto info = Make(Identity(server.base()));
  struct Case {
    std::string url;
    int answer;
    std::string opened;
  } cases[] = {{"https://get.example/x", IDYES, "https://get.example/x"},
               {"https://get.example/x", IDNO, ""},
               {"file:///etc/passwd", IDYES, ""}};
  for (const Case& c : cases) {
    server.Reply(200, Reply("0", "OB-9", "9.70", "1300", c.url));
    // Scripts the answer to the question that the check is about to ask.
    prompt.script({c.answer});
    // openUrl is filled only when the answer is Yes and the address is a web one; the file address
    // comes back empty despite the Yes.
    EXPECT_EQ(Run(*info, false).openUrl, c.opened) << c.url;
  }
}

TEST_F(UpdateCheck, RefusalsSpeakOnlyForAManualCheck) {
  ProductIdentity invalid = Identity(server.base());
  // An identity without a build does not count as valid.
  invalid.build.clear();
  struct Case {
    ProductIdentity id;
    std::string fp;
    std::string text;
  } cases[] = {{invalid, "fp", "Incorrect product information."},
               {Identity(server.base()), "", "Unexpected error: failed to retrieve the machine fingerprint."},
               {Identity(), "fp", "Checking for updates is turned off"},
               {Identity("file:///tmp"), "fp", "Checking for updates is turned off"}};
  for (Case& c : cases) {
    auto info = Make(c.id, c.fp);
    prompt.clear();
    // Makes the automatic check due, so that the refusal comes from the row's identity or
    // fingerprint and not from the interval.
    profile.DeleteKey(kUpdateSection, "Last check");
    EXPECT_EQ(info->StartCheck(true), ProductInfo::Start::Refused);
    EXPECT_EQ(prompt.count(), 0u);
    EXPECT_EQ(info->StartCheck(false), ProductInfo::Start::Refused);
    EXPECT_EQ(prompt.lastText().rfind(c.text, 0), 0u) << prompt.lastText();
    EXPECT_FALSE(info->running());
    // Finishing after a refused start yields an empty outcome and adds no second message, so the
    // prompt count stays at 1.
    EXPECT_EQ(info->FinishCheck().type, 0u);
    EXPECT_EQ(prompt.count(), 1u);
  }
  // The refusals come before the network is touched.
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(UpdateCheck, ManualRequestTakesOverTheRunningAutomaticCheck) {
  // The delay keeps the automatic check running while the two manual requests come in.
  server.Reply(200, Reply("0", "OB-9", "9.60", "1200"), 300);
  auto info = Make(Identity(server.base()));
  ASSERT_EQ(info->StartCheck(true, Hooks()), ProductInfo::Start::Started);
  // No hooks are passed here, and the ones from the first start still fire, as the wait below
  // shows.
  EXPECT_EQ(info->StartCheck(false), ProductInfo::Start::MadeManual);
  // The check is manual by now, so a further request changes nothing.
  EXPECT_EQ(info->StartCheck(false), ProductInfo::Start::AlreadyRunning);
  ASSERT_TRUE(WaitDone());
  // Now manual, the up-to-date answer is shown.
  EXPECT_EQ(info->FinishCheck().type, MB_ICONINFORMATION);
  EXPECT_EQ(server.targets().size(), 1u);
}

// A reply that says its length moves the bar as it arrives: while the server holds the rest back,
// the bar shows the bytes so far out of the length, not the busy animation.
TEST_F(UpdateCheck, TheBarFollowsAReplyOfKnownLength) {
  const std::string body = Reply("0", "OB-9", "9.60", "1200");
  server.Reply(200, body);
  // Must be set before the check starts, or the whole body could arrive at once and the bar would
  // never stand at 10.
  server.HoldAfter(10);
  auto info = Make(Identity(server.base()));
  StartUpdateCheck(*info, false);
  // The pointer turns null when the window is destroyed, which is how the end of the check is
  // noticed below.
  QPointer<CDlgCheckForUpdatesProgress> window = RunningUpdateCheckWindow();
  ASSERT_NE(window, nullptr);
  QProgressBar* bar = window->bar();
  const bool moved = test::WaitFor([&] { return bar->maximum() == int(body.size()) && bar->value() == 10; }, 10000);
  // Read before Release, because the window and its bar may be gone once the rest has arrived.
  const int maximum = bar->maximum(), value = bar->value();
  server.Release();
  EXPECT_TRUE(moved) << "bar " << value << " of " << maximum << " while 10 of " << body.size() << " bytes came";
  EXPECT_TRUE(test::WaitFor([&] { return window.isNull(); }, 10000));
  EXPECT_EQ(prompt.lastText().rfind("You are using the most recent version", 0), 0u) << prompt.lastText();
}

TEST_F(UpdateCheck, OwnerGoingAwayCancelsASlowCheck) {
  // The reply takes 4 seconds, so the 2 second limit below holds only if destroying the object
  // cuts the fetch short.
  server.Reply(200, Reply("0", "OB-9", "9.70", "1300"), 4000);
  auto info = Make(Identity(server.base()));
  bool finishedCalled = false;
  ASSERT_EQ(info->StartCheck(false, {{}, [&] { finishedCalled = true; }}), ProductInfo::Start::Started);
  // Gives the request time to get under way, so that a running fetch is cancelled and not one
  // about to start.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  info.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The hook refers to a local variable of this test, so it must not fire once its owner is gone.
  EXPECT_FALSE(finishedCalled);
  EXPECT_EQ(prompt.count(), 0u);
}

}  // namespace
}  // namespace ob
