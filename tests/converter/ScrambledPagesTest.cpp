#include "converter/PageConverter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ob {
namespace {

// Pages pieced together at random from the tokens old menu script is made of: the conversion must
// end, give one of its results, and leave a page it does not convert exactly as it was.
TEST(ScrambledPages, ConversionEndsAndNeverHalfWrites) {
  const char* tokens[] = {"qvm_bm(", "qvm_ai(\"i\",", "qvm_aix(", "qvm_sc(0,", "qvm_em()", "qvm_em();", "[", "]",
                          ")", "(", ",", "\"", "\\", "0", "500", "400", "600", " ", "\r\n", "\n", "&lt;", "<br>",
                          "with(qv_ms[qv_cm-1]){", "}", "{", "mcff=\"F\";", "mcfn=1;", "<script>", "</script>",
                          "<script src=\"qvm31.js\"></script>\r\n", "<script src=\"js/qvmenu.js\"></script>",
                          "language=\"JavaScript1.2\"", "beginQVM", "_pgtres\\", "a", "x_y"};
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> length(1, 120);
  int converted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string page = "<script src=\"qvm31.js\"></script>\r\n<script>";
    if (round % 3 == 0) page.clear();
    for (int n = length(random); n > 0; --n) page += tokens[pick(random)];
    for (int kind = 0; kind < 2; ++kind) {
      std::string text = page;
      const int code = kind == 0 ? ConvertOldPageText(text, nullptr) : UpgradeV6PageText(text);
      ASSERT_TRUE(code == kPageConverted || code == kPageNoNeed || code == kPageBelowV4 || code == kPageBroken ||
                  code == kPageIsVersion6)
          << code << "\n" << page;
      if (code != kPageConverted) {
        ASSERT_EQ(text, page);
      } else {
        ++converted;
      }
    }
  }
  EXPECT_GT(converted, 100);  // the mix does reach the rewriting paths
}

}  // namespace
}  // namespace ob
