// Compiles patterns with PCRE2 and finds, collects and replaces their matches. Compile sets both
// handles or neither, which is why ok() can test code_ alone. Every search ends in Run, which
// turns PCRE2's result codes into a Status and copies the offsets into a RegexMatch; FindAll and
// ReplaceAll repeat it and step past empty matches. The width must be defined before pcre2.h is
// included, since it selects the 8-bit functions behind the generic names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/Regex.h"

#include <pcre2.h>

namespace ob {

namespace {

// The header keeps the handles as void pointers so that its users need not include pcre2.h.
pcre2_code* Code(void* p) { return static_cast<pcre2_code*>(p); }
pcre2_match_context* Context(void* p) { return static_cast<pcre2_match_context*>(p); }

// Owns the result block of one search, sized for the pattern's groups. The pointer is null when
// the allocation failed, so it has to be checked before use.
struct MatchData {
  explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* data;
};

// Length of the UTF-8 character at `pos` (1 for a byte that starts none), so that stepping over an
// empty match never lands inside a character.
std::size_t CharLength(std::string_view s, std::size_t pos, bool utf) {
  // At the end of the subject the step of 1 moves the callers' position past size(), which ends
  // their loops.
  if (!utf || pos >= s.size()) return 1;
  const auto lead = static_cast<unsigned char>(s[pos]);
  // A lead byte of 0xE2 gives 3; a stray continuation byte such as 0x82 falls through to 1. A
  // character cut short or with a wrong following byte also counts as 1 below.
  std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (pos + len > s.size()) return 1;
  for (std::size_t i = 1; i < len; ++i) {
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

}  // namespace

std::size_t RegexMatch::start(std::size_t group) const {
  return group < spans_.size() ? spans_[group].first : npos;
}

std::size_t RegexMatch::length(std::size_t group) const {
  return group < spans_.size() && spans_[group].first != npos ? spans_[group].second : 0;
}

std::string_view RegexMatch::group(std::size_t group) const {
  // Without this check an unmatched group would pass npos to substr, which throws.
  if (!matched(group)) return {};
  return subject_.substr(spans_[group].first, spans_[group].second);
}

Regex::Regex(std::string_view pattern, unsigned options) : pattern_(pattern), options_(options) {
  Compile();
}

// The pattern is compiled afresh, so each object owns its own handles. A source that failed hands
// over its error instead of failing a second time.
Regex::Regex(const Regex& other) : pattern_(other.pattern_), options_(other.options_) {
  if (other.ok()) {
    Compile();
  } else {
    error_ = other.error_;
    errorOffset_ = other.errorOffset_;
  }
}

Regex& Regex::operator=(const Regex& other) {
  if (this != &other) {
    // The copy is complete before this object changes, so an exception while copying leaves it as
    // it was.
    Regex copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Regex::Regex(Regex&& other) noexcept
    : pattern_(std::move(other.pattern_)),
      options_(other.options_),
      code_(other.code_),
      context_(other.context_),
      error_(std::move(other.error_)),
      errorOffset_(other.errorOffset_) {
  // The handles now belong to this object; left in place, they would be freed twice. The source's
  // ok() is false from here on.
  other.code_ = nullptr;
  other.context_ = nullptr;
}

Regex& Regex::operator=(Regex&& other) noexcept {
  if (this != &other) {
    Release();
    pattern_ = std::move(other.pattern_);
    options_ = other.options_;
    code_ = other.code_;
    context_ = other.context_;
    error_ = std::move(other.error_);
    errorOffset_ = other.errorOffset_;
    other.code_ = nullptr;
    other.context_ = nullptr;
  }
  return *this;
}

Regex::~Regex() { Release(); }

void Regex::Release() {
  // PCRE2 accepts null in both calls, so an object that did not compile needs no special case.
  pcre2_code_free(Code(code_));
  pcre2_match_context_free(Context(context_));
  code_ = nullptr;
  context_ = nullptr;
}

// Expects both handles to be null, as they are in the constructors that call it; it frees no
// earlier ones.
void Regex::Compile() {
  uint32_t flags = 0;
  if (options_ & Caseless) flags |= PCRE2_CASELESS;
  if (options_ & DotAll) flags |= PCRE2_DOTALL;
  if (options_ & Multiline) flags |= PCRE2_MULTILINE;
  // Pages are not always valid UTF-8: bad bytes are simply never matched by a character.
  if (!(options_ & Bytes)) flags |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  int errorCode = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags,
                                   &errorCode, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    error_ = reinterpret_cast<const char*>(buffer);
    errorOffset_ = offset;
    return;
  }
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  if (!context) {
    pcre2_code_free(code);
    error_ = "out of memory";
    return;
  }
  // The limits hold for each search separately. Exceeding one makes pcre2_match return a negative
  // code, which Run reports as Error.
  pcre2_set_match_limit(context, kMatchLimit);
  pcre2_set_depth_limit(context, kDepthLimit);
  pcre2_set_heap_limit(context, kHeapLimitKiB);
  code_ = code;
  context_ = context;
  error_.clear();
  errorOffset_ = 0;
}

Regex::Status Regex::Find(std::string_view subject, std::size_t offset, RegexMatch* match) const {
  return Run(subject, offset, 0, match);
}

Regex::Status Regex::Run(std::string_view subject, std::size_t offset, unsigned matchOptions,
                         RegexMatch* match) const {
  // An offset equal to the size is allowed, because a pattern can still match the empty text at
  // the end.
  if (!ok() || offset > subject.size()) return Status::Error;
  MatchData md(Code(code_));
  if (!md.data) return Status::Error;
  const int rc = pcre2_match(Code(code_), reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), offset,
                             matchOptions, md.data, Context(context_));
  if (rc == PCRE2_ERROR_NOMATCH) return Status::NoMatch;
  if (rc <= 0) return Status::Error;
  if (match) {
    const uint32_t pairs = pcre2_get_ovector_count(md.data);
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
    uint32_t groups = 0;
    pcre2_pattern_info(Code(code_), PCRE2_INFO_CAPTURECOUNT, &groups);
    match->subject_ = subject;
    match->spans_.clear();
    // The loop follows the pattern's group count, not rc, which stops at the last group that took
    // part. For (a)|(b) on "a", rc is 2 but three spans are stored, the last one unset.
    for (uint32_t i = 0; i <= groups && i < pairs; ++i) {
      if (ov[2 * i] == PCRE2_UNSET) {
        match->spans_.emplace_back(RegexMatch::npos, 0);
      } else {
        // PCRE2 gives start and end, while spans_ holds start and length: 3 and 7 become 3 and 4.
        match->spans_.emplace_back(ov[2 * i], ov[2 * i + 1] - ov[2 * i]);
      }
    }
  }
  return Status::Match;
}

std::optional<RegexMatch> Regex::Search(std::string_view subject, std::size_t offset) const {
  RegexMatch m;
  // No match and a failed search both give nullopt; Find tells them apart.
  if (Find(subject, offset, &m) != Status::Match) return std::nullopt;
  return m;
}

bool Regex::FullMatch(std::string_view subject) const {
  // The end anchor has to be part of the search. For a|ab on "ab", a plain search settles for "a";
  // anchored, PCRE2 backtracks and takes "ab".
  return Run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, nullptr) == Status::Match;
}

std::vector<RegexMatch> Regex::FindAll(std::string_view subject) const {
  std::vector<RegexMatch> all;
  std::size_t pos = 0;
  RegexMatch m;
  // An error ends the loop just as no match does, and the matches found so far are returned.
  while (pos <= subject.size() && Find(subject, pos, &m) == Status::Match) {
    all.push_back(m);
    // An empty match must move on, or the next search would find it again. For x* on "ax" the
    // positions go 0, 1, 2, 3 and give an empty match, "x" and another empty match.
    pos = m.length() == 0 ? m.end() + CharLength(subject, m.end(), !(options_ & Bytes)) : m.end();
  }
  return all;
}

std::optional<std::string> Regex::ReplaceAll(
    std::string_view subject, const std::function<std::string(const RegexMatch&)>& replace) const {
  if (!ok()) return std::nullopt;
  std::string out;
  // Everything in the subject before this position is already in the output, replaced or copied.
  std::size_t copied = 0;
  std::size_t pos = 0;
  RegexMatch m;
  while (pos <= subject.size()) {
    const Status st = Find(subject, pos, &m);
    if (st == Status::Error) return std::nullopt;
    if (st == Status::NoMatch) break;
    out.append(subject.substr(copied, m.start() - copied));
    out += replace(m);
    copied = m.end();
    if (m.length() == 0) {
      const std::size_t step = CharLength(subject, m.end(), !(options_ & Bytes));
      // The character stepped over is copied here because the next search starts behind it.
      // Replacing x* by - in "b" gives -b-.
      out.append(subject.substr(m.end(), step));
      copied = m.end() + step;
    }
    pos = copied;
  }
  // After an empty match at the end, copied is size() + 1, where substr would throw.
  if (copied < subject.size()) out.append(subject.substr(copied));
  return out;
}

std::optional<std::string> Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
  return ReplaceAll(subject, [&](const RegexMatch& m) {
    std::string r;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
      const char c = replacement[i];
      // A dollar sign that ends the template stands for itself.
      if (c != '$' || i + 1 >= replacement.size()) {
        r.push_back(c);
        continue;
      }
      const char n = replacement[i + 1];
      if (n == '$') {
        r.push_back('$');
        ++i;
      } else if (n >= '0' && n <= '9') {
        std::size_t g = n - '0';
        ++i;
        // A second digit is taken only when that group exists. With groupCount() 5, $12 means
        // group 1 followed by the text 2; with 13 it means group 12.
        if (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9' &&
            g * 10 + (replacement[i + 1] - '0') < m.groupCount()) {
          g = g * 10 + (replacement[++i] - '0');
        }
        r += m.group(g);
      } else if (n == '{') {
        const std::size_t close = replacement.find('}', i + 2);
        const std::string_view digits =
            close == std::string_view::npos ? std::string_view{} : replacement.substr(i + 2, close - i - 2);
        // The braces must hold one or two digits; otherwise the dollar sign is kept and the rest
        // follows as plain text. ${1}0 is how to put a digit right after a group.
        if (!digits.empty() && digits.size() <= 2 && digits.find_first_not_of("0123456789") == digits.npos) {
          r += m.group(std::stoul(std::string(digits)));
          i = close;
        } else {
          r.push_back(c);
        }
      } else {
        r.push_back(c);
      }
    }
    return r;
  });
}

}  // namespace ob
