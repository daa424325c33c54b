/*
 * Reads and writes text files through a byte buffer, converting between the file's encoding and
 * UTF-8. The writer buffers its byte-order mark first, then the encoded texts, and Flush hands the
 * bytes to the file. The reader settles the encoding in its constructor; after that ReadLine draws
 * characters from ReadChar, which decodes bytes from GetByte and PeekByte. A line end is pushed
 * back when found, and the next ReadLine call skips it.
 */
#include "controls/TextFile.h"

#include "platform/Encoding.h"

namespace ob {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kCr = '\r';
constexpr char32_t kLf = '\n';
// Lies outside the Unicode range, so no decoded character can equal it.
constexpr char32_t kEof = 0xFFFFFFFF;

}  // namespace

CTextFileWriter::CTextFileWriter(std::FILE* file, int encoding) : CTextFileBase(file, encoding) {
  if (encoding_ < ANSI || encoding_ > UTF8) encoding_ = ANSI;
  PutBytes(ByteOrderMark(static_cast<TextEncoding>(encoding_)));
}

// The file must still be open here. Nobody can ask for failed() after this last write, so a caller
// that needs the result calls Flush first.
CTextFileWriter::~CTextFileWriter() { Flush(); }

void CTextFileWriter::Flush() {
  if (bufferPos_ < 0) return;
  const std::size_t n = static_cast<std::size_t>(bufferPos_) + 1;
  if (!file_ || std::fwrite(buffer_, 1, n, file_) != n || std::ferror(file_)) failed_ = true;
  // The buffer is emptied even after a failed write, so PutByte has room again; failed_ keeps the
  // record of it.
  bufferPos_ = -1;
}

void CTextFileWriter::PutByte(unsigned char byte) {
  if (bufferPos_ + 1 >= kBufferSize) Flush();
  buffer_[++bufferPos_] = byte;
}

void CTextFileWriter::PutBytes(std::string_view bytes) {
  for (char c : bytes) PutByte(static_cast<unsigned char>(c));
}

// Each call is encoded on its own, so the UTF-8 bytes of one character have to arrive in the same
// call.
void CTextFileWriter::WriteText(std::string_view text) {
  if (encoding_ == ANSI) {
    PutBytes(Utf8ToCp1252(text, Unrepresentable::Report, &dataLost_, defaultChar_ ? defaultChar_ : '?'));
  } else {
    PutBytes(EncodeText(text, static_cast<TextEncoding>(encoding_), false));
  }
}

CTextFileReader::CTextFileReader(std::FILE* file) : CTextFileBase(file, ANSI) {
  if (!file_) endOfFile_ = true;
  const int first = GetByte();
  const int second = GetByte();
  if (first == 0xFF && second == 0xFE) {
    encoding_ = UTF16LE;
    return;
  }
  if (first == 0xFE && second == 0xFF) {
    encoding_ = UTF16BE;
    return;
  }
  if (first == 0xEF && second == 0xBB && GetByte() == 0xBF) {
    encoding_ = UTF8;
    return;
  }
  // Read again from the start: the first bytes are still in the buffer.
  encoding_ = ANSI;
  bufferPos_ = -1;
  // In a one-byte file the detection has already run into the end; with the flag left set, that
  // byte would not be read again.
  endOfFile_ = !file_;
  firstLine_ = true;
}

bool CTextFileReader::FillBuffer() {
  if (!file_) return false;
  const std::size_t n = std::fread(buffer_, 1, kBufferSize, file_);
  if (n == 0) {
    // Keep what the buffer holds: the detection may still read it again from its start.
    if (std::ferror(file_)) failed_ = true;
    return false;
  }
  bufferCount_ = static_cast<int>(n);
  bufferPos_ = -1;
  return true;
}

int CTextFileReader::PeekByte() {
  if (bufferPos_ + 1 >= bufferCount_ && !FillBuffer()) return -1;
  return buffer_[bufferPos_ + 1];
}

int CTextFileReader::GetByte() {
  if (endOfFile_) return -1;
  const int b = PeekByte();
  if (b < 0) {
    endOfFile_ = true;
    return -1;
  }
  ++bufferPos_;
  return b;
}

