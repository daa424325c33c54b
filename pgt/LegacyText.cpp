/*
 * Turns the bytes of a text-layout menu into two key=value maps. The file is loaded whole,
 * converted to UTF-8 and walked once from front to back by a single LineReader shared by the
 * marker search and the part reader, so the description part has to come before the parameter
 * part. The caller's parts are assigned only after the requested parts and the ProgID have passed;
 * any other status leaves them as they were.
 */
#include "pgt/LegacyText.h"

#include "model/ValueText.h"
#include "platform/Encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ob {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Hands out the lines of a text: each ends at LF, a CR before the LF is dropped.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  // False at the end of the text; tooLong is set when a line exceeds the limit.
  bool Next(std::string_view& line) {
    if (done_) return false;
    std::size_t lf = rest_.find('\n');
    if (lf == std::string_view::npos) {
      line = rest_;
      done_ = true;
      if (line.empty()) return false;  // a final line end gives no further line
    } else {
      line = rest_.substr(0, lf);
      rest_.remove_prefix(lf + 1);
      // With "a\nb\n" the reader gives "a" and "b" and is then done, because nothing is left after
      // the last LF.
      if (rest_.empty()) done_ = true;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The limit counts neither LF nor the dropped CR. Callers see the same false as at the end of
    // the text, so tooLong has to be asked to tell the two apart.
    if (line.size() > kLegacyMaxLineBytes) {
      tooLong = true;
      return false;
    }
    return true;
  }
  bool tooLong = false;

 private:
  std::string_view rest_;
  bool done_ = false;
};

// Skips lines up to the marker; false when the text ends first.
bool SkipTo(LineReader& reader, std::string_view marker) {
  std::string_view line;
  while (reader.Next(line)) {
    if (EqualsNoCase(line, marker)) return true;
  }
  return false;
}

// Reads key=value lines up to the marker; false when the text ends first.
bool ReadPart(LineReader& reader, std::string_view endMarker, LegacyMap& map) {
  std::string_view line;
  while (reader.Next(line)) {
    // The marker test comes first because a marker holds equals signs itself: as a key=value line
    // it would be stored under an empty key.
    if (EqualsNoCase(line, endMarker)) return true;
    AddKeyValueLine(line, map);
  }
  return false;
}

}  // namespace

bool SplitKeyValue(std::string_view line, std::string& key, std::string& value) {
  std::size_t eq = line.find('=');
  if (line.empty() || eq == std::string_view::npos) {
    key.clear();
    value.assign(line);
    return false;
  }
  // Only the first equals sign splits: "Name = a=b" gives the key "Name" and the value "a=b".
  key.assign(Trim(line.substr(0, eq)));
  value.assign(Trim(line.substr(eq + 1)));
  return true;
}

void AddKeyValueLine(std::string_view line, LegacyMap& map) {
  std::string key, value;
  if (SplitKeyValue(line, key, value)) map[key] = std::move(value);
}

std::vector<std::string> SplitFields(std::string_view text, std::size_t count, char separator) {
  std::vector<std::string> fields;
  fields.reserve(count);
  while (!text.empty() && fields.size() < count) {
    std::size_t pos = text.find(separator);
    if (pos == std::string_view::npos) {
      fields.emplace_back(text);
      break;
    }
    fields.emplace_back(text.substr(0, pos));
    text.remove_prefix(pos + 1);
  }
  // "a;;b" with count 4 gives "a", "", "b" and, from this resize, a fourth empty piece.
  fields.resize(count);
  return fields;
}

int ClampNumber(std::string_view text, int min, int max) {
  // Compared as long long before narrowing, so a number beyond int is limited to max instead of
  // wrapping.
  long long n = ReadDecimal(text);
  if (n < min) return min;
  if (n > max) return max;
  return static_cast<int>(n);
}

LegacyStatus ParseLegacyText(std::string_view bytes, LegacyParts& out, bool descriptionOnly) {
  if (bytes.size() > kLegacyMaxFileBytes) return LegacyStatus::TooLarge;
  // The reader keeps views into this string, so it must outlive the reader.
  const std::string text = LegacyToUtf8(bytes);
  LineReader reader(text);
  LegacyParts parts;
  auto fail = [&](LegacyStatus s) { return reader.tooLong ? LegacyStatus::TooLarge : s; };
  if (!SkipTo(reader, kDescriptionBegin)) return fail(LegacyStatus::NoDescription);
  if (!ReadPart(reader, kDescriptionEnd, parts.description)) return fail(LegacyStatus::NoDescription);
  if (!descriptionOnly) {
    if (!SkipTo(reader, kParameterBegin)) return fail(LegacyStatus::NoParameters);
    if (!ReadPart(reader, kParameterEnd, parts.parameters)) return fail(LegacyStatus::NoParameters);
  }
  auto id = parts.description.find("ProgID");
  if (id == parts.description.end() || id->second != kMenuProgId) return LegacyStatus::WrongProgId;
  out = std::move(parts);
  return LegacyStatus::Ok;
}

LegacyStatus ReadLegacyFile(const std::string& path, LegacyParts& out, bool descriptionOnly) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LegacyStatus::FileError;
  struct stat st {};
  // Only a regular file has a size that can be relied on for the buffer allocated below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return LegacyStatus::FileError;
  }
  if (static_cast<unsigned long long>(st.st_size) > kLegacyMaxFileBytes) {
    ::close(fd);
    return LegacyStatus::TooLarge;
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // Zero here means the file became shorter after fstat; the size comparison below then gives
    // FileError.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) return LegacyStatus::FileError;
  return ParseLegacyText(bytes, out, descriptionOnly);
}

}  // namespace ob
