/*
 * Checks INI handling at three levels: text parsed and edited in memory, single reads and writes
 * by path, and a batch of edits with one save. The in-memory tests compare whole serialized texts,
 * because an edit must leave other lines and their line ends as they were. The tests on disk share
 * a fixture that names a file in a fresh folder but does not create it. They cover encodings,
 * links, permissions, pipes and the size limit, and that repeated reads reuse earlier work yet
 * notice changes.
 */
#include "platform/IniFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

TEST(IniDocument, LookupRulesOfPrivateProfiles) {
  const IniDocument doc = IniDocument::Parse(
      "orphan=above any section\r\n"
      "[Main]\r\n"
      "  Type = 2  \r\n"
      "type=3\r\n"
      "Title=a=b\r\n"
      "not an entry\r\n"
      "Empty=\r\n"
      "[ mouse OUT ]\r\n"
      "Color=#FF0000\r\n"
      "[main]\r\n"
      "Hidden=later duplicate section\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // null: missing
  } cases[] = {
      {"Main", "Type", "2"},       // outer blanks trimmed; first duplicate key wins
      {"MAIN", "TYPE", "2"},       // names ignore case
      {"Main", "Title", "a=b"},    // split at the first '='
      {"Main", "Empty", ""},
      {"Mouse Out", "color", "#FF0000"},
      {"Main", "Hidden", nullptr},  // a later section of the same name is never read
      {"", "orphan", nullptr},
      {"Main", "not an entry", nullptr},
      {"Nowhere", "Type", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* value = doc.Find(c.section, c.key);
    // Null means not found, which differs from the key "Empty", found with an empty value.
    if (!c.expected) {
      EXPECT_EQ(value, nullptr) << c.section << "/" << c.key;
    } else {
      ASSERT_NE(value, nullptr) << c.section << "/" << c.key;
      EXPECT_EQ(*value, c.expected);
    }
  }
  // A repeated section is listed once, in its first spelling and with outer blanks trimmed. Keys
  // likewise lists "Type" once and passes over the line without '='.
  EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"Main", "mouse OUT"}));
  EXPECT_EQ(doc.Keys("main"), (std::vector<std::string>{"Type", "Title", "Empty"}));
}

TEST(IniDocument, EditsKeepUntouchedLinesAndTheirOrder) {
  IniDocument doc = IniDocument::Parse(
      "; kept comment\r\n[Main]\r\nType=1\r\nTitle=Blue\r\n\r\n[Other]\r\nX=1\r\n");
  EXPECT_TRUE(doc.Set("main", "TITLE", "Red"));       // existing key keeps its spelling
  EXPECT_TRUE(doc.Set("Main", "CornerSize", "20"));   // new key after the section's last entry
  EXPECT_TRUE(doc.Set("New", "K", "v"));              // new section at the end
  EXPECT_TRUE(doc.RemoveKey("Other", "x"));
  // The key is gone, so a second removal reports false. The emptied section keeps its header, as
  // the text below shows.
  EXPECT_FALSE(doc.RemoveKey("Other", "x"));
  EXPECT_EQ(doc.Serialize(),
            "; kept comment\r\n[Main]\r\nType=1\r\nTitle=Red\r\nCornerSize=20\r\n\r\n[Other]\r\n[New]\r\nK=v\r\n");
  EXPECT_TRUE(doc.RemoveSection("OTHER"));
  EXPECT_FALSE(doc.HasSection("Other"));
}

TEST(IniDocument, EveryLineKeepsItsOwnLineEnd) {
  // Mixed ends, a header whose line ends in CR LF inside an LF file, a stray CR, no final line end.
  const std::string text = "[A]\nk=1\r\n[B]\r\nx=1\n\r\n[C\r\ny=2\rz\nlast=1";
  IniDocument doc = IniDocument::Parse(text);
  EXPECT_EQ(doc.Serialize(), text);
  const std::vector<std::string> sections = doc.Sections();
  EXPECT_TRUE(doc.Set("A", "k", "2"));
  EXPECT_TRUE(doc.Set("B", "new", "v"));
  EXPECT_TRUE(doc.Set("D", "k", "v"));
  // The changed k=2 keeps the CR LF of its line, while new lines end in LF. The old last line had
  // no end, so it gets one first; otherwise [D] would be joined to it.
  EXPECT_EQ(doc.Serialize(), "[A]\nk=2\r\n[B]\r\nx=1\nnew=v\n\r\n[C\r\ny=2\rz\nlast=1\n[D]\nk=v\n");
  // Parsing the result again must find just [D] in addition, so no line end written here turned
  // ordinary text into a header.
  EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Sections().size(), sections.size() + 1);
}

