#pragma once

#include "platform/Encoding.h"
#include "platform/PageCharset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ob {

// How the bytes of a user's web page become the program's text and go back, so that whatever is
// not edited comes back byte for byte.
//
// A byte-order mark decides first (UTF-8, UTF-16 LE or BE); then the charset the page declares:
// UTF-8, a charset read through iconv (single-byte or multi-byte), or Windows-1252 and its
// aliases. A page that declares none is UTF-8 when its bytes are, else Windows-1252; a page that
// declares a charset nobody knows is held byte for byte as Windows-1252. Bytes that do not read
// back as themselves (broken sequences, characters with two byte forms) are held in the text as
// lone surrogates U+DC00+byte and written back as they came.
class PageCodec {
 public:
  enum class Form { Utf8, Utf16LE, Utf16BE, Charset, Windows1252 };

  // The codec of a page with these bytes.
  static PageCodec ForBytes(std::string_view bytes);
  PageCodec();
  ~PageCodec();
  PageCodec(PageCodec&&) noexcept;
  PageCodec& operator=(PageCodec&&) noexcept;

  // The page's text. The odd last byte of a UTF-16 page is kept by the codec for Encode.
  std::string Decode(std::string_view bytes);
  // The same, taking over the bytes of a page that is its own text (well-formed UTF-8).
  std::string Decode(std::string&& bytes);
  // The page's bytes for its text (characters a page cannot hold as &#N;). The text is one this
  // codec read or made (Decode, Generated) or text typed into it: well-formed UTF-8 and kept bytes.
  std::string Encode(std::string_view text) const;
  // Encode's bytes handed to `write` in pieces (of about `pieceSize` bytes of text each), so that a
  // big page is written without holding all of its bytes at once. False when `write` failed.
  bool EncodeInPieces(std::string_view text, const std::function<bool(std::string_view)>& write,
                      std::size_t pieceSize = std::size_t{1} << 20) const;
  // Generated text (menu code, marker) as it goes into this page's text: every character the page's
  // charset cannot hold, or that a browser guessing the charset might read otherwise, becomes the
  // escape `mode` names.
  std::string Generated(std::string_view generated, Unrepresentable mode) const;

  // True when the page's bytes can be edited in place of its text: every ASCII byte reads as that
  // character and every other byte belongs to characters (or kept bytes) that are not ASCII, each
  // read on its own (UTF-8, Windows-1252 and single-byte charsets). A place found among the ASCII
  // characters is then the same on the bytes as on the text, and a piece of the page between two
  // ASCII bytes reads and writes by itself.
  bool splicesBytes() const { return splices_; }
  // The bytes of the byte-order mark the page begins with (not part of the text).
  std::size_t bomLength() const;
  // For such a page: a piece of its bytes after the byte-order mark as text, and text (read, typed
  // or generated) as bytes, without the mark; Encode(a + b) is EncodePiece(a) + EncodePiece(b).
  std::string DecodePiece(std::string_view bytes) const;
  std::string EncodePiece(std::string_view text) const;
  // The number of bytes a piece of such a page's text (as read, nothing typed or generated in it)
  // comes from, counted without encoding it: where a text offset lies in the page's bytes.
  std::size_t ReadPieceSize(std::string_view text) const;

  Form form() const { return form_; }
  bool hasBom() const { return bom_; }
  // The charset the page declares, lower-cased; empty when none.
  const std::string& declared() const { return declared_; }

 private:
  DetectedEncoding Detected() const;

  Form form_ = Form::Windows1252;
  bool bom_ = false;
  bool splices_ = false;
  std::string declared_;
  std::string trailing_;
  std::unique_ptr<PageCharset> charset_;  // the declared charset, for Form::Charset
};

// Text a codec read, as it is shown (a title, a link text): every kept byte becomes U+FFFD.
std::string WithoutKeptBytes(std::string_view text);

// A page read from its bytes: its text and the codec that writes it back.
struct PageContent {
  PageCodec codec;
  std::string text;
};

// Reads a page's bytes. A page holding a NUL character is refused (false): its text would end
// there for every tool that touches it, and writing it back would cut the page.
bool DecodePage(std::string_view bytes, PageContent& page);
// The same with the bytes handed over: a page that is its own text keeps them as its text.
bool DecodePageTakingBytes(std::string&& bytes, PageContent& page);

}  // namespace ob
