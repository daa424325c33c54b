/*
 * Checks reading cursor files and the list from which a cursor is chosen for an item or a link.
 * The helpers build small cursor files byte by byte, the tests write them to a fresh folder, and
 * the reader or the list then opens them by path. Showing a stored value stays silent, while
 * loading a custom file reports its failures through the prompt. The list remembers one custom
 * path, which a failed load must leave as it was.
 */
#include "settings/CursorChoice.h"

#include "platform/CursorFile.h"
#include "platform/RecordingPrompt.h"
#include "platform/imaging/Codecs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// A cursor file: an icon file of one picture whose type is 2 and whose entry holds the hot spot.
std::string MakeCursorBytes(int size, int hotX, int hotY) {
  // Red with one blue corner, so a test can tell from pixel (0, 0) that the picture was decoded
  // the right way round.
  Image image;
  image.Create(size, size, Rgba{255, 0, 0, 255});
  image.setPixel(0, 0, Rgba{0, 0, 255, 255});
  std::string bytes, error;
  // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and does not compile
  // in a function that returns a string.
  EXPECT_TRUE(imaging::EncodeIco(image, bytes, error)) << error;
  bytes[2] = 2;
  // The directory entry starts after the 6-byte header. Its bytes 4-5 and 6-7 hold the hot spot in
  // a cursor, low byte first. With the high bytes set to zero, the coordinates must stay below
  // 256.
  bytes[6 + 4] = static_cast<char>(hotX);
  bytes[6 + 5] = 0;
  bytes[6 + 6] = static_cast<char>(hotY);
  bytes[6 + 7] = 0;
  return bytes;
}

// Appends the value low byte first, whatever the byte order of the machine running the test.
void PutLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::string Chunk(const char* tag, const std::string& body) {
  std::string s(tag, 4);
  PutLe32(s, static_cast<std::uint32_t>(body.size()));
  s += body;
  // The padding byte keeps the next chunk on an even offset and is not counted in the size written
  // above. A 5-byte body is stored as size 5 followed by 6 bytes.
  if (body.size() % 2) s.push_back('\0');
  return s;
}

// An animated cursor: header (frames are cursor files), then a frame list of two frames.
std::string MakeAnimatedBytes(const std::string& first, const std::string& second) {
  std::string anih;
  // Nine values of four bytes make 36 bytes, which is the size the first value states.
  for (std::uint32_t v : {36u, 2u, 2u, 0u, 0u, 0u, 0u, 10u, 1u}) PutLe32(anih, v);
  std::string list = "fram" + Chunk("icon", first) + Chunk("icon", second);
  std::string body = "ACON" + Chunk("anih", anih) + Chunk("LIST", list);
  std::string riff = "RIFF";
  // The size counts from "ACON" on, without the eight bytes of the tag and the size itself.
  PutLe32(riff, static_cast<std::uint32_t>(body.size()));
  return riff + body;
}

// A cursor as most are stored: a 32-bit device-independent bitmap with its mask, 2 x 2 pixels.
std::string MakeDibCursorBytes(int hotX, int hotY) {
  std::string dib;
  // The height is 4 for a 2-pixel picture because it counts the two colour rows and the two mask
  // rows.
  for (std::uint32_t v : {40u, 2u, 4u}) PutLe32(dib, v);  // header size, width, height (colour + mask)
  // The explicit length is needed because the text holds zero bytes, at which the plain string
  // constructor would stop.
  dib += std::string("\x01\x00\x20\x00", 4);         // planes 1, 32 bits
  for (int i = 0; i < 6; ++i) PutLe32(dib, 0);            // no compression, sizes, colours
  // Rows bottom-up, blue green red alpha: bottom row green, top row red.
  for (int i = 0; i < 2; ++i) dib += std::string("\x00\xFF\x00\xFF", 4);
  for (int i = 0; i < 2; ++i) dib += std::string("\x00\x00\xFF\xFF", 4);
  dib += std::string(8, '\0');  // mask rows, padded to four bytes
  std::string file("\x00\x00\x02\x00\x01\x00", 6);
  file += std::string("\x02\x02\x00\x00", 4);
  file.push_back(static_cast<char>(hotX));
  file.push_back(0);
  file.push_back(static_cast<char>(hotY));
  file.push_back(0);
  PutLe32(file, static_cast<std::uint32_t>(dib.size()));
  // The bitmap begins at byte 22: 6 bytes of header plus one 16-byte entry.
  PutLe32(file, 22);
  return file + dib;
}

