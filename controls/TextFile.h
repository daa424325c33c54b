#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ob {

// Reader and writer of text files in the four encodings the file commands offer. The caller opens
// and closes the file; these only read or write through a 1024-byte buffer. The program's texts
// are UTF-8; "ANSI" files are Windows-1252 (a line that is valid UTF-8 is taken as UTF-8).
class CTextFileBase {
 public:
  enum Encoding { ANSI = 0, UTF16BE = 1, UTF16LE = 2, UTF8 = 3 };
  static constexpr int kBufferSize = 1024;

  virtual ~CTextFileBase() = default;
  CTextFileBase(const CTextFileBase&) = delete;
  CTextFileBase& operator=(const CTextFileBase&) = delete;

  int encoding() const { return encoding_; }
  // Set when a character could not be carried over: a character the ANSI encoding has no byte for
  // (written as the default character), or a sequence of a UTF file that could not be decoded
  // (read as U+FFFD).
  bool dataLost() const { return dataLost_; }
  // The byte written for a character ANSI cannot hold; 0 means '?'.
  void setDefaultChar(char c) { defaultChar_ = c; }
  // Set when the file reported a read or write error.
  bool failed() const { return failed_; }

 protected:
  CTextFileBase(std::FILE* file, int encoding) : encoding_(encoding), file_(file) {}

  int encoding_;
  std::FILE* file_;  // not owned
  bool endOfFile_ = false;
  unsigned char buffer_[kBufferSize] = {};
  int bufferPos_ = -1;  // index of the last byte written or read; -1 when empty
  int bufferCount_ = 0;  // bytes in the read buffer
  char defaultChar_ = 0;
  bool dataLost_ = false;
  bool failed_ = false;
  bool pushedBack_ = false;
  bool firstLine_ = true;
  char32_t pushedChar_ = 0;
};

class CTextFileWriter : public CTextFileBase {
 public:
  // Writes the byte-order mark of the encoding (none for ANSI).
  CTextFileWriter(std::FILE* file, int encoding);
  // Writes what is left in the buffer; the file stays open.
  ~CTextFileWriter() override;

  // Writes the text in the file's encoding, line ends as they are.
  void WriteText(std::string_view text);
  // Writes the buffer out now.
  void Flush();

 private:
  void PutByte(unsigned char byte);
  void PutBytes(std::string_view bytes);
};

class CTextFileReader : public CTextFileBase {
 public:
  // Detects the encoding from the byte-order mark; a file without one is ANSI.
  explicit CTextFileReader(std::FILE* file);

  // The next line without its line end (CR LF, CR and LF each end a line); false at end of file.
  bool ReadLine(std::string& line);
  // The rest of the file, its lines joined with the separator; false when no file is open.
  bool ReadAllText(std::string& text, std::string_view separator);

 private:
  bool FillBuffer();
  // The next byte, or -1 at end of file (which sets the end-of-file flag).
  int GetByte();
  int PeekByte();
  char32_t ReadChar();
  char32_t ReadUtf8();
  char32_t ReadUtf16Unit();

  bool haveUnit_ = false;  // a UTF-16 unit read ahead while looking for a low surrogate
  char16_t unit_ = 0;
};

}  // namespace ob