TEST(IniDocument, RemovingAKeyOrSectionRemovesItsDuplicatesToo) {
  IniDocument doc = IniDocument::Parse("[A]\nk=1\nk=2\n[B]\nx=1\n[a]\nk=3\n");
  EXPECT_TRUE(doc.RemoveKey("A", "K"));
  // Taking out only k=1 would bring the hidden k=2 to light, so the duplicates have to go with it.
  EXPECT_EQ(doc.Find("A", "k"), nullptr);
  EXPECT_TRUE(doc.RemoveSection("a"));
  // The later [a] goes too; left behind, it would become the first section of that name and its
  // k=3 would be found.
  EXPECT_EQ(doc.Serialize(), "[B]\nx=1\n");
}

TEST(IniDocument, RefusesWhatWouldNotReadBack) {
  IniDocument doc = IniDocument::Parse("[S]\nk=1\n");
  const std::string before = doc.Serialize();
  // Each refused call would read back differently: "a=b" would split at its first '=', "[x" would
  // look like a header, ']' would end the section name early, and a line break would start a new
  // line, even a new section.
  EXPECT_FALSE(doc.Set("S", "", "v"));
  EXPECT_FALSE(doc.Set("S", "a=b", "v"));
  EXPECT_FALSE(doc.Set("S", "[x", "v"));
  EXPECT_FALSE(doc.Set("S]", "k", "v"));
  EXPECT_FALSE(doc.Set("S", "k", "line\r\n[Injected]\r\nk=2"));
  EXPECT_FALSE(doc.Set("S\nT", "k", "v"));
  EXPECT_EQ(doc.Serialize(), before);
  // Backslashes and inner blanks are allowed in section names.
  EXPECT_TRUE(doc.Set("Windows\\Main 8", "showCmd", "1"));
  EXPECT_EQ(*doc.Find("windows\\main 8", "SHOWCMD"), "1");
}

