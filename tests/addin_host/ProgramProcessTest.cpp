// The designer in a process of its own, as programs with no Qt of their own start it: a host program
// that drives the automation object through a whole run, and the stand-alone launcher. Each is a
// child process; the person at the screen acts on its windows through the X server, and the test
// reads how the process ended.
#include "platform/Profile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ob::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The designer's main window, once it shows ("Velmora Orbalune", and the file after it stand-alone).
unsigned long WaitForDesignerWindow(pid_t child, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    if (::waitpid(child, nullptr, WNOHANG) != 0) return 0;  // gone before it showed
    FILE* found = ::popen("xdotool search --onlyvisible --name '^Velmora Orbalune' 2>/dev/null", "r");
    unsigned long window = 0;
    if (found) {
      if (std::fscanf(found, "%lu", &window) != 1) window = 0;
      ::pclose(found);
    }
    if (window) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

// Asks the window to close, as a window manager does when its close box is clicked.
bool AskToClose(unsigned long window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  const bool sent = xcb_flush(connection) > 0;
  xcb_disconnect(connection);
  return sent;
}

pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  return ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : 0;
}

// How the child ended (its wait status); -1 when it is still running after the time limit.
int WaitForEndOrRunning(pid_t child, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (Clock::now() < end) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

// The same, and a child still running after the time limit is killed.
int WaitForEnd(pid_t child, int timeoutMs) {
  int status = WaitForEndOrRunning(child, timeoutMs);
  if (status != -1) return status;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

std::string Ended(int status) {
  if (status == -1) return "still running";
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + ::strsignal(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

std::vector<fs::path> WorkFolders(const fs::path& tmp) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(tmp))
    if (entry.path().filename().string().rfind("Orbalune-", 0) == 0) found.push_back(entry.path());
  return found;
}

class ProgramProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The designer is installed: its automation object is registered.
    void* designer = ::dlopen(OB_DESIGNER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(designer, nullptr) << ::dlerror();
    auto registerServer = reinterpret_cast<int (*)()>(::dlsym(designer, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), 0);
  }
  void SetUp() override {
    // Straight to the menu: no first-start sheet, no start dialog.
    WriteProfileInt("Workspace", "FirstLoad", 0);
    WriteProfileInt("Windows\\StartUp", "ShowAtStart", 0);
    WriteProfileInt("Options", "No Save PGT resource", 1);
  }
};

TEST_F(ProgramProcess, AHostWithoutQtEndsCleanlyAfterAWholeRun) {
  const fs::path dir = FreshDir("plain-host");
  const fs::path menu = dir / "menu.pgt";
  fs::copy_file(FixturePath("pgt/menu.pgt"), menu);
  const pid_t host = Start({OB_PLAIN_HOST, menu.string(), (dir / "result.pgt").string()});
  ASSERT_NE(host, 0);
  const unsigned long window = WaitForDesignerWindow(host, 60000);
  ASSERT_NE(window, 0u) << "the designer never showed";
  // On a loaded machine a close given while the run is still starting can go unanswered (the
  // toolkit drops a close for a window a passing modal window blocks); the person then clicks the
  // close box again, as here.
  int status = -1;
  for (int click = 0; click < 3 && status == -1; ++click) {
    ASSERT_TRUE(AskToClose(window));
    status = WaitForEndOrRunning(host, 20000);
  }
  if (status == -1) status = WaitForEnd(host, 1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ended(status);
  EXPECT_NE(ReadBytes(dir / "result.pgt").find("<velmora_menu>"), std::string::npos);
}

// Ended from outside, as a session or a terminal ends it: the run's work folder goes with it, and
// the process still ends by that signal.
TEST_F(ProgramProcess, TheStandaloneDesignerEndedBySignalLeavesNoWorkFolder) {
  const std::string ownTmp = std::getenv("TMPDIR");
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(::strsignal(sig));
    const fs::path tmp = FreshDir("signal-" + std::to_string(sig));
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const pid_t designer = Start({OB_LAUNCHER});
    ::setenv("TMPDIR", ownTmp.c_str(), 1);
    ASSERT_NE(designer, 0);
    ASSERT_NE(WaitForDesignerWindow(designer, 60000), 0u) << "the designer never showed";
    ASSERT_EQ(WorkFolders(tmp).size(), 1u) << "the running designer has its work folder";
    ::kill(designer, sig);
    const int status = WaitForEnd(designer, 30000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << Ended(status);
    EXPECT_TRUE(WorkFolders(tmp).empty());
  }
}

}  // namespace
}  // namespace ob::test
