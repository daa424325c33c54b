#include "site/NGAnchorTokenizer.h"

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ob {
namespace {

constexpr std::size_t npos = std::string_view::npos;

inline char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// text holds `word` (lower-case ASCII) at `at`, ignoring ASCII case.
inline bool HasNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (FoldAscii(text[at + k]) != word[k]) return false;
  }
  return true;
}


// Keeps text[pos, cut) by moving it down to `write`, the way spans are taken out in place: the
// bytes still to be read always lie at or after the ones written.
inline void Keep(std::string& text, std::size_t& write, std::size_t pos, std::size_t cut) {
  if (write != pos && cut > pos) std::memmove(text.data() + write, text.data() + pos, cut - pos);
  write += cut - pos;
}

inline void Finish(std::string& text, std::size_t write, std::size_t pos) {
  if (write == pos) return;
  Keep(text, write, pos, text.size());
  text.resize(write);
}

// Whether a '<' followed by `next` may open something the steps look for: "<!--", "<script", "<a"
// or "</a>". Taking a span out changes the byte after a '<' only when the span starts right after
// it, and every span taken out starts with '<': so a '<' followed by anything else opens nothing in
// any step, and is not visited.
constexpr std::array<bool, 256> kMayOpen = [] {
  std::array<bool, 256> t{};
  for (const unsigned char c : {'!', '/', '<', 'a', 'A', 's', 'S'}) t[c] = true;
  return t;
}();

inline void Mark(const char* d, std::size_t n, std::size_t at, std::vector<std::size_t>& marks) {
  if (at + 1 >= n || !kMayOpen[static_cast<unsigned char>(d[at + 1])]) return;
  if (d[at + 1] == '/') {
    // "</a>", the only opening with '/', needs 'a' next, unless a span taken out brings one.
    if (at + 2 >= n) return;
    const char c = d[at + 2];
    if (c != 'a' && c != 'A' && c != '<') return;
  }
  marks.push_back(at);
}

// The '<' of the text that may open something, in order: sixteen bytes at a time where the
// processor allows.
void CollectMarks(std::string_view text, std::vector<std::size_t>& marks) {
  const char* d = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
#ifdef __SSE2__
  const __m128i lt = _mm_set1_epi8('<');
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lt)));
    while (mask) {
      Mark(d, n, i + static_cast<std::size_t>(__builtin_ctz(mask)), marks);
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    if (d[i] == '<') Mark(d, n, i, marks);
  }
}

// The start tag an anchor may begin with, read as a browser reads it: `end` is past its '>'
// (npos when the page ends first), `href` where the value of its href attribute begins, past the
// '=' and the blanks around it (npos when it has none, or when the tag is not an "a" element's).
struct LinkTag {
  std::size_t end = npos;
  std::size_t href = npos;
};

inline bool IsTagBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