char32_t CTextFileReader::ReadUtf16Unit() {
  if (haveUnit_) {
    haveUnit_ = false;
    return unit_;
  }
  const int a = GetByte();
  if (a < 0) return kEof;
  const int b = PeekByte();
  if (b < 0) {
    dataLost_ = true;  // an odd byte at the end: half a character
    return kReplacement;
  }
  GetByte();
  return static_cast<char16_t>(encoding_ == UTF16BE ? (a << 8) | b : (b << 8) | a);
}

char32_t CTextFileReader::ReadUtf8() {
  const int lead = GetByte();
  if (lead < 0) return kEof;
  if (lead < 0x80) return static_cast<char32_t>(lead);
  int need;
  char32_t cp;
  char32_t min;
  // C0 and C1 could only start overlong forms, and 80..BF are continuation bytes, so they end in
  // the error branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    dataLost_ = true;
    return kReplacement;
  }
  for (int i = 0; i < need; ++i) {
    // A byte that does not continue the sequence is left for the next character.
    const int next = PeekByte();
    if (next < 0 || (next & 0xC0) != 0x80) {
      dataLost_ = true;
      return kReplacement;
    }
    GetByte();
    cp = (cp << 6) | (static_cast<char32_t>(next) & 0x3F);
  }
  // Catches what the lead byte does not show: overlong forms such as E0 80 80, surrogates, and
  // values past U+10FFFF.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    dataLost_ = true;
    return kReplacement;
  }
  return cp;
}

char32_t CTextFileReader::ReadChar() {
  if (pushedBack_) {
    pushedBack_ = false;
    return pushedChar_;
  }
  switch (encoding_) {
    case UTF8:
      return ReadUtf8();
    case UTF16BE:
    case UTF16LE: {
      const char32_t u = ReadUtf16Unit();
      if (u >= 0xD800 && u <= 0xDBFF) {
        const char32_t low = ReadUtf16Unit();
        // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        if (low != kEof) {
          // This unit is not the missing half, so it is kept for the next call and not lost with
          // the broken pair.
          haveUnit_ = true;
          unit_ = static_cast<char16_t>(low);
        }
        dataLost_ = true;
        return kReplacement;
      }
      if (u >= 0xDC00 && u <= 0xDFFF) {
        dataLost_ = true;
        return kReplacement;
      }
      return u;
    }
    default: {
      const int b = GetByte();
      return b < 0 ? kEof : static_cast<char32_t>(b);
    }
  }
}

bool CTextFileReader::ReadLine(std::string& line) {
  line.clear();
  if (endOfFile_ && !pushedBack_ && !haveUnit_) return false;
  char32_t ch = ReadChar();
  // Skips the line end that closed the previous line, CR LF as one. Nothing is pending on the
  // first line, so a line end at the very start counts as an empty line.
  if (!firstLine_) {
    if (ch == kCr) ch = ReadChar();
    if (ch == kLf) ch = ReadChar();
  }
  firstLine_ = false;
  std::string bytes;  // ANSI: the line's bytes, decoded once the line is whole
  while (ch != kEof && ch != kCr && ch != kLf) {
    if (encoding_ == ANSI) {
      bytes.push_back(static_cast<char>(ch));
    } else {
      AppendUtf8(line, ch);
    }
    ch = ReadChar();
  }
  // The pushed-back line end makes the next call succeed even at the end of the file: "a" followed
  // by LF gives "a" and then an empty line.
  if (ch != kEof) {
    pushedBack_ = true;
    pushedChar_ = ch;
  }
  if (encoding_ == ANSI) line = LegacyToUtf8(bytes);
  return true;
}

bool CTextFileReader::ReadAllText(std::string& text, std::string_view separator) {
  text.clear();
  if (!file_) return false;
  std::string line;
  bool first = true;
  while (ReadLine(line)) {
    if (!first) text += separator;
    text += line;
    first = false;
  }
  return true;
}

}  // namespace ob
