/*
 * Checks helpers shared by the settings pages: captions and enabling that depend on the menu type,
 * and browsing for a picture file. The first group gets no menu as an argument and follows the
 * type held by the open document. The browse test replaces the file dialog with a responder that
 * records each request and returns the current value of a local variable, so changing that
 * variable sets the next answer.
 */
#include "app/COrbaluneDoc.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/SharedPageFunctions.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(SharedPageFunctions, StateCaptionsAndTabOnlyControlsFollowTheMenuType) {
  test::TestAppContext context;
  // Has to exist before the helpers are called, since they take the menu type from it.
  COrbaluneDoc doc(1, nullptr);
  QWidget page;
  auto* a = new QLabel(&page);
  auto* b = new QLabel(&page);
  auto* control = new QSpinBox(&page);
  SetStateCaptions(&page, a, b);
  EnableUnlessTabMenu(&page, control);
  EXPECT_EQ(a->text(), "Mouse out");
  EXPECT_EQ(b->text(), "Mouse over");
  EXPECT_TRUE(control->isEnabled());
  // Type 4 brings in the tab menu rules: other captions, and the control disabled.
  doc.menu()->GetGlobalSettings()->type.Set(4);
  SetStateCaptions(&page, a, nullptr);
  EnableUnlessTabMenu(&page, control);
  EXPECT_EQ(a->text(), "Normal");
  EXPECT_EQ(b->text(), "Mouse over") << "a missing control is skipped";
  EXPECT_FALSE(control->isEnabled());
}

TEST(SharedPageFunctions, BrowseImageFileStartsWhereThePathPointsAndReadsTheSize) {
  test::TestAppContext context;
  const std::string picture = test::FixturePath("images/good/noisy_64x64.gif").string();
  std::vector<FileDialogRequest> requests;
  std::string answer = picture;
  SetFileDialogResponder([&](const FileDialogRequest& r) {
    requests.push_back(r);
    return FileDialogAnswer{answer, 0};
  });
  QLineEdit path;
  QSpinBox width, height;
  width.setRange(0, 9999);
  height.setRange(0, 9999);
  path.setText("images/relative.gif");
  // The answer's path goes into the edit field and its 64 by 64 size into the two spin boxes.
  ASSERT_TRUE(BrowseImageFile(&path, nullptr, &width, &height));
  EXPECT_EQ(requests.back().proposed, "") << "a relative path starts in the dialog's own folder";
  EXPECT_EQ(requests.back().defaultSuffix, "gif");
  EXPECT_TRUE(requests.back().pictures) << "the picture dialog, with thumbnails";
  EXPECT_EQ(path.text().toStdString(), picture);
  EXPECT_EQ(width.value(), 64);
  EXPECT_EQ(height.value(), 64);
  // An existing absolute path starts in its folder; without size controls the size is not read.
  width.setValue(1);
  // The path field now holds the picture chosen before, so its folder is proposed. The width of 1
  // is a marker that shows whether a size was written.
  ASSERT_TRUE(BrowseImageFile(&path, nullptr, nullptr, &height));
  EXPECT_EQ(requests.back().proposed, test::FixturePath("images/good").string() + "/");
  EXPECT_EQ(width.value(), 1);
  // A picture whose size cannot be read leaves the sizes; Cancel changes nothing.
  answer = test::FixturePath("images/bad/text.gif").string();
  // The file is still accepted and its path stored; just the size is left alone.
  ASSERT_TRUE(BrowseImageFile(&path, nullptr, &width, &height));
  EXPECT_EQ(width.value(), 1);
  // An empty answer stands for Cancel.
  answer.clear();
  EXPECT_FALSE(BrowseImageFile(&path, nullptr, &width, &height));
  EXPECT_EQ(path.text().toStdString(), test::FixturePath("images/bad/text.gif").string());
  // The responder refers to locals of this test, so it must be taken out before they go out of
  // scope.
  SetFileDialogResponder({});
}

}  // namespace
}  // namespace ob
