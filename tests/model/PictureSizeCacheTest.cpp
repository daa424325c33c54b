#include "model/PictureSize.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

namespace fs = std::filesystem;

struct Size {
  bool ok;
  int w, h;
  bool operator==(const Size&) const = default;
};

Size Read(const fs::path& path) {
  Size s{};
  s.ok = ReadPictureSize(path.string(), s.w, s.h);
  return s;
}

// The memory of a scope never outlives it: a picture changed between two generations is measured
// again, while within one generation every reading of a path gives its first answer.
TEST(PictureSizeCache, AnswersFromMemoryOnlyWhileTheScopeLives) {
  const fs::path dir = test::FreshDir("picture-size-cache");
  const fs::path small = test::FixturePath("images/good/animated.gif");
  const fs::path large = test::FixturePath("images/good/transparent_16x24.gif");
  const Size smallSize = Read(small), largeSize = Read(large);
  ASSERT_TRUE(smallSize.ok && largeSize.ok);
  ASSERT_NE(smallSize, largeSize);

  const fs::path picture = dir / "p.gif", later = dir / "later.gif";
  fs::copy_file(small, picture);
  {
    PictureSizeCache outer;
    EXPECT_EQ(Read(picture), smallSize);
    EXPECT_FALSE(Read(later).ok);
    fs::copy_file(large, picture, fs::copy_options::overwrite_existing);
    fs::copy_file(large, later);
    EXPECT_EQ(Read(picture), smallSize);
    EXPECT_FALSE(Read(later).ok);
    {
      PictureSizeCache inner;  // shares the outer memory and leaves it in place
      EXPECT_EQ(Read(picture), smallSize);
    }
    EXPECT_EQ(Read(picture), smallSize);
  }
  EXPECT_EQ(Read(picture), largeSize);
  EXPECT_EQ(Read(later), largeSize);
  Size empty{};
  EXPECT_EQ(Read(""), empty);
}

}  // namespace
}  // namespace ob