LinkTag ReadLinkTag(std::string_view text, std::size_t lt) {
  const std::size_t n = text.size();
  LinkTag tag;
  std::size_t i = lt + 2;
  const bool isLink = i < n && (IsTagBlank(text[i]) || text[i] == '/');
  while (i < n) {
    while (i < n && (IsTagBlank(text[i]) || text[i] == '/')) ++i;
    if (i == n) return tag;
    if (text[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    const std::size_t name = i++;  // a '=' here begins a name
    while (i < n && !IsTagBlank(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=') ++i;
    const std::size_t nameEnd = i;
    while (i < n && IsTagBlank(text[i])) ++i;
    if (i < n && text[i] == '=') {
      ++i;
      while (i < n && IsTagBlank(text[i])) ++i;
      if (isLink && tag.href == npos && nameEnd - name == 4 && HasNoCase(text, name, "href")) tag.href = i;
      if (i < n && (text[i] == '"' || text[i] == '\'')) {
        const std::size_t close = text.find(text[i], i + 1);
        if (close == npos) return tag;  // the value runs to the end of the page
        i = close + 1;
      } else {
        while (i < n && !IsTagBlank(text[i]) && text[i] != '>') ++i;
      }
    }
  }
  return tag;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
  const char first = needle[0];
  const bool letter = first >= 'a' && first <= 'z';
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = from; i <= last; ++i) {
    if (letter) {
      // Setting bit 5 folds an upper-case letter onto its lower-case form.
      while (i <= last && (text[i] | 0x20) != first) ++i;
      if (i > last) return std::string_view::npos;
    } else {
      i = text.find(first, i);
      if (i == std::string_view::npos || i > last) return std::string_view::npos;
    }
    std::size_t k = 1;
    for (; k < needle.size(); ++k) {
      char c = text[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != needle[k]) break;
    }
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

std::size_t HrefEnd(std::string_view text, std::size_t from) {
  for (std::size_t j = from; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '>' || c == '"') return j;
    if (c == '\'' && j + 1 < text.size() && (text[j + 1] == '>' || text[j + 1] == '"')) return j;
  }
  return std::string_view::npos;
}

void NGAnchorTokenizer::Tokenize(std::string& text) {
  marks_.clear();
  anchors_.clear();
  TakeOutComments(text);
  TakeOutScripts(text);
  FindAnchors(text);
}

void NGAnchorTokenizer::TakeOutComments(std::string& text) {
  CollectMarks(text, marks_);
  const char* d = text.data();
  const std::size_t n = text.size();
  std::size_t pos = 0;    // first byte not yet kept or taken out
  std::size_t write = 0;  // where it goes
  bool open = true;       // false after a comment without its end: nothing more is taken out
  std::size_t kept = 0;
  for (const std::size_t lt : marks_) {
    if (lt < pos) continue;  // inside a comment taken out
    if (open && n - lt >= 4 && d[lt + 1] == '!' && d[lt + 2] == '-' && d[lt + 3] == '-') {
      const void* close = memmem(d + lt + 4, n - lt - 4, "-->", 3);
      if (close) {
        Keep(text, write, pos, lt);
        pos = static_cast<std::size_t>(static_cast<const char*>(close) - d) + 3;
        continue;
      }
      open = false;
    }
    marks_[kept++] = write + (lt - pos);
  }
  marks_.resize(kept);
  Finish(text, write, pos);
}

void NGAnchorTokenizer::TakeOutScripts(std::string& text) {
  const std::string_view view(text);
  const std::size_t n = view.size();
  std::size_t pos = 0;
  std::size_t write = 0;
  bool open = true;
  std::size_t kept = 0;
  for (const std::size_t lt : marks_) {
    if (lt < pos) continue;  // inside a script taken out
    if (open && HasNoCase(view, lt, "<script")) {
      // The nearest "script>" that starts 7 or more bytes on: its '>' is the first one from 13 bytes
      // on that has "script" before it.
      std::size_t gt = lt + 13;
      std::size_t end = npos;
      while (gt < n) {
        const void* hit = std::memchr(view.data() + gt, '>', n - gt);
        if (!hit) break;
        gt = static_cast<std::size_t>(static_cast<const char*>(hit) - view.data());
        if (HasNoCase(view, gt - 6, "script")) {
          end = gt;
          break;
        }
        ++gt;
      }
      if (end != npos) {
        Keep(text, write, pos, lt);
        pos = end + 1;
        continue;
      }
      open = false;
    }
    marks_[kept++] = write + (lt - pos);
  }
  marks_.resize(kept);
  Finish(text, write, pos);
}

void NGAnchorTokenizer::FindAnchors(std::string_view text) {
  const std::size_t n = text.size();
  const std::size_t count = marks_.size();
  std::size_t m = 0;
  while (true) {
    while (m < count && !(marks_[m] + 2 <= n && FoldAscii(text[marks_[m] + 1]) == 'a')) ++m;
    if (m == count) return;
    const std::size_t start = marks_[m];
    const LinkTag tag = ReadLinkTag(text, start);
    if (tag.end == npos) return;  // the rest of the page is inside this tag
    if (tag.href == npos) {
      // No link starts here (an <a name=...>, another tag beginning with "<a"): its text is no
      // part of the link that follows.
      while (m < count && marks_[m] < tag.end) ++m;
      continue;
    }
    std::size_t q = tag.href;
    const bool quoted = q < n && (text[q] == '"' || text[q] == '\'');
    if (quoted) ++q;
    std::size_t end = HrefEnd(text, q);
    if (end == npos && quoted && text[q - 1] == '"') end = q - 1;  // the quote itself ends it
    if (end == npos) return;
    std::size_t c = m + 1;
    while (c < count && (marks_[c] <= end || !HasNoCase(text, marks_[c], "</a>"))) ++c;
    if (c == count) return;
    anchors_.push_back({start, marks_[c], q, end < q ? q : end});
    m = c + 1;
  }
}

}  // namespace ob
