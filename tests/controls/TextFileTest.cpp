/*
 * Runs a text writer and reader against a stdio stream kept in memory, so the tests can compare
 * exact bytes and see how the writer splits its output. Callers hand over and receive UTF-8, while
 * the file side may be UTF-8, UTF-16 in either byte order, or ANSI. The two helpers write a text
 * or read all lines in one step and pass on the flag for lost characters. The writer holds text
 * back in a buffer, so the file is complete only after the writer is gone.
 */
#include "controls/TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ob {
namespace {

// An unbuffered stdio file over a string that records every write the writer makes.
class MemoryFile {
 public:
  // The stream keeps this object's address as its cookie, so the object must not move. A copy
  // would also close the same stream twice.
  explicit MemoryFile(std::string content = {}) : data_(std::move(content)) {
    cookie_io_functions_t io{};
    // Captureless lambdas convert to the plain C function pointers needed here and reach the
    // object through the cookie.
    io.read = [](void* c, char* buf, size_t size) -> ssize_t {
      auto* self = static_cast<MemoryFile*>(c);
      // At the end of the data n becomes 0, which stdio takes as end of file.
      const size_t n = std::min(size, self->data_.size() - self->readPos_);
      std::memcpy(buf, self->data_.data() + self->readPos_, n);
      self->readPos_ += n;
      return static_cast<ssize_t>(n);
    };
    io.write = [](void* c, const char* buf, size_t size) -> ssize_t {
      auto* self = static_cast<MemoryFile*>(c);
      if (self->failWrites_) return -1;
      self->data_.append(buf, size);
      self->writes_.push_back(size);
      return static_cast<ssize_t>(size);
    };
    file_ = fopencookie(this, "r+", io);
    // Without stdio's own buffer, the sizes recorded are the writer's. This has to come before any
    // other operation on the stream.
    setvbuf(file_, nullptr, _IONBF, 0);
  }
  ~MemoryFile() { std::fclose(file_); }

  std::FILE* get() { return file_; }
  const std::string& data() const { return data_; }
  const std::vector<size_t>& writes() const { return writes_; }
  void failWrites() { failWrites_ = true; }

 private:
  std::string data_;
  size_t readPos_ = 0;
  std::vector<size_t> writes_;
  bool failWrites_ = false;
  std::FILE* file_ = nullptr;
};

std::string Write(int encoding, const std::string& text, bool* lost = nullptr) {
  MemoryFile f;
  {
    // The inner block ends the writer before the data is read, because its destructor sends out
    // what is still buffered.
    CTextFileWriter w(f.get(), encoding);
    w.WriteText(text);
    if (lost) *lost = w.dataLost();
  }
  return f.data();
}

std::vector<std::string> ReadLines(const std::string& bytes, int* encoding = nullptr, bool* lost = nullptr) {
  MemoryFile f(bytes);
  CTextFileReader r(f.get());
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  if (encoding) *encoding = r.encoding();
  if (lost) *lost = r.dataLost();
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextFileTest, WritesMarkAndEncodedText) {
  using B = CTextFileBase;
  // The literal is split because a hex escape takes in all the hex digits that follow, and a, b
  // and c are hex digits.
  EXPECT_EQ(Write(B::UTF8, "abc"), "\xEF\xBB\xBF" "abc");
  // The length is given because the text holds zero bytes, at which a plain literal would end: 2
  // for the mark and 3 times 2 for the letters.
  EXPECT_EQ(Write(B::UTF16LE, "abc"), std::string("\xFF\xFE" "a\0b\0c\0", 8));
  EXPECT_EQ(Write(B::UTF16BE, "abc"), std::string("\xFE\xFF\0a\0b\0c", 8));
  EXPECT_EQ(Write(B::ANSI, "abc"), "abc");
  // Characters outside the BMP are written as real UTF-8 and as surrogate pairs.
  EXPECT_EQ(Write(B::UTF8, "\xF0\x9F\x98\x80"), "\xEF\xBB\xBF\xF0\x9F\x98\x80");
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
  // give DE00, each stored low byte first.
  EXPECT_EQ(Write(B::UTF16LE, "\xF0\x9F\x98\x80"), std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));
}

TEST(TextFileTest, AnsiWriterReportsWhatItCannotHold) {
  bool lost = true;
  // lost starts as true, so the check below proves the writer cleared it. In Windows-1252 the
  // accented e is E9 and the euro sign 80.
  EXPECT_EQ(Write(CTextFileBase::ANSI, "caf\xC3\xA9 \xE2\x82\xAC", &lost), "caf\xE9 \x80");
  EXPECT_FALSE(lost);
  EXPECT_EQ(Write(CTextFileBase::ANSI, "a\xE2\x86\x92" "b", &lost), "a?b");
  EXPECT_TRUE(lost);
  MemoryFile f;
  {
    CTextFileWriter w(f.get(), CTextFileBase::ANSI);
    w.setDefaultChar('_');
    w.WriteText("\xE2\x86\x92");
    EXPECT_TRUE(w.dataLost());
  }
  EXPECT_EQ(f.data(), "_");
}

TEST(TextFileTest, BufferIsWrittenIn1024BytePieces) {
  for (size_t size : {size_t{1024}, size_t{1025}}) {
    MemoryFile f;
    {
      CTextFileWriter w(f.get(), CTextFileBase::ANSI);
      w.WriteText(std::string(size, 'x'));
      // A full buffer of 1024 is not sent until another byte arrives or the writer ends. With 1025
      // bytes one block may go out here, and the destructor sends the last byte.
      EXPECT_TRUE(f.writes().size() <= (size == 1024 ? 0u : 1u));
    }
    const std::vector<size_t> expected = size == 1024 ? std::vector<size_t>{1024} : std::vector<size_t>{1024, 1};
    EXPECT_EQ(f.writes(), expected);
  }
}

