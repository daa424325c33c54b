/*
 * Tests the text layer on which the older menu files rest. Lines are split into key and value,
 * records into a fixed number of fields, and a whole text into a description map and a parameter
 * map found between marker lines. ReadLegacyFile does the same for a file and turns its text into
 * UTF-8. The returned status says what was wrong, and a refused text leaves the caller's maps as
 * they were.
 */
#include "pgt/LegacyText.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ob {
namespace {

// Builds a complete file with a header line before the first marker. Callers must end their last
// line with a line break, because the closing marker follows at once and has to stand on a line of
// its own.
std::string Frame(const std::string& description, const std::string& parameters) {
  return "header\r\n========== Description Part Begin ==========\r\n" + description +
         "========== Description Part End ==========\r\n========== Parameter Part Begin ==========\r\n" +
         parameters + "========== Parameter Part End ==========\r\n";
}

TEST(LegacyTextTest, SplitsKeyValueLines) {
  struct Case {
    const char* line;
    bool ok;
    const char* key;
    const char* value;
  } cases[] = {
      {"Title = My menu ", true, "Title", "My menu"},
      {"a=b=c", true, "a", "b=c"},
      {"\tkey\t=\t", true, "key", ""},
      {"=x", true, "", "x"},
      {"no equals sign", false, "", "no equals sign"},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    // The old values show that both outputs are written even on failure: without an equals sign
    // the key becomes empty and the value takes the whole line.
    std::string key = "old", value = "old";
    EXPECT_EQ(SplitKeyValue(c.line, key, value), c.ok) << c.line;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
  LegacyMap map;
  AddKeyValueLine("k=1", map);
  AddKeyValueLine("k=2", map);
  AddKeyValueLine("ignored", map);
  // The later of two lines with the same key wins, and a line without an equals sign adds nothing.
  EXPECT_EQ(map, (LegacyMap{{"k", "2"}}));
}

TEST(LegacyTextTest, SplitsFieldsToAFixedCount) {
  using V = std::vector<std::string>;
  // The result has exactly the requested number of fields: short records are filled up with empty
  // ones and surplus fields are dropped.
  EXPECT_EQ(SplitFields("a;;b", 3), (V{"a", "", "b"}));
  EXPECT_EQ(SplitFields("a;b;", 3), (V{"a", "b", ""}));   // no empty piece after a final separator
  EXPECT_EQ(SplitFields(";", 2), (V{"", ""}));
  EXPECT_EQ(SplitFields("", 2), (V{"", ""}));
  EXPECT_EQ(SplitFields("a;b;c;d", 2), (V{"a", "b"}));
  // The escape stays as two characters: splitting does not undo it, so fields have to be unescaped
  // after the split, never before.
  EXPECT_EQ(SplitFields("a\\sb;c", 1), (V{"a\\sb"}));
  // A record of a million fields costs only what is kept.
  std::string huge;
  for (int i = 0; i < 1000000; ++i) huge += "7;";
  EXPECT_EQ(SplitFields(huge, 72).size(), 72u);
  EXPECT_EQ(ClampNumber("5000", -2000, 2000), 2000);
  EXPECT_EQ(ClampNumber("-5000", -2000, 2000), -2000);
  // Text that is no number still gives a value inside the range, here 1.
  EXPECT_EQ(ClampNumber("x", 1, 10), 1);
}

TEST(LegacyTextTest, ReadsBothPartsBetweenMarkers) {
  LegacyParts parts;
  // One line ends in a bare line feed and the others in a carriage return and line feed; both must
  // be accepted.
  const std::string text = Frame("Title=T\r\nProgID=PageletServer.ZadezarUvid\r\n", "TopMenuBody=1;2\nX = y \r\n");
  ASSERT_EQ(ParseLegacyText(text, parts), LegacyStatus::Ok);
  EXPECT_EQ(parts.description.at("Title"), "T");
  EXPECT_EQ(parts.parameters, (LegacyMap{{"TopMenuBody", "1;2"}, {"X", "y"}}));

  // Marker lines are matched whole, ignoring case.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The value of ProgID is compared with its case, unlike the markers, so it is put back after
  // lowering the rest. 32 is the length of the replaced text.
  lower.replace(lower.find("progid=pageletserver.zadezaruvid"), 32, "ProgID=PageletServer.ZadezarUvid");
  EXPECT_EQ(ParseLegacyText(lower, parts), LegacyStatus::Ok);
}

TEST(LegacyTextTest, RefusesIncompleteOrForeignFiles) {
  const std::string progId = "ProgID=PageletServer.ZadezarUvid\r\n";
  // In the third case the cut falls inside the last run of equals signs, so the final marker no
  // longer matches as a whole line. The sixth has a blank after its marker, which spoils the match
  // as well. The last has a single line one byte over the limit.
  struct Case {
    std::string text;
    LegacyStatus status;
  } cases[] = {
      {"", LegacyStatus::NoDescription},
      {"========== Description Part Begin ==========\r\nProgID=x\r\n", LegacyStatus::NoDescription},
      {Frame(progId, "A=1\r\n").substr(0, Frame(progId, "A=1\r\n").rfind("=====")), LegacyStatus::NoParameters},
      {Frame("ProgID=pageletserver.zadezaruvid\r\n", ""), LegacyStatus::WrongProgId},
      {Frame("", ""), LegacyStatus::WrongProgId},
      {"========== Description Part Begin ========== \r\n" + progId, LegacyStatus::NoDescription},
      {Frame(progId, std::string(kLegacyMaxLineBytes + 1, 'x') + "\r\n"), LegacyStatus::TooLarge},
  };
  for (const Case& c : cases) {
    LegacyParts parts;
    // An entry that is already there shows that a refused text neither clears nor replaces the
    // caller's maps.
    parts.description["keep"] = "me";
    EXPECT_EQ(ParseLegacyText(c.text, parts), c.status) << c.text.substr(0, 80);
    EXPECT_EQ(parts.description.count("keep"), 1u);
  }
  // The description alone does not need a parameter part.
  LegacyParts parts;
  EXPECT_EQ(ParseLegacyText("========== Description Part Begin ==========\n" + progId +
                                "========== Description Part End ==========\n",
                            parts, true),
            LegacyStatus::Ok);
}

TEST(LegacyTextTest, ReadsWindows1252AndUtf8Files) {
  auto dir = test::FreshDir("legacy-text");
  const std::string body = "ProgID=PageletServer.ZadezarUvid\r\nTitle=Caf";
  {
    // Byte E9 is an accented e in Windows-1252 but no valid UTF-8 before a line end; C3 A9 is the
    // same letter in UTF-8. Both files must give the same title.
    std::ofstream(dir / "ansi.pgt", std::ios::binary) << Frame(body + "\xE9\r\n", "");
    std::ofstream(dir / "utf8.pgt", std::ios::binary) << Frame(body + "\xC3\xA9\r\n", "");
  }
  for (const char* name : {"ansi.pgt", "utf8.pgt"}) {
    LegacyParts parts;
    ASSERT_EQ(ReadLegacyFile((dir / name).string(), parts), LegacyStatus::Ok) << name;
    EXPECT_EQ(parts.description.at("Title"), "Caf\xC3\xA9") << name;
  }
  LegacyParts parts;
  EXPECT_EQ(ReadLegacyFile((dir / "missing.pgt").string(), parts), LegacyStatus::FileError);
  // A folder can be named but not read as a file, and must give the same status as a missing file.
  EXPECT_EQ(ReadLegacyFile(dir.string(), parts), LegacyStatus::FileError);
}

}  // namespace
}  // namespace ob