TEST(IniValues, IntegersAndLengthLimit) {
  // Leading blanks and one sign are accepted, and reading stops at the first character that is no
  // digit, so "0x10" gives 0. Without a digit the default, 99, is returned. Large values wrap in
  // 32 bits: 4294967295 is 2^32 - 1 and becomes -1, and 2147483648 becomes INT_MIN.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"42", 42},      {"  -17", -17}, {"+8", 8},           {"12abc", 12}, {"abc", 99},
               {"", 99},        {"-", 99},      {"0x10", 0},         {"4294967295", -1},
               {"2147483648", INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(ParseIniInt(c.text, 99), c.expected) << c.text;

  EXPECT_EQ(CutToChars("abcdef", 3), "abc");
  EXPECT_EQ(CutToChars("ab", 3), "ab");
  EXPECT_EQ(CutToChars("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");  // never half a character
}

// GoogleTest builds a new fixture object for each test. The members are initialised in the order
// they are declared, and path uses dir, so dir must stay first.
class IniFileOnDisk : public ::testing::Test {
 protected:
  fs::path dir = test::FreshDir("ini");
  std::string path = (dir / "Blue.ini").string();
};

TEST_F(IniFileOnDisk, FreeFunctionsReadWriteAndDelete) {
  EXPECT_EQ(GetIniString(path, "Main", "Title", "none"), "none");
  EXPECT_EQ(GetIniInt(path, "Main", "Type", -1), -1);
  ASSERT_TRUE(WriteIniString(path, "Main", "Title", "Blue"));
  ASSERT_TRUE(WriteIniInt(path, "Main", "Type", 2));
  ASSERT_TRUE(WriteIniString(path, "Surround", "Left", "\\Blue\\l.gif"));
  // A new file gets CR LF line ends, and backslashes in values are written as they are.
  EXPECT_EQ(ReadBytes(path), "[Main]\r\nTitle=Blue\r\nType=2\r\n[Surround]\r\nLeft=\\Blue\\l.gif\r\n");
  EXPECT_EQ(GetIniInt(path, "main", "type", -1), 2);
  EXPECT_EQ(GetIniSections(path), (std::vector<std::string>{"Main", "Surround"}));
  EXPECT_EQ(GetIniKeys(path, "Main"), (std::vector<std::string>{"Title", "Type"}));

  EXPECT_TRUE(DeleteIniKey(path, "Main", "Title"));
  EXPECT_TRUE(DeleteIniKey(path, "Main", "Title"));  // already gone: still as asked
  // A blank section name is an error, unlike the key above that was already gone.
  EXPECT_FALSE(DeleteIniSection(path, ""));
  EXPECT_FALSE(DeleteIniSection(path, "  "));
  EXPECT_TRUE(DeleteIniSection(path, "surround"));
  EXPECT_EQ(ReadBytes(path), "[Main]\r\nType=2\r\n");

  // A missing folder is not made: the caller decides where files may go.
  EXPECT_FALSE(WriteIniString((dir / "no" / "x.ini").string(), "A", "k", "v"));
}

TEST_F(IniFileOnDisk, LongValuesAreCutOnlyWhenRead) {
  const std::string longText(300, 'x');
  ASSERT_TRUE(WriteIniString(path, "Main", "Title", longText));
  // The file holds all 300 characters; the cut happens on reading, at kIniValueMax unless the last
  // argument gives another limit. A default handed in by the caller is cut in the same way.
  EXPECT_EQ(GetIniString(path, "Main", "Title").size(), kIniValueMax);
  EXPECT_EQ(GetIniString(path, "Main", "Title", {}, 511), longText);
  EXPECT_EQ(GetIniString(path, "Main", "Missing", longText).size(), kIniValueMax);
}

TEST_F(IniFileOnDisk, LegacyBytesAndEncodingsSurviveAWrite) {
  // Windows-1252: 0xE9 is e-acute; the file is not valid UTF-8.
  WriteBytes(path, "[Main]\nTitle=Caf\xE9\nOther=keep me\n");
  EXPECT_EQ(GetIniString(path, "Main", "Title"), "Caf\xC3\xA9");
  ASSERT_TRUE(WriteIniString(path, "Main", "Type", "1"));
  // Writing converts the whole file to UTF-8, so the title's single byte E9 becomes C3 A9 although
  // another key was set. The new line follows the file's LF.
  EXPECT_EQ(ReadBytes(path), "[Main]\nTitle=Caf\xC3\xA9\nOther=keep me\nType=1\n");

  // A UTF-8 byte-order mark stays.
  WriteBytes(path, "\xEF\xBB\xBF[Main]\r\nTitle=\xC3\xA9t\xC3\xA9\r\n");
  EXPECT_EQ(GetIniString(path, "MAIN", "title"), "\xC3\xA9t\xC3\xA9");
  ASSERT_TRUE(WriteIniInt(path, "Main", "Type", 1));
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[Main]\r\nTitle=\xC3\xA9t\xC3\xA9\r\nType=1\r\n");

  // UTF-16 with its mark is read and written back as UTF-16.
  WriteBytes(path, std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0v\0\n\0", 18));
  EXPECT_EQ(GetIniString(path, "a", "K"), "v");
  ASSERT_TRUE(WriteIniString(path, "A", "k", "w"));
  // The length is spelled out because the text holds zero bytes, where a C string would end: 2
  // bytes for the mark and 8 characters of 2 bytes make 18.
  EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0w\0\n\0", 18));
}

TEST_F(IniFileOnDisk, AnUnreadableFileIsNeverReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(path, "[Main]\nTitle=precious\n");
  ::chmod(path.c_str(), 0200);
  // Mode 0200 allows writing but not reading. Code that took a failed read for an empty file would
  // go on to save and lose the title.
  EXPECT_FALSE(WriteIniString(path, "Main", "Type", "1"));
  EXPECT_FALSE(DeleteIniSection(path, "Main"));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadBytes(path), "[Main]\nTitle=precious\n");
}

TEST_F(IniFileOnDisk, SavingWritesThroughALinkAndKeepsPermissions) {
  const fs::path real = dir / "real.ini";
  WriteBytes(real, "[A]\nk=1\n");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, path);
  ASSERT_TRUE(WriteIniString(path, "A", "k", "2"));
  // Renaming a new file onto this path would have replaced the link itself with a plain file.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");
  // The expected bits are 0640; a replacement file created with default permissions would not keep
  // them.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // No temporary files are left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  // The two entries are the link and the file it points to.
  EXPECT_EQ(files, 2);
}

TEST_F(IniFileOnDisk, OnlyRegularFilesOfBoundedSizeAreRead) {
  // A pipe with no writer: an ordinary open would wait for one for ever.
  const std::string pipe = (dir / "pipe.ini").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Runs on another thread so that a read that blocks can be timed out.
  auto read = std::async(std::launch::async, [&] { return GetIniString(pipe, "Main", "Title", "none"); });
  // A future from std::async waits for its task when destroyed, so failing with the read still
  // stuck would hang the test. Opening the write end lets the blocked open finish, and closing it
  // gives the reader end of file.
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Lets the stuck read go before failing.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    FAIL() << "reading a pipe waited for a writer";
  }
  EXPECT_EQ(read.get(), "none");
  EXPECT_FALSE(WriteIniString(pipe, "Main", "Title", "x"));
  // The refused write must not have put a regular file in the pipe's place.
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);

  EXPECT_EQ(GetIniInt(dir.string(), "Main", "Type", -1), -1) << "a folder";
  EXPECT_FALSE(WriteIniInt(dir.string(), "Main", "Type", 1));

  // At the limit a file is read; one byte more and it is neither read nor replaced.
  std::string text = "[Main]\nTitle=big\n;";
  // The padding extends the comment that starts with ';', so the file reaches the limit exactly
  // while its title stays readable.
  text.resize(kIniFileMaxBytes, 'x');
  WriteBytes(path, text);
  EXPECT_EQ(GetIniString(path, "Main", "Title"), "big");
  WriteBytes(path, text + "x");
  EXPECT_EQ(GetIniString(path, "Main", "Title", "none"), "none");
  EXPECT_FALSE(WriteIniString(path, "Main", "Title", "small"));
  // The unchanged size shows that the oversized file was left alone.
  EXPECT_EQ(fs::file_size(path), kIniFileMaxBytes + 1);
}

