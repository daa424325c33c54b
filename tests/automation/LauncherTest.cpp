/*
 * Runs the built launcher as a child process and checks its exit code and error output for two
 * start failures. Both cases go through one helper, and the second builds its environment from the
 * first's.
 */
#include "tests/support/TestPaths.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

struct LauncherRun {
  // Stays -1 after a timeout, failed start or crash, so it can't pass for the expected 1 or 2.
  int exitCode = -1;
  QString errors;
};

LauncherRun RunLauncher(const QString& program, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, {});
  LauncherRun run;
  if (!process.waitForFinished(30000)) {
    process.kill();
    // Waits for the killed child to end before the QProcess is destroyed.
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(Launcher, EndsWithAReasonWhenTheDesignerCannotStart) {
  // No display: the launcher says so and ends before loading anything.
  QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
  // Removed so that settings of the machine running the tests can't supply a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) bare.remove(name);
  LauncherRun run = RunLauncher(OB_LAUNCHER, bare);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains("no display")) << run.errors.toStdString();

  // A launcher without the designer library beside it.
  const auto dir = test::FreshDir("launcher-alone");
  const auto copy = dir / "orbalune";
  std::filesystem::copy_file(OB_LAUNCHER, copy);
  QProcessEnvironment offscreen = bare;
  // Gets the copy past the display check, so the run reaches the loading step and ends with 2, not
  // 1.
  offscreen.insert("QT_QPA_PLATFORM", "offscreen");
  run = RunLauncher(QString::fromStdString(copy.string()), offscreen);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.errors.contains("cannot load")) << run.errors.toStdString();
}

}  // namespace
}  // namespace ob
