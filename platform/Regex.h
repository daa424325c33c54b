#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// One match: the spans of the whole match (group 0) and of every capture group, as byte offsets
// into the subject it was found in. The views stay valid while that subject lives.
class RegexMatch {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t groupCount() const { return spans_.size(); }  // including group 0
  // Start and length of a group; npos and 0 when the group took no part in the match.
  std::size_t start(std::size_t group = 0) const;
  std::size_t length(std::size_t group = 0) const;
  std::size_t end(std::size_t group = 0) const { return start(group) + length(group); }
  bool matched(std::size_t group) const { return start(group) != npos; }
  // The text of a group; empty when it took no part.
  std::string_view group(std::size_t group = 0) const;

 private:
  friend class Regex;
  std::string_view subject_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

// A compiled Perl-compatible regular expression over UTF-8 text. A pattern that does not compile
// gives an object whose ok() is false and whose searches find nothing; a search that runs into the
// match limits (a hostile page can make a pattern backtrack without end) ends as an error instead
// of hanging.
class Regex {
 public:
  enum Option : unsigned {
    None = 0,
    Caseless = 1u << 0,
    DotAll = 1u << 1,     // '.' also matches line ends
    Multiline = 1u << 2,  // ^ and $ at every line
    Bytes = 1u << 3,      // match bytes, not UTF-8 characters
  };

  enum class Status { Match, NoMatch, Error };

  Regex() = default;
  explicit Regex(std::string_view pattern, unsigned options = None);
  Regex(const Regex& other);
  Regex& operator=(const Regex& other);
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  ~Regex();

  bool ok() const { return code_ != nullptr; }
  // Why the pattern did not compile, and where (byte offset); empty when it compiled.
  const std::string& error() const { return error_; }
  std::size_t errorOffset() const { return errorOffset_; }
  const std::string& pattern() const { return pattern_; }
  unsigned options() const { return options_; }

  // Searches from `offset` on (look-behind still sees what lies before it).
  Status Find(std::string_view subject, std::size_t offset, RegexMatch* match) const;
  std::optional<RegexMatch> Search(std::string_view subject, std::size_t offset = 0) const;
  bool Contains(std::string_view subject) const { return Search(subject).has_value(); }
  // True when the pattern matches the whole subject.
  bool FullMatch(std::string_view subject) const;
  // Every match, left to right, none overlapping. An empty match moves on by one character.
  std::vector<RegexMatch> FindAll(std::string_view subject) const;

  // The subject with every match replaced by what `replace` makes of it. Returns nullopt when a
  // search failed (match limits), so that a half-done replacement never passes for a whole one.
  std::optional<std::string> ReplaceAll(
      std::string_view subject, const std::function<std::string(const RegexMatch&)>& replace) const;
  // The same with a template: $0..$99 (or ${n}) stand for groups, $$ for a dollar sign.
  std::optional<std::string> ReplaceAll(std::string_view subject, std::string_view replacement) const;

  // Limits of one search. The defaults keep a search well under a second on any page.
  static constexpr std::uint32_t kMatchLimit = 5'000'000;
  static constexpr std::uint32_t kDepthLimit = 100'000;
  static constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;

 private:
  void Compile();
  Status Run(std::string_view subject, std::size_t offset, unsigned matchOptions, RegexMatch* match) const;
  void Release();

  std::string pattern_;
  unsigned options_ = None;
  void* code_ = nullptr;     // pcre2_code_8
  void* context_ = nullptr;  // pcre2_match_context_8
  std::string error_ = "no pattern";
  std::size_t errorOffset_ = 0;
};

}  // namespace ob