TEST(TextFileTest, WriteErrorsAreReported) {
  MemoryFile f;
  f.failWrites();
  CTextFileWriter w(f.get(), CTextFileBase::UTF8);
  w.WriteText("x");
  // Text this short stays in the buffer, so the error shows up only when it is forced out.
  w.Flush();
  EXPECT_TRUE(w.failed());
}

TEST(TextFileTest, DetectsEncodingFromMark) {
  int enc = -1;
  EXPECT_EQ(ReadLines("\xEF\xBB\xBF" "a\r\nb", &enc), (Lines{"a", "b"}));
  EXPECT_EQ(enc, CTextFileBase::UTF8);
  EXPECT_EQ(ReadLines(std::string("\xFF\xFE" "a\0\n\0b\0", 8), &enc), (Lines{"a", "b"}));
  EXPECT_EQ(enc, CTextFileBase::UTF16LE);
  EXPECT_EQ(ReadLines(std::string("\xFE\xFF\0a\0\r\0b", 8), &enc), (Lines{"a", "b"}));
  EXPECT_EQ(enc, CTextFileBase::UTF16BE);
  // A mark cut short: the file is ANSI from its first byte.
  EXPECT_EQ(ReadLines("\xEF\xBB" "A", &enc), (Lines{"\xC3\xAF\xC2\xBB" "A"}));
  // EF and BB are read as two Windows-1252 characters, and each takes two bytes in UTF-8.
  EXPECT_EQ(enc, CTextFileBase::ANSI);
  // Files of one and two bytes are shorter than the longest mark, yet no byte may be lost while
  // looking for it.
  EXPECT_EQ(ReadLines("x", &enc), (Lines{"x"}));
  EXPECT_EQ(ReadLines("xy"), (Lines{"xy"}));
}

TEST(TextFileTest, LineEndsAndEmptyLines) {
  const Lines expected{"one", "", "two"};
  for (const char* ends : {"\n", "\r", "\r\n"}) {
    const std::string e = ends;
    EXPECT_EQ(ReadLines("\xEF\xBB\xBF" "one" + e + e + "two"), expected) << e.size();
  }
  // The text after the last line end counts as a line even when empty, so an empty file has one
  // line and "a\r\n" has two.
  EXPECT_EQ(ReadLines(""), (Lines{""}));
  EXPECT_EQ(ReadLines("\xEF\xBB\xBF"), (Lines{""}));
  EXPECT_EQ(ReadLines("a\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(ReadLines("a\n\r"), (Lines{"a", "", ""}));  // LF then CR: two line ends
  // A line longer than the buffer comes back whole.
  const std::string longLine(5000, 'q');
  EXPECT_EQ(ReadLines(longLine + "\nz"), (Lines{longLine, "z"}));
}

TEST(TextFileTest, ReadsEveryCharacterOrReportsIt) {
  bool lost = true;
  // Four-byte UTF-8 and surrogate pairs come through whole.
  EXPECT_EQ(ReadLines("\xEF\xBB\xBF" "caf\xC3\xA9 \xF0\x9F\x98\x80", nullptr, &lost),
            (Lines{"caf\xC3\xA9 \xF0\x9F\x98\x80"}));
  EXPECT_FALSE(lost);
  EXPECT_EQ(ReadLines(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), nullptr, &lost), (Lines{"\xF0\x9F\x98\x80"}));
  EXPECT_FALSE(lost);
  // A cut sequence does not swallow the character after it.
  EXPECT_EQ(ReadLines("\xEF\xBB\xBF" "a\xC3" "b\xE2\x82\n", nullptr, &lost),
            (Lines{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD", ""}));
  // The lone C3 and the cut E2 82 each became one replacement character, while the b and the line
  // feed after them kept their meaning.
  EXPECT_TRUE(lost);
  EXPECT_EQ(ReadLines(std::string("\xFF\xFE\x00\xD8" "a\0b", 7), nullptr, &lost),
            (Lines{"\xEF\xBF\xBD" "a\xEF\xBF\xBD"}));
  // The first half of a surrogate pair has no partner and the final byte is half a unit, so each
  // turns into a replacement character.
  EXPECT_TRUE(lost);
  // ANSI lines: Windows-1252, unless the line is valid UTF-8.
  EXPECT_EQ(ReadLines("caf\xE9\ncaf\xC3\xA9", nullptr, &lost), (Lines{"caf\xC3\xA9", "caf\xC3\xA9"}));
  // The choice is made line by line: E9 alone is not valid UTF-8, C3 A9 is, and both lines end up
  // the same.
  EXPECT_FALSE(lost);
}

TEST(TextFileTest, RoundTripThroughEveryEncoding) {
  const std::string text = "line \xC3\xA9\r\n\xE2\x82\xAC 2\r\n\xF0\x9F\x98\x80";
  // ANSI is left out because it cannot hold the last character of the text.
  for (int enc : {CTextFileBase::UTF8, CTextFileBase::UTF16LE, CTextFileBase::UTF16BE}) {
    MemoryFile f(Write(enc, text));
    CTextFileReader r(f.get());
    std::string all;
    EXPECT_TRUE(r.ReadAllText(all, "\r\n"));
    EXPECT_EQ(all, text) << enc;
    EXPECT_FALSE(r.dataLost());
  }
  // A reader without a file can be built; its read calls simply return false.
  CTextFileReader none(nullptr);
  std::string all = "x";
  EXPECT_FALSE(none.ReadAllText(all, "\r\n"));
  std::string line;
  EXPECT_FALSE(none.ReadLine(line));
}

}  // namespace
}  // namespace ob
