/*
 * Reads a web page's bytes as UTF-8 text and writes the text back as that page's bytes. ForBytes
 * settles the form once and the decoding and encoding calls branch on it: the Charset form goes to
 * the PageCharset in charset_, the others mostly to DecodePageText and EncodePageText with
 * settings rebuilt by Detected. Decode leaves an odd last byte in trailing_, which Encode and
 * EncodeInPieces put at the end, so text must go back through the codec that read it.
 */
#include "platform/PageCodec.h"

#include <algorithm>
#include <cstring>

namespace ob {

PageCodec::PageCodec() = default;
PageCodec::~PageCodec() = default;
PageCodec::PageCodec(PageCodec&&) noexcept = default;
PageCodec& PageCodec::operator=(PageCodec&&) noexcept = default;

// charset_ is set in the Charset form alone, so the other methods must test form_ before using it.
// A declared label that is not read through iconv leaves the form at Windows1252, and declared_
// still holds it for Generated.
PageCodec PageCodec::ForBytes(std::string_view bytes) {
  PageCodec codec;
  const DetectedEncoding detected = DetectPageEncoding(bytes);
  codec.declared_ = DeclaredCharset(bytes);
  codec.bom_ = detected.bomLength > 0;
  switch (detected.encoding) {
    case TextEncoding::Utf8:
      codec.form_ = Form::Utf8;
      break;
    case TextEncoding::Utf16LE:
      codec.form_ = Form::Utf16LE;
      break;
    case TextEncoding::Utf16BE:
      codec.form_ = Form::Utf16BE;
      break;
    case TextEncoding::Ansi:
      codec.form_ = Form::Windows1252;
      if (!codec.declared_.empty()) {
        auto charset = std::make_unique<PageCharset>(codec.declared_);
        if (charset->readsThroughIconv()) {
          codec.form_ = Form::Charset;
          codec.charset_ = std::move(charset);
        }
      }
      break;
  }
  // Worked out last because readsBytesApart needs the charset chosen above. UTF-16 stays false: a
  // byte with an ASCII value there may be half of another character.
  codec.splices_ = codec.form_ == Form::Utf8 || codec.form_ == Form::Windows1252 ||
                   (codec.form_ == Form::Charset && codec.charset_->readsBytesApart());
  return codec;
}

std::size_t PageCodec::bomLength() const { return Detected().bomLength; }

std::string PageCodec::DecodePiece(std::string_view bytes) const {
  if (form_ == Form::Charset) return charset_->DecodeKeepingBytes(bytes);
  DetectedEncoding d = Detected();
  d.bomLength = 0;
  return DecodePageText(bytes, d, nullptr);
}

std::size_t PageCodec::ReadPieceSize(std::string_view text) const {
  std::size_t size = 0;
  if (form_ == Form::Utf8) {
    // Well-formed text is its own bytes; a kept byte (U+DC80..U+DCFF, ED B2..B3 xx) is one byte.
    size = text.size();
    // Kept byte 0x80 is U+DC80, written ED B2 80: three bytes of text for one of the page, hence
    // the 2 taken off. Characters U+D000 to U+D7FF also begin with 0xED, but their second byte is
    // at most 0x9F.
    for (std::size_t at = 0; (at = text.find('\xED', at)) != std::string_view::npos; ++at) {
      if (at + 2 < text.size() && (text[at + 1] == '\xB2' || text[at + 1] == '\xB3')) size -= 2;
    }
    return size;
  }
  // Every byte of a single-byte page reads as one character.
  for (char c : text) size += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return size;
}

std::string PageCodec::EncodePiece(std::string_view text) const {
  if (form_ == Form::Charset) return charset_->EncodeKeepingBytes(text, Unrepresentable::HtmlReference);
  DetectedEncoding d = Detected();
  d.bomLength = 0;
  return EncodePageText(text, d, Unrepresentable::HtmlReference, {});
}

DetectedEncoding PageCodec::Detected() const {
  DetectedEncoding d;
  switch (form_) {
    case Form::Utf8:
      d.encoding = TextEncoding::Utf8;
      break;
    case Form::Utf16LE:
      d.encoding = TextEncoding::Utf16LE;
      break;
    case Form::Utf16BE:
      d.encoding = TextEncoding::Utf16BE;
      break;
    case Form::Charset:
    case Form::Windows1252:
      d.encoding = TextEncoding::Ansi;
      break;
  }
  d.bomLength = bom_ ? ByteOrderMark(d.encoding).size() : 0;
  return d;
}

std::string PageCodec::Decode(std::string_view bytes) {
  // Keeps the odd byte of an earlier page out of this one when a codec decodes twice.
  trailing_.clear();
  if (form_ == Form::Charset) return charset_->DecodeKeepingBytes(bytes);
  return DecodePageText(bytes, Detected(), &trailing_);
}

std::string PageCodec::Decode(std::string&& bytes) {
  const std::size_t bom = bom_ ? 3 : 0;
  // The min keeps substr from throwing when the bytes are shorter than the mark. Invalid UTF-8
  // needs kept bytes in its text, so it takes the copying overload.
  if (form_ != Form::Utf8 || !IsValidUtf8(std::string_view(bytes).substr(std::min(bom, bytes.size()))))
    return Decode(std::string_view(bytes));
  trailing_.clear();
  bytes.erase(0, bom);
  return std::move(bytes);
}

bool PageCodec::EncodeInPieces(std::string_view text, const std::function<bool(std::string_view)>& write,
                               std::size_t pieceSize) const {
  if (bom_ && !write(ByteOrderMark(Detected().encoding))) return false;
  // As Encode: UTF-8 text without kept bytes is the page's bytes as they stand.
  const bool asItStands = form_ == Form::Utf8 && std::memchr(text.data(), 0xED, text.size()) == nullptr;
  auto continues = [&text](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
  // With a size of 0 a piece would end where it began and the loop would not advance.
  pieceSize = std::max<std::size_t>(pieceSize, 1);
  for (std::size_t pos = 0; pos < text.size();) {
    // A piece ends where a character starts.
    std::size_t end = std::min(text.size(), pos + pieceSize);
    // Steps back to the start of a character the limit cuts: with size 4, "abcé" (61 62 63 C3 A9)
    // ends its piece at 3. If the character alone exceeds the limit, as é does with size 1, back
    // reaches pos and the piece grows forward instead.
    std::size_t back = end;
    while (back > pos && back < text.size() && continues(back)) --back;
    if (back > pos) end = back;
    else
      while (end < text.size() && continues(end)) ++end;
    const std::string_view piece = text.substr(pos, end - pos);
    if (!(asItStands ? write(piece) : write(EncodePiece(piece)))) return false;
    pos = end;
  }
  return trailing_.empty() || write(trailing_);
}

std::string PageCodec::Encode(std::string_view text) const {
  // Text made by this codec (read, generated or typed) is well-formed apart from the kept bytes,
  // which all begin with 0xED: without one the text is the page's bytes as they stand.
  if (form_ == Form::Utf8 && std::memchr(text.data(), 0xED, text.size()) == nullptr) {
    std::string out(bom_ ? ByteOrderMark(TextEncoding::Utf8) : std::string_view());
    out.reserve(out.size() + text.size() + trailing_.size());
    out += text;
    out += trailing_;
    return out;
  }
  if (form_ == Form::Charset) return charset_->EncodeKeepingBytes(text, Unrepresentable::HtmlReference);
  return EncodePageText(text, Detected(), Unrepresentable::HtmlReference, trailing_);
}

// The result is page text, not bytes: the generated text is written in the charset the browser
// will use, then read back as this page is read, so that Encode can give those bytes again.
std::string PageCodec::Generated(std::string_view generated, Unrepresentable mode) const {
  if (form_ == Form::Utf16LE || form_ == Form::Utf16BE) return EncodeText(generated, TextEncoding::Utf8, false);
  // A page with a byte-order mark is read as Unicode whatever it declares; one that declares
  // nothing is read in whatever charset the browser guesses, so only ASCII goes in.
  const PageCharset target(bom_ ? std::string_view("utf-8")
                                : declared_.empty() ? std::string_view("auto-select") : std::string_view(declared_));
  const std::string bytes = target.Encode(generated, mode);
  switch (form_) {
    case Form::Windows1252:
      return Cp1252ToUtf8(bytes);
    case Form::Charset:
      return charset_->DecodeKeepingBytes(bytes);
    default:
      return bytes;
  }
}

std::string WithoutKeptBytes(std::string_view text) {
  // A kept byte is a surrogate code point, ED A0..BF xx; nothing else a codec reads begins so.
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t at = 0; (at = text.find('\xED', at)) != std::string_view::npos;) {
    // Kept byte 0xE9 is U+DCE9, ED B3 A9, and comes out as EF BF BD. A second byte below 0xA0
    // belongs to a real character.
    const bool kept = at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0 &&
                      static_cast<unsigned char>(text[at + 1]) <= 0xBF &&
                      (static_cast<unsigned char>(text[at + 2]) & 0xC0) == 0x80;
    if (!kept) {
      ++at;
      continue;
    }
    out.append(text, pos, at - pos);
    out += "\xEF\xBF\xBD";
    at += 3;
    pos = at;
  }
  out.append(text, pos, std::string_view::npos);
  return out;
}

// The codec must be found before Decode takes the bytes. On false, page is unchanged but the
// caller's bytes may already be gone.
bool DecodePageTakingBytes(std::string&& bytes, PageContent& page) {
  PageContent loaded;
  loaded.codec = PageCodec::ForBytes(bytes);
  loaded.text = loaded.codec.Decode(std::move(bytes));
  if (loaded.text.find('\0') != std::string::npos) return false;
  page = std::move(loaded);
  return true;
}

bool DecodePage(std::string_view bytes, PageContent& page) {
  PageContent loaded;
  loaded.codec = PageCodec::ForBytes(bytes);
  loaded.text = loaded.codec.Decode(bytes);
  // Tested on the text because UTF-16 bytes hold zeros for plain letters: 'A' is 41 00 in
  // little-endian order.
  if (loaded.text.find('\0') != std::string::npos) return false;
  page = std::move(loaded);
  return true;
}

}  // namespace ob