// Bytes this process has read from files so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  // The file holds pairs such as "rchar: 1234". That counter covers bytes returned by read calls
  // even when they come from the page cache, so a cached file does not hide repeated reads.
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

TEST_F(IniFileOnDisk, ReadsOfOneFileReadItOnceAndSeeEveryChange) {
  // An item style file: a hundred values, then a long tail of comments.
  std::string text = "[Main]\r\n";
  for (int i = 0; i < 100; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  // The long tail makes one reading of the file large beside whatever else the process reads
  // meanwhile.
  text += std::string(300000, ';');
  WriteBytes(path, text);
  const long long before = BytesRead();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  for (int i = 0; i < 100; ++i) ASSERT_EQ(GetIniInt(path, "Main", "Key" + std::to_string(i), -1), i);
  EXPECT_EQ(GetIniKeys(path, "Main").size(), 100u);
  // One reading plus the small counter file stays under twice the size, while a reading for each
  // of the 101 lookups would go far past it.
  EXPECT_LT(BytesRead() - before, static_cast<long long>(2 * text.size())) << "the file was read for each key";

  // A write here, a file replaced by another program, and one changed in place are all seen.
  ASSERT_TRUE(WriteIniInt(path, "Main", "Key1", 101));
  EXPECT_EQ(GetIniInt(path, "Main", "Key1", -1), 101);
  const std::string other = (dir / "other.ini").string();
  WriteBytes(other, "[Main]\nKey1=7\n");
  // The path now names a different file, so anything remembered about the old one no longer
  // applies.
  fs::rename(other, path);
  EXPECT_EQ(GetIniInt(path, "Main", "Key1", -1), 7);
  // The text also has another length than before, so the change shows in the size even if both
  // writes share a timestamp. The number is read up to the blank.
  WriteBytes(path, "[Main]\nKey1=8 and more\n");
  EXPECT_EQ(GetIniInt(path, "Main", "Key1", -1), 8);
  fs::remove(path);
  // With the file gone the default returns; a value remembered from before must not.
  EXPECT_EQ(GetIniInt(path, "Main", "Key1", -1), -1);
}

TEST_F(IniFileOnDisk, BatchEditsWithOneSave) {
  IniFile ini(path);
  // Loading a path with no file succeeds and gives an empty document, so a new file can be built
  // up this way.
  ASSERT_TRUE(ini.Load());
  EXPECT_TRUE(ini.SetString("Main", "Title", "T"));
  EXPECT_TRUE(ini.SetInt("Main", "Type", -5));
  // The edits live in memory until Save, so nothing may be on disk yet.
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(ini.Save());
  // A second object has to read the file, which proves that the values reached the disk and not
  // just the first object's memory.
  IniFile again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("Main", "Type", 0), -5);
  EXPECT_EQ(again.GetString("Main", "Title"), "T");
}

}  // namespace
}  // namespace ob
