#include "platform/CharsetGuess.h"

#include <cstddef>

namespace ob {

namespace {

// How one character starting at a byte of 0x80 or above reads in a charset.
struct Read {
  std::size_t length = 0;  // bytes taken; 0 when the bytes are no character of the charset
  bool common = false;     // one of the characters text of the charset's language mostly uses
};

using Reader = Read (*)(std::string_view bytes, std::size_t pos);

unsigned Byte(std::string_view bytes, std::size_t pos) {
  return pos < bytes.size() ? static_cast<unsigned char>(bytes[pos]) : 0x100u;  // past the end: no byte
}

bool In(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

Read ShiftJis(std::string_view bytes, std::size_t pos) {
  const unsigned lead = Byte(bytes, pos);
  if (lead == 0x80 || In(lead, 0xA1, 0xDF)) return {1, false};  // half-width katakana: rare in text
  if (!In(lead, 0x81, 0x9F) && !In(lead, 0xE0, 0xFC)) return {};
  const unsigned trail = Byte(bytes, pos + 1);
  if (!In(trail, 0x40, 0x7E) && !In(trail, 0x80, 0xFC)) return {};
  // Punctuation, full-width letters and kana (rows 1 to 8), and the first level of kanji.
  return {2, In(lead, 0x81, 0x84) || In(lead, 0x88, 0x98)};
}

Read Gb18030(std::string_view bytes, std::size_t pos) {
  const unsigned lead = Byte(bytes, pos);
  if (lead == 0x80) return {1, false};
  if (!In(lead, 0x81, 0xFE)) return {};
  const unsigned second = Byte(bytes, pos + 1);
  if (In(second, 0x30, 0x39)) {
    if (!In(Byte(bytes, pos + 2), 0x81, 0xFE) || !In(Byte(bytes, pos + 3), 0x30, 0x39)) return {};
    return {4, false};
  }
  if (!In(second, 0x40, 0x7E) && !In(second, 0x80, 0xFE)) return {};
  // Punctuation and full-width forms, and the first level of hanzi of GB 2312.
  return {2, second >= 0xA1 && (In(lead, 0xA1, 0xA3) || In(lead, 0xB0, 0xD7))};
}

Read Big5(std::string_view bytes, std::size_t pos) {
  const unsigned lead = Byte(bytes, pos);
  if (!In(lead, 0x81, 0xFE)) return {};
  const unsigned trail = Byte(bytes, pos + 1);
  if (!In(trail, 0x40, 0x7E) && !In(trail, 0xA1, 0xFE)) return {};
  // Symbols, and the frequently used hanzi (A440 to C67E).
  return {2, In(lead, 0xA1, 0xC5) || (lead == 0xC6 && trail <= 0x7E)};
}

// The share of common characters among the page's characters of 0x80 and above; -1 when a byte
// does not read in the charset, 0 for a page without such characters.
double CommonShare(std::string_view bytes, Reader read) {
  std::size_t characters = 0, common = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const Read r = read(bytes, pos);
    if (r.length == 0) return -1;
    ++characters;
    common += r.common;
    pos += r.length;
  }
  return characters == 0 ? 0 : static_cast<double>(common) / static_cast<double>(characters);
}

}  // namespace

std::string GuessDoubleByteCharset(std::string_view bytes) {
  struct Candidate {
    const char* label;
    Reader read;
  };
  static constexpr Candidate kCandidates[] = {{"shift_jis", ShiftJis}, {"gb18030", Gb18030}, {"big5", Big5}};
  // Below this share the characters are taken for chance pairs of single-byte letters.
  constexpr double kMostly = 0.5;
  const char* best = nullptr;
  double bestShare = kMostly;
  for (const Candidate& c : kCandidates) {
    const double share = CommonShare(bytes, c.read);
    if (share >= bestShare && (best == nullptr || share > bestShare)) {
      best = c.label;
      bestShare = share;
    }
  }
  return best ? best : std::string();
}

}  // namespace ob
