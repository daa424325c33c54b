/*
 * Walks an XML document once from front to back and hands out its tags and texts as views into the
 * caller's bytes or, where decoding was needed, into blocks from Keep. Next looks at the character
 * at pos_ and passes the work to ReadStartTag, ReadEndTag or SkipPi, while open_ holds the names
 * that end tags must match. The first construct that is refused goes through Fail, which stops the
 * reader for good. ElementText and SkipElement are loops over Next, and XmlFileBytes::Load
 * supplies a file's bytes with the closing NUL that the scans rely on.
 */
#include "platform/XmlPullReader.h"

#include <algorithm>
#include <new>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ob {

namespace {

// Each value is a single bit, so a character can belong to several classes: a space carries both
// kSpace and kAttrStop.
enum : unsigned char {
  kSpace = 1,       // the four white space characters of XML
  kNameStart = 2,   // ASCII letters, '_' and ':'
  kName = 4,        // kNameStart, digits, '-' and '.'
  kTextStop = 8,    // '<', '&' and NUL end a plain stretch of text
  kAttrStop = 16,   // quotes, '&', '<', NUL and white space end a plain stretch of a value
};

struct CharTable {
  unsigned char c[256] = {};
  constexpr CharTable() {
    for (int ch : {int(' '), int('\t'), int('\r'), int('\n')}) c[ch] |= kSpace | kAttrStop;
    for (int ch = 'a'; ch <= 'z'; ++ch) c[ch] |= kNameStart | kName;
    for (int ch = 'A'; ch <= 'Z'; ++ch) c[ch] |= kNameStart | kName;
    for (int ch = '0'; ch <= '9'; ++ch) c[ch] |= kName;
    c[static_cast<int>('_')] |= kNameStart | kName;
    c[static_cast<int>(':')] |= kNameStart | kName;
    c[static_cast<int>('-')] |= kName;
    c[static_cast<int>('.')] |= kName;
    for (int ch : {int('<'), int('&'), 0}) c[ch] |= kTextStop | kAttrStop;
    for (int ch : {int('"'), int('\'')}) c[ch] |= kAttrStop;
  }
};

constexpr CharTable kChars;

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed. Such
// bytes carry no flag, so they pass in texts and values but end a name.
inline bool Is(char ch, unsigned char kind) { return (kChars.c[static_cast<unsigned char>(ch)] & kind) != 0; }

constexpr std::size_t kKeepBlock = std::size_t(64) << 10;

bool StartsWith(const char* p, const char* end, std::string_view what) {
  return static_cast<std::size_t>(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
}

// Finds `what` in [p, end) with no NUL before it; null when missing.
const char* FindClean(const char* p, const char* end, std::string_view what) {
  // Each round looks for the first character of `what`, which must not be empty, and checks the
  // bytes before it for NUL. After a false hit the search resumes one byte later: in "--->" the
  // text "-->" fails at the first '-' and matches at the second.
  while (p < end) {
    const char* hit = static_cast<const char*>(std::memchr(p, what[0], static_cast<std::size_t>(end - p)));
    if (!hit) hit = end;
    if (std::memchr(p, 0, static_cast<std::size_t>(hit - p))) return nullptr;
    if (hit == end) return nullptr;
    if (StartsWith(hit, end, what)) return hit;
    p = hit + 1;
  }
  return nullptr;
}

// Appends code point cp as UTF-8.
char* PutUtf8(char* out, unsigned cp) {
  // The caller has already limited cp to 0x10FFFF, so four bytes are enough. U+20AC takes the
  // three-byte branch and gives E2 82 AC.
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Reads a reference at p ('&'); the decoded bytes go to out. Null for a reference not accepted.
const char* ReadReference(const char* p, const char* end, char*& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  // The names are compared with their ';' included, so "&lt" without it falls through and is
  // refused.
  for (const auto& [text, ch] : kNamed) {
    if (StartsWith(p, end, text)) {
      *out++ = ch;
      return p + text.size();
    }
  }
  if (!StartsWith(p, end, "&#")) return nullptr;
  p += 2;
  const bool hex = p < end && *p == 'x';
  if (hex) ++p;
  unsigned cp = 0;
  int digits = 0;
  for (; p < end && *p != ';'; ++p, ++digits) {
    const char ch = *p;
    unsigned d;
    if (ch >= '0' && ch <= '9') d = static_cast<unsigned>(ch - '0');
    else if (hex && ch >= 'a' && ch <= 'f') d = static_cast<unsigned>(ch - 'a' + 10);
    else if (hex && ch >= 'A' && ch <= 'F') d = static_cast<unsigned>(ch - 'A' + 10);
    else return nullptr;
    // Eight digits are the limit, leading zeros included. The largest value, FFFFFFFF in hex,
    // still fits 32 bits, so cp cannot wrap round into the valid range before the check below.
    if (digits >= 8) return nullptr;
    cp = cp * (hex ? 16 : 10) + d;
  }
  // The loop ends on ';' or at the end of the run. A missing ';', no digits, zero, a surrogate
  // half or a value past U+10FFFF is refused.
  if (p == end || digits == 0 || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return nullptr;
  out = PutUtf8(out, cp);
  return p + 1;
}

}  // namespace

XmlPullReader::XmlPullReader(std::string_view bytes)
    : begin_(bytes.data()), pos_(bytes.data()), end_(bytes.data() + bytes.size()) {
  // begin_ stays in front of the byte-order mark, so offsets count its three bytes.
  if (StartsWith(pos_, end_, "\xEF\xBB\xBF")) pos_ += 3;
  attributes_.reserve(32);
  open_.reserve(64);
}

XmlPullReader::~XmlPullReader() = default;

// Records the stop, so that Next repeats kUnsupported and does not read on from a half-parsed
// position.
XmlPullReader::Token XmlPullReader::Fail() {
  stopped_ = true;
  stoppedAs_ = kUnsupported;
  return kUnsupported;
}

// Cuts storage from the current block and starts a new one when the rest is too small, giving up
// that rest. Earlier blocks are neither moved nor freed, so views into them stay valid while the
// reader lives. A request above kKeepBlock gets a block of its own size.
char* XmlPullReader::Keep(std::size_t size) {
  if (size > keepLeft_) {
    const std::size_t block = std::max(size, kKeepBlock);
    kept_.push_back(std::make_unique<char[]>(block));
    keepPos_ = kept_.back().get();
    keepLeft_ = block;
  }
  char* p = keepPos_;
  keepPos_ += size;
  keepLeft_ -= size;
  return p;
}

bool XmlPullReader::Decode(const char* from, const char* to, bool attribute, std::string_view& out) {
  // Decoding never lengthens: a reference is longer than what it stands for.
  char* const start = Keep(static_cast<std::size_t>(to - from));
  char* w = start;
  const char* p = from;
  while (p < to) {
    const char ch = *p;
    if (ch == '&') {
      // `to` bounds the reference, so one that lacks its ';' cannot run on into the markup behind
      // the text.
      p = ReadReference(p, to, w);
      if (!p) return false;
    } else if (attribute && Is(ch, kSpace)) {
      *w++ = ' ';
      // A CR LF pair becomes one space.
      p += (ch == '\r' && p + 1 < to && p[1] == '\n') ? 2 : 1;
    } else {
      *w++ = ch;
      ++p;
    }
  }
  // Give back what decoding saved.
  const std::size_t unused = static_cast<std::size_t>((start + (to - from)) - w);
  // This works because the buffer was the last piece Keep handed out. "a&lt;b" reserves 6 bytes,
  // uses 3 and returns 3.
  keepPos_ -= unused;
  keepLeft_ += unused;
  out = std::string_view(start, static_cast<std::size_t>(w - start));
  return true;
}

// Needs no check against end_, because the NUL after the bytes is not a name character and stops
// the scan.
bool XmlPullReader::ReadName(std::string_view& name) {
  const char* start = pos_;
  if (!Is(*pos_, kNameStart)) return false;
  ++pos_;
  while (Is(*pos_, kName)) ++pos_;
  name = std::string_view(start, static_cast<std::size_t>(pos_ - start));
  return true;
}

bool XmlPullReader::ReadAttributeValue(char quote, std::string_view& value) {
  const char* start = pos_;
  bool plain = true;
  for (;;) {
    while (!Is(*pos_, kAttrStop)) ++pos_;
    const char ch = *pos_;
    if (ch == quote) break;
    if (ch == 0) return false;
    // White space also forces a decoded copy, since tabs and line ends must turn into spaces.
    // Other values stay views into the document.
    if (ch == '&' || Is(ch, kSpace)) plain = false;
    ++pos_;  // the other quote and '<' stand for themselves
  }
  const char* stop = pos_++;
  if (plain) {
    value = std::string_view(start, static_cast<std::size_t>(stop - start));
    return true;
  }
  return Decode(start, stop, true, value);
}

bool XmlPullReader::ReadStartTag() {
  // pos_ is on the name.
  if (!ReadName(name_)) return false;
  attributes_.clear();
  for (;;) {
    char ch = *pos_;
    if (ch == '>') {
      ++pos_;
      return true;
    }
    if (ch == '/') {
      // Looking one byte ahead is allowed even at the last character, where it finds the closing
      // NUL.
      if (pos_[1] != '>') return false;
      pos_ += 2;
      pendingEnd_ = true;
      return true;
    }
    // White space is required before each attribute, so a="1"b="2" is refused. White space may
    // also come before the closing '>' or "/>", which the `continue` below sends back to the
    // checks above.
    if (!Is(ch, kSpace)) return false;
    while (Is(*pos_, kSpace)) ++pos_;
    ch = *pos_;
    if (ch == '>' || ch == '/') continue;
    Attribute a;
    if (!ReadName(a.name)) return false;
    while (Is(*pos_, kSpace)) ++pos_;
    if (*pos_ != '=') return false;
    ++pos_;
    while (Is(*pos_, kSpace)) ++pos_;
    if (*pos_ != '"' && *pos_ != '\'') return false;
    const char quote = *pos_++;
    if (!ReadAttributeValue(quote, a.value)) return false;
    attributes_.push_back(a);
  }
}

bool XmlPullReader::ReadEndTag() {
  // pos_ is after "</".
  std::string_view name;
  // Only the innermost open element may be closed, so "<a><b></a>" fails here: open_ ends with
  // "b".
  if (!ReadName(name) || open_.empty() || name != open_.back()) return false;
  while (Is(*pos_, kSpace)) ++pos_;
  if (*pos_ != '>') return false;
  ++pos_;
  name_ = name;
  open_.pop_back();
  return true;
}

bool XmlPullReader::SkipPi() {
  // pos_ is after "<?". A declaration that names an encoding other than UTF-8 is left to
  // XmlDocument, which converts such a document.
  std::string_view target;
  if (!ReadName(target)) return false;
  const char* close = FindClean(pos_, end_, "?>");
  if (!close) return false;
  const std::string_view body(pos_, static_cast<std::size_t>(close - pos_));
  // Setting the 0x20 bit folds ASCII capitals to small letters, so "XML" counts as a declaration
  // too. Other instructions are skipped without a look at their content.
  if (target.size() == 3 && (target[0] | ' ') == 'x' && (target[1] | ' ') == 'm' && (target[2] | ' ') == 'l') {
    const std::size_t at = body.find("encoding");
    if (at != std::string_view::npos) {
      std::size_t q = body.find_first_of("\"'", at);
      if (q == std::string_view::npos) return false;
      const std::size_t qe = body.find(body[q], q + 1);
      if (qe == std::string_view::npos) return false;
      const std::string_view enc = body.substr(q + 1, qe - q - 1);
      static constexpr std::string_view kUtf8 = "utf-8";
      if (enc.size() != kUtf8.size()) return false;
      for (std::size_t i = 0; i < enc.size(); ++i)
        if ((enc[i] | ' ') != kUtf8[i]) return false;
    }
  }
  pos_ = close + 2;
  return true;
}

XmlPullReader::Token XmlPullReader::Next() {
  if (stopped_) return stoppedAs_;
  // The second half of a self-closing element. Its name was pushed on open_ when kStart was
  // returned, so it is the last entry now.
  if (pendingEnd_) {
    pendingEnd_ = false;
    name_ = open_.back();
    open_.pop_back();
    return kEnd;
  }
  for (;;) {
    if (pos_ >= end_) {
      // The end is accepted only after a root element was seen and closed, so an empty document is
      // refused.
      if (!open_.empty() || !rootSeen_) return Fail();
      stopped_ = true;
      stoppedAs_ = kDone;
      return kDone;
    }
    if (*pos_ != '<') {
      // A run of text up to the next tag.
      const char* start = pos_;
      bool blank = true;
      bool plain = true;
      for (;;) {
        while (!Is(*pos_, kTextStop)) {
          if (blank && !Is(*pos_, kSpace)) blank = false;
          ++pos_;
        }
        if (*pos_ == 0) {
          // Only the NUL at end_ may end a run, and only a blank one. The next round of the outer
          // loop then decides between kDone and failure. A NUL inside the document fails.
          if (pos_ >= end_ && blank) break;  // white space at the end of the document
          return Fail();
        }
        if (*pos_ == '<') break;
        // A reference makes the run count as not blank even if it decodes to a space, so "&#32;"
        // is still given as a text.
        blank = false;  // '&'
        plain = false;
        ++pos_;
      }
      if (blank) continue;
      if (open_.empty()) return Fail();
      if (plain) {
        text_ = std::string_view(start, static_cast<std::size_t>(pos_ - start));
      } else if (!Decode(start, pos_, false, text_)) {
        return Fail();
      }
      return kText;
    }
    const char* lt = pos_;
    const char ch = lt[1];
    if (ch == '/') {
      pos_ = lt + 2;
      if (!ReadEndTag()) return Fail();
      return kEnd;
    }
    if (Is(ch, kNameStart)) {
      if (open_.empty() && rootSeen_) return Fail();  // a second top-level element
      tag_ = lt;
      pos_ = lt + 1;
      if (!ReadStartTag()) return Fail();
      rootSeen_ = true;
      // The push has to follow ReadStartTag, which sets name_. The next kEnd takes the name off
      // again.
      open_.push_back(name_);
      return kStart;
    }
    if (ch == '?') {
      pos_ = lt + 2;
      if (!SkipPi()) return Fail();
      continue;
    }
    if (ch == '!') {
      if (StartsWith(lt, end_, "<!--")) {
        // The search starts behind "<!--", so the dashes of the opening cannot serve as part of
        // the closing "-->".
        const char* close = FindClean(lt + 4, end_, "-->");
        if (!close) return Fail();
        pos_ = close + 3;
        continue;
      }
      if (StartsWith(lt, end_, "<![CDATA[") && !open_.empty()) {
        const char* start = lt + 9;
        const char* close = FindClean(start, end_, "]]>");
        if (!close) return Fail();
        // Unlike a plain run, a CDATA section is given as it stands, even when it is blank or
        // empty.
        text_ = std::string_view(start, static_cast<std::size_t>(close - start));
        pos_ = close + 3;
        return kText;
      }
    }
    return Fail();
  }
}

bool XmlPullReader::FindAttribute(std::string_view name, std::string_view& value) const {
  for (const Attribute& a : attributes_) {
    if (a.name == name) {
      value = a.value;
      return true;
    }
  }
  return false;
}

bool XmlPullReader::ElementText(std::string_view& text) {
  text = {};
  // The element whose kStart was just read counts as the first level, so its own kEnd brings the
  // depth to zero.
  std::size_t depth = 1;
  bool joined = false;
  std::string_view first;
  std::vector<std::string_view> parts;
  for (;;) {
    switch (Next()) {
      case kStart: ++depth; break;
      case kEnd:
        if (--depth == 0) {
          if (!joined) {
            text = first;
            return true;
          }
          std::size_t size = 0;
          for (std::string_view p : parts) size += p.size();
          char* out = Keep(size);
          char* w = out;
          for (std::string_view p : parts) {
            std::memcpy(w, p.data(), p.size());
            w += p.size();
          }
          text = std::string_view(out, size);
          return true;
        }
        break;
      case kText:
        // A single text is returned without copying, and pieces are joined only once a second one
        // appears: "<a>x<b>y</b></a>" gives "xy". The null data pointer means that no text came
        // yet, as an empty CDATA section has a non-null one.
        if (!joined && first.data() == nullptr) {
          first = text_;
        } else {
          if (!joined) parts.push_back(first);
          joined = true;
          parts.push_back(text_);
        }
        break;
      default: return false;
    }
  }
}

bool XmlPullReader::SkipElement() {
  std::size_t depth = 1;
  for (;;) {
    switch (Next()) {
      case kStart: ++depth; break;
      case kEnd:
        if (--depth == 0) return true;
        break;
      case kText: break;
      default: return false;
    }
  }
}

bool XmlFileBytes::Load(const std::string& path, std::size_t maxBytes) {
  // The old content goes first, so after a failed load View is empty.
  Clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  std::unique_ptr<char[]> data(new (std::nothrow) char[size + 1]);
  if (!data) {
    ::close(fd);
    return false;
  }
  std::size_t got = 0;
  // A read may return fewer bytes than asked for or be interrupted by a signal, so it is repeated
  // until the size from fstat is reached. If the file ends earlier, the load fails.
  while (got < size) {
    const ssize_t n = ::read(fd, data.get() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != size) return false;
  data[size] = '\0';
  data_ = std::move(data);
  size_ = size;
  return true;
}

}  // namespace ob
