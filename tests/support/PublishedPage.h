#pragma once

// Publishing as the Publish dialog does, for the tests that hand what they published to the browser
// suites (tests/browser).
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "site/PublishFolders.h"
#include "site/ResourceCopyRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ob::test {

// Publishes the menu into `page` as the Publish dialog does: the code where the marker (the page's
// heading) starts, the runtime and the images copied where the dialog's folder mode puts them.
inline void PublishAsTheDialogDoes(MenuPagelet& doc, const std::filesystem::path& page, const char* marker = "<h1>") {
  PageContent content;
  ASSERT_TRUE(ReadPageFile(page.string(), content, nullptr)) << page;
  const std::size_t at = content.text.find(marker);
  ASSERT_NE(at, std::string::npos) << page;
  const InsertedPage inserted =
      InsertMenuCode(content.text, at, at,
                     content.codec.Generated(ScriptIncludeHeader(doc, kPublishedPage), Unrepresentable::HtmlReference),
                     content.codec.Generated(WrapScript(doc, kPublishedPage), Unrepresentable::ScriptEscape));
  ASSERT_TRUE(WritePageFile(page.string(), content.codec, inserted.text, nullptr)) << page;
  const GlobalSettings& g = *doc.GetGlobalSettings();
  const std::string folder = page.parent_path().string();
  CopyRunTargets targets;
  switch (ChooseFolderMode(g.site_root.Value(), g.script_path.Value(), g.image_path.Value())) {
    case FolderMode::SiteRoot:
      targets.scriptFolder = FolderBelowRoot(g.site_root.Value(), g.script_path.Value());
      targets.imageFolder = FolderBelowRoot(g.site_root.Value(), g.image_path.Value());
      break;
    case FolderMode::WebPaths:
      targets.scriptFolder = FolderFromPage(folder, g.script_path.Value());
      targets.imageFolder = FolderFromPage(folder, g.image_path.Value());
      break;
    case FolderMode::ResourceFolder:
      targets.scriptFolder = targets.imageFolder = WithOneTrailingSeparator(folder);
      break;
  }
  std::filesystem::create_directories(targets.scriptFolder);
  std::filesystem::create_directories(targets.imageFolder);
  EXPECT_EQ(CopyMenuResources(doc, targets), CopyRunEnd::Completed) << page;
}

}  // namespace ob::test