TEST(CursorFile, StaticAndAnimatedCursorsGiveTheirFirstPicture) {
  const auto dir = test::FreshDir("cursor-file");
  test::WriteBytes(dir / "a.cur", MakeCursorBytes(8, 3, 5));
  test::WriteBytes(dir / "b.ani", MakeAnimatedBytes(MakeCursorBytes(6, 1, 2), MakeCursorBytes(4, 0, 0)));
  test::WriteBytes(dir / "bad.ani", "RIFF\x08\0\0\0ACONjunk");
  test::WriteBytes(dir / "text.cur", "not a cursor at all");

  CursorPicture picture;
  std::string error;
  ASSERT_TRUE(ReadCursorFile((dir / "a.cur").string(), picture, error)) << error;
  EXPECT_EQ(picture.image.width(), 8);
  EXPECT_EQ(picture.hotX, 3);
  EXPECT_EQ(picture.hotY, 5);
  EXPECT_FALSE(picture.animated);
  EXPECT_EQ(picture.image.pixel(0, 0), (Rgba{0, 0, 255, 255}));

  ASSERT_TRUE(ReadCursorFile((dir / "b.ani").string(), picture, error)) << error;
  EXPECT_TRUE(picture.animated);
  // Width 6 belongs to the first frame; the second is 4 wide.
  EXPECT_EQ(picture.image.width(), 6);
  EXPECT_EQ(picture.hotX, 1);
  EXPECT_EQ(picture.hotY, 2);

  test::WriteBytes(dir / "dib.cur", MakeDibCursorBytes(1, 1));
  ASSERT_TRUE(ReadCursorFile((dir / "dib.cur").string(), picture, error)) << error;
  EXPECT_EQ(picture.image.width(), 2);
  EXPECT_EQ(picture.image.height(), 2);
  // Red at the top and green at the bottom show that the bottom-up rows were turned over and blue
  // and red were not swapped.
  EXPECT_EQ(picture.image.pixel(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(picture.image.pixel(1, 1), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(picture.hotX, 1);

  EXPECT_FALSE(ReadCursorFile((dir / "bad.ani").string(), picture, error));
  EXPECT_FALSE(ReadCursorFile((dir / "text.cur").string(), picture, error));
  EXPECT_FALSE(ReadCursorFile((dir / "missing.cur").string(), picture, error));
}

TEST(CursorChoice, StoredValuesMapToListItems) {
  const auto dir = test::FreshDir("cursor-index");
  const std::string cur = (dir / "arrow.cur").string(), junk = (dir / "junk.cur").string();
  test::WriteBytes(cur, MakeCursorBytes(8, 0, 0));
  test::WriteBytes(junk, "junk");
  // The prompt is not passed to the list, yet it records the messages raised while it exists, so
  // it has to be created before the calls it watches.
  RecordingPrompt prompt;
  // A value that is neither a keyword nor a readable cursor file falls back to row 1 in a link's
  // list and row 0 otherwise. Keywords match in either letter case, and a readable file takes row
  // 7.
  struct Case {
    std::string value;
    bool link;
    int index;
  } cases[] = {
      {"help", true, 3}, {"HELP", false, 3}, {"crosshair", true, 2}, {"Wait", false, 6},
      {"pointer", true, 1},  // not one of the keywords: the list's fallback
      {"pointer", false, 0}, {"", true, 1}, {"", false, 0}, {cur, true, 7}, {junk, true, 1}, {junk, false, 0},
  };
  for (const Case& c : cases) {
    CursorList list(c.link);
    EXPECT_EQ(list.IndexOfValue(c.value), c.index) << c.value << " " << c.link;
  }
  EXPECT_EQ(prompt.count(), 0u) << "showing stored values never raises a message";
  CursorList list(true);
  // Looking up a readable file also makes it the custom entry, which is why row 7 then has a
  // value. The fresh list in the last check has no custom file and gives an empty one.
  list.IndexOfValue(cur);
  EXPECT_EQ(list.CustomPath(), cur);
  EXPECT_EQ(list.ValueOfIndex(7), cur);
  EXPECT_EQ(list.ValueOfIndex(1), "hand");
  EXPECT_EQ(CursorList(false).ValueOfIndex(7), "");
}

TEST(CursorChoice, LoadingACustomFileReportsWhatWentWrongAndKeepsTheList) {
  const auto dir = test::FreshDir("cursor-load");
  const std::string cur = (dir / "a.cur").string(), junk = (dir / "junk.ani").string();
  test::WriteBytes(cur, MakeCursorBytes(8, 0, 0));
  test::WriteBytes(junk, "junk");
  RecordingPrompt prompt;
  CursorList list(false);
  EXPECT_EQ(list.LoadCustom((dir / "none.cur").string(), true), CursorList::kLoadFailed);
  EXPECT_EQ(prompt.lastText(), "File '" + (dir / "none.cur").string() + "' does not exist.");
  EXPECT_EQ(list.LoadCustom(junk, true), CursorList::kLoadFailed);
  EXPECT_NE(prompt.lastText().find("Failed to open '" + junk + "'"), std::string::npos);
  EXPECT_EQ(list.CustomPath(), "");
  EXPECT_EQ(list.LoadCustom(cur, true), CursorList::kLoaded);
  // Loading the same path again is told apart from a new load and raises no message.
  EXPECT_EQ(list.LoadCustom(cur, true), CursorList::kAlreadyLoaded);
  EXPECT_EQ(list.LoadCustom(junk, true), CursorList::kLoadFailed);
  EXPECT_EQ(list.CustomPath(), cur);
  // One message for each of the three failed loads; the two calls that found a good file add none.
  EXPECT_EQ(prompt.count(), 3u);
}

}  // namespace
}  // namespace ob
