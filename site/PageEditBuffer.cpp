/*
 * Keeps the page as bytes and translates an editor's UTF-16 positions and edits into byte ranges
 * of it. EditorTextOf, Advance and EditorPosOf walk the bytes in the same way, trying LineBreakAt
 * first and CharAt otherwise, and they must go on agreeing on how many units a character takes.
 * ApplyEditorChange finds the edited range with Advance, compares it with the new text and
 * replaces the differing middle.
 */
#include "site/PageEditBuffer.h"

#include "platform/Encoding.h"

#include <algorithm>

namespace ob {

namespace {

// The character at `pos` of the page text, lone surrogates (kept bytes) included; its byte length.
std::size_t CharAt(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto a = static_cast<unsigned char>(text[pos]);
  // A surrogate written as three bytes starts with ED and has a second byte from A0 to BF. ED B2
  // 80, for example, gives 0xDC80.
  if (a == 0xED && pos + 2 < text.size()) {
    const auto b = static_cast<unsigned char>(text[pos + 1]);
    const auto c = static_cast<unsigned char>(text[pos + 2]);
    if (b >= 0xA0 && b <= 0xBF && (c & 0xC0) == 0x80) {
      cp = 0xD000 | ((b & 0x3F) << 6) | (c & 0x3F);
      return 3;
    }
  }
  return NextCodePoint(text, pos, cp);
}

// Bytes of one line break at `pos` (0 when there is none).
std::size_t LineBreakAt(std::string_view text, std::size_t pos) {
  // The caller makes sure that `pos` lies inside the text. CR LF is taken as a pair, so a walk
  // that starts on the CR never stops between the two.
  if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
  return text[pos] == '\n' ? 1 : 0;
}

void AppendUnit(std::string& out, char32_t cp) {
  // The reverse of CharAt's surrogate case: 0xDC80 becomes ED B2 80 again, so such a character
  // survives the trip through the editor.
  if (cp >= 0xD800 && cp <= 0xDFFF) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    AppendUtf8(out, cp);
  }
}

}  // namespace

void PageEditBuffer::SetText(std::string text) {
  text_ = std::move(text);
  ++revision_;
}

std::string PageEditBuffer::TakeText() {
  std::string text = std::move(text_);
  // A moved-from string has no guaranteed content, so it is emptied explicitly.
  text_.clear();
  ++revision_;
  return text;
}

std::string_view PageEditBuffer::lineBreak() const {
  const std::size_t at = text_.find_first_of("\r\n");
  if (at == std::string::npos) return "\r\n";
  const std::size_t n = LineBreakAt(text_, at);
  // The view points into text_ and holds only until the text changes.
  return std::string_view(text_).substr(at, n);
}

std::u16string PageEditBuffer::EditorTextOf(std::size_t from, std::size_t to) const {
  std::u16string out;
  out.reserve(to - from);
  for (std::size_t pos = from; pos < to;) {
    if (const std::size_t n = LineBreakAt(text_, pos)) {
      out.push_back(u'\n');
      pos += n;
      continue;
    }
    char32_t cp;
    pos += CharAt(text_, pos, cp);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, which gives the pair D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::u16string PageEditBuffer::EditorText() const { return EditorTextOf(0, text_.size()); }

std::size_t PageEditBuffer::Advance(std::size_t offset, std::size_t units) const {
  std::size_t pos = offset;
  while (units > 0 && pos < text_.size()) {
    if (const std::size_t n = LineBreakAt(text_, pos)) {
      pos += n;
      --units;
      continue;
    }
    char32_t cp;
    pos += CharAt(text_, pos, cp);
    // A character beyond the first plane takes two editor units; a position between them rounds up.
    units -= std::min<std::size_t>(units, cp >= 0x10000 ? 2 : 1);
  }
  return pos;
}

std::size_t PageEditBuffer::OffsetOf(std::size_t editorPos) const { return Advance(0, editorPos); }

std::size_t PageEditBuffer::EditorPosOf(std::size_t offset) const {
  // An offset inside a character or a CR LF counts the whole of it, so offset 1 in a text starting
  // with CR LF gives position 1.
  offset = std::min(offset, text_.size());
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < offset;) {
    if (const std::size_t n = LineBreakAt(text_, pos)) {
      pos += n;
      ++units;
      continue;
    }
    char32_t cp;
    pos += CharAt(text_, pos, cp);
    units += cp >= 0x10000 ? 2 : 1;
  }
  return units;
}

void PageEditBuffer::ApplyEditorChange(std::size_t pos, std::size_t removed, std::u16string_view added) {
  const std::size_t from = OffsetOf(pos);
  const std::size_t to = Advance(from, removed);
  // The old text is rebuilt in editor form, with line breaks as '\n', so it can be compared unit
  // by unit with the new one.
  const std::u16string old = EditorTextOf(from, to);
  std::u16string now(added);
  for (char16_t& u : now)
    if (u == 0x2029) u = u'\n';
  // Only the part that differs is replaced, so unchanged line breaks keep their kind.
  std::size_t head = 0;
  while (head < old.size() && head < now.size() && old[head] == now[head]) ++head;
  std::size_t tail = 0;
  // The bounds keep head and tail from overlapping: for "aa" becoming "aaa", head is 2 and tail
  // stays 0, so one "a" is inserted.
  while (tail < old.size() - head && tail < now.size() - head &&
         old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  // Never split a surrogate pair of the editor text.
  auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  // U+1F600 changed to U+1F601 shares the unit D83D, so head is 1. Advance would round that up
  // past the whole character, hence the step back to 0.
  if (head > 0 && head < old.size() && isLow(old[head])) --head;
  if (tail > 0 && tail < old.size() - head && isLow(old[old.size() - tail])) --tail;
  const std::size_t start = Advance(from, head);
  const std::size_t end = Advance(start, old.size() - head - tail);
  std::string replacement;
  // This view looks into text_, so the replacement is built completely before text_ is touched.
  const std::string_view br = lineBreak();
  for (std::size_t i = head; i < now.size() - tail; ++i) {
    char32_t u = now[i];
    if (u == u'\n') {
      replacement += br;
      continue;
    }
    // A high half followed by its low half is joined into one character; a half on its own goes to
    // AppendUnit as it is.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < now.size() - tail && isLow(now[i + 1])) {
      u = 0x10000 + ((u - 0xD800) << 10) + (now[i + 1] - 0xDC00);
      ++i;
    }
    AppendUnit(replacement, u);
  }
  // An edit that changes nothing leaves the revision as it was.
  if (start == end && replacement.empty()) return;
  text_.replace(start, end - start, replacement);
  ++revision_;
}

}  // namespace ob
