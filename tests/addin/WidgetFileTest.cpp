/*
 * Checks how a widget's configuration file gets its name from a date stamp, a widget type and a
 * server id, and how the id of a marker in the page leads back to that file name.
 */
#include "addin/WidgetFile.h"

#include <gtest/gtest.h>

#include <clocale>

namespace ob::addin {
namespace {

TEST(WidgetFile, StampIsTheDateWithFifteenDigitsAndAPointInAnyLocale) {
  // A comma-decimal locale, when the machine has one, must not reach the name.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because the next setlocale call may overwrite the string behind the pointer.
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // Five digits before the point leave ten after it, so ...634247685185 rounds to ...6342476852.
  EXPECT_EQ(WidgetStamp(39817.634247685185), "39817.6342476852");
  EXPECT_EQ(WidgetStamp(39817.5), "39817.5");
  EXPECT_EQ(WidgetStamp(39817.0), "39817");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(WidgetFile, NameByType) {
  EXPECT_EQ(WidgetFileName(kDropDownMenu, "1.5", "PageletServer.ZadezarUvid"), "_pgtres\\1.5_PageletServer.ZadezarUvid.pgt");
  EXPECT_EQ(WidgetFileName(kArbor, "1.5", "Arbor.Server"), "_pgtres\\1.5_Arbor.Server.stm");
  EXPECT_EQ(WidgetFileName(kGlider, "1.5", "Glider.Server"), "1.5_Glider.Server.vjc");
}

// The prefix matches in any case, and the first dash after "_pgtres" becomes the folder separator
// while later ones stay. So "-..-..-x.pgt" is one odd name inside the folder, but real "\\..\\"
// steps give an empty result.
TEST(WidgetFile, MarkerIdsNameFilesInsideThePageFolderOnly) {
  struct Case {
    const char* id;
    const char* file;
  } cases[] = {
      {"velmora_widgets:_pgtres-123.5_PageletServer.ZadezarUvid.pgt", "_pgtres\\123.5_PageletServer.ZadezarUvid.pgt"},
      {"Velmora Widgets:_pgtres\\123.5_PageletServer.ZadezarUvid.pgt", "_pgtres\\123.5_PageletServer.ZadezarUvid.pgt"},
      {"VELMORA_WIDGETS:1.5_Glider.Server.vjc", "1.5_Glider.Server.vjc"},
      {"velmora_widgets:", ""},
      {"menu1", ""},
      {"velmora_widgets:/etc/passwd", ""},
      {"Velmora Widgets:\\\\host\\share\\a.pgt", ""},
      {"Velmora Widgets:C:\\site\\a.pgt", ""},
      {"velmora_widgets:_pgtres-..-..-x.pgt", "_pgtres\\..-..-x.pgt"},
      {"Velmora Widgets:_pgtres\\..\\..\\x.pgt", ""},
      {"velmora_widgets:_pgtres-..x.pgt", "_pgtres\\..x.pgt"},
  };
  for (const Case& c : cases) EXPECT_EQ(PgtFileFromMarkerId(c.id), c.file) << c.id;
}

}  // namespace
}  // namespace ob::addin
