/*
 * Converts text between UTF-8 and the charset that a page's label names, through iconv for most
 * labels. DecodeKeepingBytes and EncodeKeepingBytes form a pair: bytes that do not survive a round
 * trip travel through the UTF-8 text as the code points U+DC80 to U+DCFF and become the same bytes
 * again on the way out. Encode is the stricter one-way form, which escapes a character whose bytes
 * include one below 0x80. The methods share one State holding the two iconv descriptors and the
 * caches filled from them; those that use either take its mutex first, because the State helpers
 * do not lock.
 */
#include "platform/PageCharset.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <iconv.h>

namespace ob {

namespace {

// Ascii is also the fallback, for a label missing from the table and for an encoding iconv cannot
// open.
enum class Kind { Utf8, Windows1252, Iconv, Ascii };

// Labels must be stored in lower case without outer blanks, since they are compared with the
// result of NormalizedLabel. The iconv name is read only for Kind::Iconv and is null otherwise.
struct Mapping {
  std::string_view label;
  Kind kind;
  const char* iconvName;
};

// Labels as browsers read them, with the iconv name of the encoding they stand for. Labels not
// here (DOS code pages browsers never learned, "hz-gb-2312" which they refuse to decode,
// "x-user-defined", "auto-select") give plain ASCII.
constexpr Mapping kMappings[] = {
    {"utf-8", Kind::Utf8, nullptr},
    {"utf8", Kind::Utf8, nullptr},
    {"unicode-1-1-utf-8", Kind::Utf8, nullptr},
    {"windows-1252", Kind::Windows1252, nullptr},
    {"iso-8859-1", Kind::Windows1252, nullptr},
    {"iso8859-1", Kind::Windows1252, nullptr},
    {"iso_8859-1", Kind::Windows1252, nullptr},
    {"latin1", Kind::Windows1252, nullptr},
    {"l1", Kind::Windows1252, nullptr},
    {"cp1252", Kind::Windows1252, nullptr},
    {"x-cp1252", Kind::Windows1252, nullptr},
    {"us-ascii", Kind::Windows1252, nullptr},
    {"ascii", Kind::Windows1252, nullptr},
    {"cp819", Kind::Windows1252, nullptr},
    {"ibm819", Kind::Windows1252, nullptr},
    {"asmo-708", Kind::Iconv, "ISO-8859-6"},
    {"iso-8859-6", Kind::Iconv, "ISO-8859-6"},
    {"windows-1256", Kind::Iconv, "CP1256"},
    {"iso-8859-4", Kind::Iconv, "ISO-8859-4"},
    {"windows-1257", Kind::Iconv, "CP1257"},
    {"iso-8859-2", Kind::Iconv, "ISO-8859-2"},
    {"windows-1250", Kind::Iconv, "CP1250"},
    {"gb18030", Kind::Iconv, "GB18030"},
    {"gb2312", Kind::Iconv, "GBK"},
    {"gbk", Kind::Iconv, "GBK"},
    {"x-gbk", Kind::Iconv, "GBK"},
    {"gb_2312", Kind::Iconv, "GBK"},
    {"gb_2312-80", Kind::Iconv, "GBK"},
    {"chinese", Kind::Iconv, "GBK"},
    {"csgb2312", Kind::Iconv, "GBK"},
    {"csiso58gb231280", Kind::Iconv, "GBK"},
    {"iso-ir-58", Kind::Iconv, "GBK"},
    {"big5", Kind::Iconv, "BIG5"},
    {"big5-hkscs", Kind::Iconv, "BIG5"},
    {"cn-big5", Kind::Iconv, "BIG5"},
    {"csbig5", Kind::Iconv, "BIG5"},
    {"x-x-big5", Kind::Iconv, "BIG5"},
    {"cp866", Kind::Iconv, "CP866"},
    {"ibm866", Kind::Iconv, "CP866"},
    {"iso-8859-5", Kind::Iconv, "ISO-8859-5"},
    {"koi8-r", Kind::Iconv, "KOI8-R"},
    {"koi8-u", Kind::Iconv, "KOI8-U"},
    {"windows-1251", Kind::Iconv, "CP1251"},
    {"iso-8859-7", Kind::Iconv, "ISO-8859-7"},
    {"windows-1253", Kind::Iconv, "CP1253"},
    {"iso-8859-8", Kind::Iconv, "ISO-8859-8"},
    {"iso-8859-8-i", Kind::Iconv, "ISO-8859-8"},
    {"windows-1255", Kind::Iconv, "CP1255"},
    {"euc-jp", Kind::Iconv, "EUC-JP"},
    {"cseucpkdfmtjapanese", Kind::Iconv, "EUC-JP"},
    {"x-euc-jp", Kind::Iconv, "EUC-JP"},
    {"shift_jis", Kind::Iconv, "CP932"},
    {"shift-jis", Kind::Iconv, "CP932"},
    {"sjis", Kind::Iconv, "CP932"},
    {"x-sjis", Kind::Iconv, "CP932"},
    {"ms_kanji", Kind::Iconv, "CP932"},
    {"ms932", Kind::Iconv, "CP932"},
    {"windows-31j", Kind::Iconv, "CP932"},
    {"csshiftjis", Kind::Iconv, "CP932"},
    {"ks_c_5601-1987", Kind::Iconv, "CP949"},
    {"ks_c_5601-1989", Kind::Iconv, "CP949"},
    {"euc-kr", Kind::Iconv, "CP949"},
    {"cseuckr", Kind::Iconv, "CP949"},
    {"csksc56011987", Kind::Iconv, "CP949"},
    {"iso-ir-149", Kind::Iconv, "CP949"},
    {"korean", Kind::Iconv, "CP949"},
    {"ksc5601", Kind::Iconv, "CP949"},
    {"ksc_5601", Kind::Iconv, "CP949"},
    {"windows-949", Kind::Iconv, "CP949"},
    {"windows-874", Kind::Iconv, "CP874"},
    {"iso-8859-9", Kind::Iconv, "CP1254"},
    {"windows-1254", Kind::Iconv, "CP1254"},
    {"windows-1258", Kind::Iconv, "CP1258"},
    {"iso-8859-15", Kind::Iconv, "ISO-8859-15"},
};

// Only ASCII letters are lowered, independent of the locale: " Shift_JIS\n" becomes "shift_jis". A
// label of blanks alone becomes empty and matches no table entry.
std::string NormalizedLabel(std::string_view label) {
  std::size_t b = 0, e = label.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (b < e && blank(label[b])) ++b;
  while (e > b && blank(label[e - 1])) --e;
  std::string out(label.substr(b, e - b));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Runs one conversion from start to end, flushing what a stateful converter holds back.
bool Convert(iconv_t cd, std::string_view in, std::string& out) {
  out.clear();
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Sized for the single characters the callers pass; a result that does not fit makes iconv fail,
  // and the conversion then counts as failed.
  char buffer[64];
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  // A non-negative result may still count characters iconv replaced by something similar, which is
  // not treated as failure here. That is why the callers convert back and compare.
  if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  // Some converters hold a letter until they know whether a combining mark follows; without this
  // call that letter would be missing from the output.
  if (::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
  out.assign(buffer, static_cast<std::size_t>(outPtr - buffer));
  return true;
}

}  // namespace

// The caches are mutable because const methods fill them on demand. They are tied to the two
// descriptors, which are set once by the PageCharset constructor, so no entry ever goes stale.
struct PageCharset::State {
  Kind kind = Kind::Ascii;
  iconv_t toCharset = reinterpret_cast<iconv_t>(-1);
  iconv_t fromCharset = reinterpret_cast<iconv_t>(-1);
  // The bytes of each character met so far; empty when it is written as an escape.
  mutable std::unordered_map<char32_t, std::string> bytes;
  // The bytes of each character in the charset with no further condition; empty when there are none.
  mutable std::unordered_map<char32_t, std::string> plainBytes;
  // What a byte sequence of a page reads as: the character, or kIncomplete / kInvalid. Keyed by
  // length and bytes.
  mutable std::unordered_map<std::uint64_t, char32_t> sequences;
  // What a single high byte of a page reads as (kUnknown until asked): a character that writes back
  // as that byte, kIncomplete for the first byte of a longer form, or kInvalid.
  mutable std::array<char32_t, 128> highBytes;
  // The bytes of characters below U+10000 packed with their count in the top byte; 0 until asked,
  // kNoBytes when the charset has none.
  mutable std::vector<std::uint32_t> packed;
  // The marker values lie above U+10FFFF, so no decoded character can be mistaken for one.
  static constexpr char32_t kUnknown = 0xFFFFFFFD;
  // Its top byte would be a count of 255, while real entries hold 1 to 3.
  static constexpr std::uint32_t kNoBytes = 0xFFFFFFFF;

  State() { highBytes.fill(kUnknown); }

  // PlainBytesOf for the common case, without a map look-up.
  void AppendPlainBytes(std::string& out, char32_t cp, Unrepresentable mode) const {
    if (cp < 0x10000) {
      // The table takes 256 KB, so it is allocated on first use; Encode, which goes through
      // BytesOf, never causes it.
      if (packed.empty()) packed.assign(0x10000, 0);
      std::uint32_t& entry = packed[cp];
      if (entry == 0) {
        const std::string& bytes = PlainBytesOf(cp);
        // The count goes into the top byte and the first byte into the lowest: the Shift_JIS form
        // 82 A0 of U+3042 is stored as 0x0200A082. Four-byte forms, as GB18030 has, do not fit and
        // are marked kNoBytes too.
        entry = bytes.empty() || bytes.size() > 3 ? kNoBytes : static_cast<std::uint32_t>(bytes.size()) << 24;
        for (std::size_t i = 0; i < bytes.size() && i < 3; ++i)
          entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        if (bytes.size() > 3) entry = kNoBytes;
      }
      if (entry != kNoBytes) {
        const char bytes[3] = {static_cast<char>(entry & 0xFF), static_cast<char>((entry >> 8) & 0xFF),
                               static_cast<char>((entry >> 16) & 0xFF)};
        out.append(bytes, entry >> 24);
        return;
      }
      // kNoBytes covers both "no bytes" and "more than three", so the map is asked again to tell a
      // long form from a character that needs an escape.
      const std::string& bytes = PlainBytesOf(cp);
      if (!bytes.empty()) out += bytes;
      else AppendCharacterEscape(out, cp, mode);
      return;
    }
    const std::string& bytes = PlainBytesOf(cp);
    if (!bytes.empty()) out += bytes;
    else AppendCharacterEscape(out, cp, mode);
  }
  // Held by the public methods for a whole text, as iconv descriptors carry conversion state and
  // the caches grow during reads. The helpers must not take it themselves, since a std::mutex
  // cannot be locked twice by one thread. `kind` is read without it because it is fixed after
  // construction.
  mutable std::mutex lock;

  // Each descriptor is checked on its own, because one may have opened while the other failed.
  ~State() {
    if (toCharset != reinterpret_cast<iconv_t>(-1)) ::iconv_close(toCharset);
    if (fromCharset != reinterpret_cast<iconv_t>(-1)) ::iconv_close(fromCharset);
  }

  // Accepts a character only if all its bytes are 0x80 or above and they convert back to the same
  // character. In Shift_JIS, U+8868 is 95 5C; the second byte is also the ASCII backslash, so the
  // result is empty and Encode writes an escape.
  const std::string& BytesOf(char32_t cp) const {
    auto found = bytes.find(cp);
    if (found != bytes.end()) return found->second;
    std::string utf8, encoded, back;
    AppendUtf8(utf8, cp);
    bool usable = Convert(toCharset, utf8, encoded) && !encoded.empty();
    for (char c : encoded) usable = usable && static_cast<unsigned char>(c) >= 0x80;
    usable = usable && Convert(fromCharset, encoded, back) && back == utf8;
    // Failures are stored as empty strings, so they are not tried again. The returned reference
    // survives later insertions, as unordered_map does not move its elements.
    return bytes.emplace(cp, usable ? encoded : std::string()).first->second;
  }

  // Same round trip as BytesOf but without the high-byte condition, so 95 5C is accepted here. The
  // answers differ for such characters, and the two caches must stay separate.
  const std::string& PlainBytesOf(char32_t cp) const {
    auto found = plainBytes.find(cp);
    if (found != plainBytes.end()) return found->second;
    std::string utf8, encoded, back;
    AppendUtf8(utf8, cp);
    bool usable = Convert(toCharset, utf8, encoded) && !encoded.empty();
    usable = usable && Convert(fromCharset, encoded, back) && back == utf8;
    return plainBytes.emplace(cp, usable ? encoded : std::string()).first->second;
  }

  static constexpr char32_t kIncomplete = 0xFFFFFFFE, kInvalid = 0xFFFFFFFF;

  // What the high byte `lead` reads as on its own (see highBytes).
  char32_t HighByte(unsigned char lead) const {
    // `lead` must be 0x80 or above, or the index falls outside the table.
    char32_t& single = highBytes[lead - 0x80];
    if (single == kUnknown) {
      const std::string_view byte(reinterpret_cast<const char*>(&lead), 1);
      // A byte that decodes to a character whose own encoding is a different byte ends up as
      // kInvalid. The decoder then keeps it raw, since writing the character back would change the
      // page.
      const char32_t cp = SequenceOf(byte);
      if (cp == kIncomplete) single = cp;
      else if (cp != kInvalid && cp != 0 && PlainBytesOf(cp) == byte) single = cp;
      else single = kInvalid;
    }
    return single;
  }

  // What the bytes read as, when they are exactly one character.
  char32_t SequenceOf(std::string_view seq) const {
    // Starting from the length keeps sequences with leading zero bytes apart from shorter ones.
    // The bytes 82 A0 give the key 0x282A0; the four bytes used at most leave ample room in 64
    // bits.
    std::uint64_t key = seq.size();
    for (char c : seq) key = (key << 8) | static_cast<unsigned char>(c);
    auto found = sequences.find(key);
    if (found != sequences.end()) return found->second;
    char32_t result = kInvalid;
    ::iconv(fromCharset, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* inPtr = const_cast<char*>(seq.data());
    std::size_t inLeft = seq.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = ::iconv(fromCharset, &inPtr, &inLeft, &outPtr, &outLeft);
    // EINVAL means the input stops inside a character, so more bytes may complete it. Any other
    // failure leaves kInvalid. errno has to be read before another call can change it.
    if (rc == static_cast<std::size_t>(-1) && errno == EINVAL) {
      result = kIncomplete;
    } else if (rc != static_cast<std::size_t>(-1) && inLeft == 0) {
      const std::string_view out(buffer, static_cast<std::size_t>(outPtr - buffer));
      char32_t cp = 0;
      // The first code point must span the whole output; a sequence that decodes to several
      // characters stays kInvalid.
      if (!out.empty() && NextCodePoint(out, 0, cp) == out.size()) result = cp;
    }
    sequences.emplace(key, result);
    return result;
  }
};

// An unknown label leaves the State at Kind::Ascii, its default.
PageCharset::PageCharset(std::string_view label) : state_(std::make_unique<State>()) {
  const std::string name = NormalizedLabel(label);
  for (const Mapping& m : kMappings) {
    if (m.label != name) continue;
    state_->kind = m.kind;
    if (m.kind == Kind::Iconv) {
      state_->toCharset = ::iconv_open(m.iconvName, "UTF-8");
      state_->fromCharset = ::iconv_open("UTF-8", m.iconvName);
      // Both directions are needed, as each accepted character is checked by a round trip; with
      // only one open, the charset falls back to ASCII with escapes.
      if (state_->toCharset == reinterpret_cast<iconv_t>(-1) || state_->fromCharset == reinterpret_cast<iconv_t>(-1))
        state_->kind = Kind::Ascii;
    }
    break;
  }
}

// Defaulted here, where State is a complete type, because destroying the owned State needs its
// destructor.
PageCharset::~PageCharset() = default;
// The source is left without a State, so it may only be assigned to or destroyed afterwards.
PageCharset::PageCharset(PageCharset&&) noexcept = default;
PageCharset& PageCharset::operator=(PageCharset&&) noexcept = default;

bool PageCharset::readsThroughIconv() const { return state_->kind == Kind::Iconv; }

// True when the byte alone is an unfinished character, such as 82 in Shift_JIS. ASCII bytes are
// answered before HighByte, whose table starts at 0x80.
bool PageCharset::StartsLongerForm(unsigned char byte) const {
  if (state_->kind != Kind::Iconv || byte < 0x80) return false;
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->HighByte(byte) == State::kIncomplete;
}

// True when each byte can be read without its neighbours: no high byte opens a longer form or
// reads as an ASCII character. Undefined bytes do not count against it. The first call probes all
// 128 high bytes; later ones find them in highBytes.
bool PageCharset::readsBytesApart() const {
  if (state_->kind != Kind::Iconv) return false;
  std::lock_guard<std::mutex> guard(state_->lock);
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const char32_t single = state_->HighByte(static_cast<unsigned char>(lead));
    if (single == State::kIncomplete || (single != State::kInvalid && single < 0x80)) return false;
  }
  return true;
}

namespace {

// Collects output through a small buffer: a page's result is built without first zero-filling room
// for its longest form, whose fresh pages cost far more than the writing itself.
class ChunkWriter {
 public:
  explicit ChunkWriter(std::string& out) : out_(out) {}
  // Room for `n` more bytes at `w`; the caller flushes at the end.
  void Need(std::size_t n) {
    // `n` must not exceed the buffer size, because flushing can free no more than that.
    if (w + n > buffer_ + sizeof buffer_) Flush();
  }
  void Put(std::string_view piece) {
    // Long pieces skip the buffer, but what is already buffered has to go out first to keep the
    // order.
    if (piece.size() > 256) {
      Flush();
      out_.append(piece);
      return;
    }
    Need(piece.size());
    std::memcpy(w, piece.data(), piece.size());
    w += piece.size();
  }
  void Flush() {
    out_.append(buffer_, static_cast<std::size_t>(w - buffer_));
    w = buffer_;
  }
  // The next free byte, advanced directly by callers after Need. It points into this object's own
  // buffer, so a writer must not be copied.
  char* w = buffer_;

 private:
  std::string& out_;
  char buffer_[8192];
};

}  // namespace

// Copies ASCII as it is and decodes each high byte alone or with up to three followers. A
// character is accepted only if it encodes back to exactly the bytes it came from; otherwise the
// lead byte is kept as a code point of its own.
std::string PageCharset::DecodeKeepingBytes(std::string_view bytes) const {
  std::string out;
  // Pages in a single-byte charset take at most two bytes a character; room that is never written
  // costs nothing.
  out.reserve(bytes.size() * 2 + 16);
  ChunkWriter writer(out);
  char*& w = writer.w;
  auto put = [&writer](std::string_view piece) { writer.Put(piece); };
  auto putUtf8 = [&](char32_t cp) {
    std::string one;
    AppendUtf8(one, cp);
    put(one);
  };
  // Writes the byte as U+DC00 plus its value in three-byte form: 81 becomes ED B2 81, which is
  // U+DC81. Valid UTF-8 never contains these surrogates, so they cannot be confused with decoded
  // text.
  auto putKept = [&writer, &w](unsigned char byte) {
    writer.Need(3);
    *w++ = static_cast<char>(0xED);
    *w++ = static_cast<char>(0xB0 | (byte >> 6));
    *w++ = static_cast<char>(0x80 | (byte & 0x3F));
  };
  std::lock_guard<std::mutex> guard(state_->lock);
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
      const std::size_t run = pos;
      while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
      put(bytes.substr(run, pos - run));
      continue;
    }
    const char32_t single = state_->HighByte(lead);
    if (single != State::kIncomplete) {
      if (single == State::kInvalid) {
        putKept(lead);
      } else if (single < 0x800) {
        // Two-byte UTF-8 written in place, without a temporary string: C0 in windows-1251 is
        // U+0410 and comes out as D0 90.
        writer.Need(2);
        *w++ = static_cast<char>(0xC0 | (single >> 6));
        *w++ = static_cast<char>(0x80 | (single & 0x3F));
      } else {
        putUtf8(single);
      }
      ++pos;
      continue;
    }
    std::size_t taken = 0;
    // Tries the shortest form first and lengthens it only while the converter reports it as
    // incomplete; any other answer settles the matter.
    for (std::size_t len = 2; len <= 4 && pos + len <= bytes.size(); ++len) {
      const std::string_view seq = bytes.substr(pos, len);
      const char32_t cp = state_->SequenceOf(seq);
      if (cp == State::kIncomplete) continue;
      if (cp != State::kInvalid && cp != 0 && state_->PlainBytesOf(cp) == seq) {
        putUtf8(cp);
        taken = len;
      }
      break;
    }
    // Only the lead byte is consumed after a failed or cut-off sequence, so the byte after it is
    // examined afresh. In Shift_JIS, 82 followed by a space keeps 82 and still yields the space.
    if (taken == 0) {
      putKept(lead);
      taken = 1;
    }
    pos += taken;
  }
  // Without this, whatever is still in the buffer would be lost.
  writer.Flush();
  return out;
}

// Reverses DecodeKeepingBytes: text decoded with an iconv charset and left unchanged gives the
// original bytes again. `mode` matters only for characters the charset cannot hold, for instance
// ones added by an edit.
std::string PageCharset::EncodeKeepingBytes(std::string_view text, Unrepresentable mode) const {
  std::string out;
  out.reserve(text.size() + 16);
  ChunkWriter writer(out);
  char*& w = writer.w;
  auto put = [&writer](std::string_view piece) { writer.Put(piece); };
  std::lock_guard<std::mutex> guard(state_->lock);
  for (std::size_t pos = 0; pos < text.size();) {
    const auto a = static_cast<unsigned char>(text[pos]);
    if (a < 0x80) {
      const std::size_t run = pos;
      while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
      put(text.substr(run, pos - run));
      continue;
    }
    // A kept byte: ED B0..B3 xx is U+DC00..U+DCFF.
    if (a == 0xED && pos + 2 < text.size()) {
      const auto b = static_cast<unsigned char>(text[pos + 1]);
      const auto c = static_cast<unsigned char>(text[pos + 2]);
      // Ordinary characters that start with ED have a second byte of 80 to 9F, so they pass by
      // this test. ED B2 81 gives (2 << 6) | 1, the byte 81.
      if (b >= 0xB0 && b <= 0xB3 && (c & 0xC0) == 0x80) {
        writer.Need(1);
        *w++ = static_cast<char>(((b & 0x03) << 6) | (c & 0x3F));
        pos += 3;
        continue;
      }
    }
    char32_t cp;
    // Zero stands for a missing second byte; it fails the continuation test below, and
    // NextCodePoint deals with the cut-off end.
    const auto b = pos + 1 < text.size() ? static_cast<unsigned char>(text[pos + 1]) : 0;
    if (a >= 0xC2 && a <= 0xDF && (b & 0xC0) == 0x80) {
      // The two-byte form, which most letters of single-byte charsets take.
      cp = static_cast<char32_t>(((a & 0x1F) << 6) | (b & 0x3F));
      pos += 2;
    } else {
      pos += NextCodePoint(text, pos, cp);
    }
    // Reads the packed table directly for characters already met. It is empty until
    // AppendPlainBytes first runs, and entries that are 0 or kNoBytes take the slower way below,
    // which fills them or picks the escape.
    if (state_->kind == Kind::Iconv && cp < 0x10000 && !state_->packed.empty()) {
      const std::uint32_t entry = state_->packed[cp];
      if (entry != 0 && entry != State::kNoBytes) {
        writer.Need(4);
        for (std::uint32_t i = 0; i < (entry >> 24); ++i) *w++ = static_cast<char>((entry >> (8 * i)) & 0xFF);
        continue;
      }
    }
    std::string piece;
    if (state_->kind == Kind::Iconv) state_->AppendPlainBytes(piece, cp, mode);
    else AppendCharacterEscape(piece, cp, mode);
    put(piece);
  }
  writer.Flush();
  return out;
}

bool PageCharset::isUtf8() const { return state_->kind == Kind::Utf8; }
// Also true when the label was known but iconv could not open its encoding.
bool PageCharset::isAsciiOnly() const { return state_->kind == Kind::Ascii; }

// Unlike EncodeKeepingBytes, this takes its bytes from BytesOf, so a multi-byte character
// containing an ASCII-range byte is escaped, and it has no step that turns kept bytes back.
std::string PageCharset::Encode(std::string_view text, Unrepresentable mode) const {
  switch (state_->kind) {
    case Kind::Utf8:
      // The UTF-8 and windows-1252 cases return before the lock, as they use neither the
      // descriptors nor the caches.
      return EncodeText(text, TextEncoding::Utf8, false);
    case Kind::Windows1252:
      return Utf8ToCp1252(text, mode);
    case Kind::Ascii:
    case Kind::Iconv:
      break;
  }
  std::string out;
  out.reserve(text.size());
  std::lock_guard<std::mutex> guard(state_->lock);
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp;
    pos += NextCodePoint(text, pos, cp);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // Kind::Ascii has no converter to ask, so the null pointer sends every non-ASCII character to
    // the escape.
    const std::string* bytes = state_->kind == Kind::Iconv ? &state_->BytesOf(cp) : nullptr;
    if (bytes && !bytes->empty()) out += *bytes;
    else AppendCharacterEscape(out, cp, mode);
  }
  return out;
}

}  // namespace ob
