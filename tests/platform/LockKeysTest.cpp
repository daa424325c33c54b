/*
 * Builds a tree of keyboard light folders, each holding a brightness file, and checks that the
 * reader merges the lights of several keyboards into one caps, num and scroll state.
 */
#include "platform/LockKeys.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(LockKeys, ReadFromTheKeyboardLightsOfAnyKeyboard) {
  const auto root = test::FreshDir("leds");
  auto light = [&](const std::string& name, const std::string& brightness) {
    std::filesystem::create_directories(root / name);
    test::WriteBytes(root / name / "brightness", brightness);
  };
  EXPECT_FALSE(ReadLockKeyLights(root.string()).caps);
  light("input3::capslock", "0\n");
  light("input9::capslock", "1\n");  // a second keyboard has it on
  light("input3::numlock", "1\n");
  light("input3::scrolllock", "0\n");
  light("phy0-led", "1\n");
  const LockKeyState state = ReadLockKeyLights(root.string());
  EXPECT_TRUE(state.caps);
  EXPECT_TRUE(state.num);
  EXPECT_FALSE(state.scroll);
  // A root folder that does not exist reads as all three locks off.
  const LockKeyState none = ReadLockKeyLights((root / "missing").string());
  EXPECT_FALSE(none.caps || none.num || none.scroll);
}

}  // namespace
}  // namespace ob
