#include "controls/ui/QtDesktopServices.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace ob {
namespace {

// Answers the folder dialog once it is up: types the folder and accepts, or cancels.
void AnswerFolderDialog(const QString& folder) {
  QTimer::singleShot(50, [folder] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (folder.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->setDirectory(folder);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

TEST(QtDesktopServices, FolderPickerKeepsToItsRoot) {
  // Qt's own dialog, so the test can answer it.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const auto root = test::FreshDir("picker");
  std::filesystem::create_directories(root / "site" / "images");
  std::filesystem::create_directories(root / "elsewhere");
  QtDesktopServices services;
  const std::string site = (root / "site").string();

  AnswerFolderDialog(QString::fromStdString((root / "site" / "images").string()));
  EXPECT_EQ(services.BrowseForFolder(site, "Choose", ""), (root / "site" / "images").string());

  AnswerFolderDialog(QString::fromStdString((root / "elsewhere").string()));
  EXPECT_EQ(services.BrowseForFolder(site, "Choose", ""), "");

  AnswerFolderDialog("");
  EXPECT_EQ(services.BrowseForFolder("", "Choose", site), "");
}

}  // namespace
}  // namespace ob
