/*
 * INI text is held as a list of lines that keep their raw form, so an edit touches the lines it
 * concerns and leaves the remaining text, order and line ends alone. A file's bytes are decoded to
 * UTF-8 with their encoding noted, parsed, searched or changed, then serialized, encoded the same
 * way and written through an atomic replacement. IniFile does this for one path in steps: Load
 * replaces the document, so it comes before edits, and Save after them. The one-call readers share
 * a single parsed snapshot behind a mutex, reread when the file's stamp changes. The one-call
 * writers load afresh, and Save drops that snapshot.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {

namespace {

// The result is a view into s, so it must not outlive the text behind it. Carriage returns are not
// trimmed.
std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Folds ASCII letters only. Bytes of multi-byte UTF-8 characters pass unchanged, so "É" and "é"
// stay different names.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// Names match without regard to outer blanks or ASCII case: " Width" equals "WIDTH ". Inner blanks
// count.
bool IniNamesEqual(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Reads leading digits and ignores what follows: "12px" gives 12. Without a digit right after the
// optional sign, as in "", "abc" or "- 5", the default is returned. Large numbers wrap:
// "4294967295" gives -1.
int ParseIniInt(std::string_view text, int defaultValue) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return defaultValue;
  // 32-bit arithmetic that wraps as the platform's reader did; no undefined overflow.
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  // Negation modulo 2^32: 5 becomes 4294967291, which reads as -5 once converted to a signed
  // value.
  if (negative) value = 0u - value;
  return static_cast<int>(static_cast<std::int32_t>(value));
}

// Counts UTF-8 characters, not bytes, and cuts just before the first one too many, so a character
// is never split. With "aéb" and a limit of 2, the cut falls at byte 3 and leaves "aé".
std::string CutToChars(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}

// ---------------------------------------------------------------------------------------------
// IniDocument

IniDocument::Line IniDocument::NewLine(std::string raw) const {
  // ParseLine leaves the end empty; a line added to the document takes the document's own line end
  // to match its neighbours.
  Line line = ParseLine(std::move(raw));
  line.end = lineEnd_;
  return line;
}

// Sorts a line into header, entry or neither. The raw text is kept in each case, because Serialize
// writes raw and not name and value.
IniDocument::Line IniDocument::ParseLine(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  std::string_view t = Trim(line.raw);
  if (!t.empty() && t.front() == '[') {
    std::size_t close = t.find(']');
    line.kind = Line::Header;
    // Text after the bracket is left out of the name, and a header without a closing bracket takes
    // the rest of the line: "[Main" is named "Main".
    line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    return line;
  }
  std::size_t eq = t.find('=');
  // The first equals sign splits the line, so "a=b=c" has the value "b=c". A line with nothing
  // before the sign is not an entry.
  if (eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
    line.kind = Line::Entry;
    line.name = std::string(Trim(t.substr(0, eq)));
    line.value = std::string(Trim(t.substr(eq + 1)));
  }
  return line;
}

IniDocument IniDocument::Parse(std::string_view text, std::string_view defaultLineEnd) {
  IniDocument doc;
  doc.lineEnd_ = std::string(defaultLineEnd);
  std::size_t firstLf = text.find('\n');
  // The first line end found decides what added lines get; the caller's default holds only for
  // text without a line feed.
  if (firstLf != std::string_view::npos) doc.lineEnd_ = (firstLf > 0 && text[firstLf - 1] == '\r') ? "\r\n" : "\n";
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const bool lastLine = end == std::string_view::npos;
    // A last line without a line feed runs to the end of the text, and pos then passes the size
    // and ends the loop. Text that does end in a line feed yields no extra empty line.
    if (lastLine) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // Each line keeps the end it came with, so a file of mixed line ends is written back as it was.
    std::string_view lineEnd = lastLine ? std::string_view() : std::string_view("\n");
    if (!lastLine && !raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
      lineEnd = "\r\n";
    }
    Line line = ParseLine(std::string(raw));
    line.end = std::string(lineEnd);
    doc.lines_.push_back(std::move(line));
    pos = end + 1;
  }
  return doc;
}

// Parsing and serializing without a change in between gives back the same text, mixed line ends
// and a missing final one included.
std::string IniDocument::Serialize() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i].raw;
    // A line followed by another always ends; only the file's last line may lack an end.
    if (!lines_[i].end.empty()) out += lines_[i].end;
    else if (i + 1 < lines_.size()) out += lineEnd_;
  }
  return out;
}

// The first header of a name wins. Find, Set, RemoveKey and Keys all start here, so they don't
// look into a later section of the same name.
std::size_t IniDocument::FindHeader(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Header && IniNamesEqual(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

// One past the section's last line: the index of the next header, or the line count for the last
// section.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Header) ++i;
  return i;
}

// Null means the key is absent, which differs from a present key with an empty value. The pointer
// leads into lines_, so it must not be used after the document changes. Of duplicate keys the
// first counts.
const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
  std::size_t header = FindHeader(section);
  if (header == std::string::npos) return nullptr;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind == Line::Entry && IniNamesEqual(lines_[i].name, key)) return &lines_[i].value;
  }
  return nullptr;
}

bool IniDocument::HasSection(std::string_view section) const { return FindHeader(section) != std::string::npos; }

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  value = Trim(value);
  // Refuses names that would not parse back as given: a key starting with a bracket would become a
  // header, and one holding an equals sign would be split too early.
  if (key.empty() || key.front() == '[' || key.find('=') != std::string_view::npos) return false;
  if (section.find(']') != std::string_view::npos) return false;
  // A line break inside a name or value would turn into further lines the next time the text is
  // parsed.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;

  std::size_t header = FindHeader(section);
  if (header == std::string::npos) {
    lines_.push_back(NewLine("[" + std::string(section) + "]"));
    lines_.push_back(NewLine(std::string(key) + "=" + std::string(value)));
    return true;
  }
  std::size_t end = SectionEnd(header);
  // A new key goes after the section's last entry, or right below the header if there is none. In
  // "[A]", "x=1", "", "[B]" it lands at index 2, so the blank line still separates the sections.
  std::size_t lastEntry = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind != Line::Entry) continue;
    lastEntry = i;
    // Changes the first match, the one Find returns; later duplicates stay as they are.
    if (IniNamesEqual(lines_[i].name, key)) {
      // The key keeps the spelling the file already gives it.
      Line replaced = ParseLine(lines_[i].name + "=" + std::string(value));
      // Keeping the old end means a final line without a line break still has none after the
      // change.
      replaced.end = std::move(lines_[i].end);
      lines_[i] = std::move(replaced);
      return true;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1),
                NewLine(std::string(key) + "=" + std::string(value)));
  return true;
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  std::size_t header = FindHeader(section);
  if (header == std::string::npos) return false;
  // Every line of the key goes: removing only the first would bring an older duplicate back to life.
  bool removed = false;
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end;) {
    if (lines_[i].kind == Line::Entry && IniNamesEqual(lines_[i].name, key)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      // Erasing moves the next line into position i, so the end shrinks and i stays put to examine
      // that line.
      --end;
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

// Removes the header and all lines up to the next one, comments and blank lines included, for each
// section of that name. The search starts over after an erase because the indices have shifted.
bool IniDocument::RemoveSection(std::string_view section) {
  bool removed = false;
  for (std::size_t header = FindHeader(section); header != std::string::npos; header = FindHeader(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    removed = true;
  }
  return removed;
}

// Names come in file order, repeated ones once, in the spelling of their first header.
std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Line::Header) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || IniNamesEqual(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

// An absent section and one without entries both give an empty list.
std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::size_t header = FindHeader(section);
  if (header == std::string::npos) return keys;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (lines_[i].kind != Line::Entry) continue;
    bool seen = false;
    for (const std::string& k : keys) seen = seen || IniNamesEqual(k, lines_[i].name);
    if (!seen) keys.push_back(lines_[i].name);
  }
  return keys;
}

// ---------------------------------------------------------------------------------------------
// Files

namespace {

// Reads a regular file of at most `limit` bytes. Opening does not wait (a pipe with no writer
// would block an ordinary open for ever); what is opened is then checked to be a regular file.
// 0 on success, else an errno value (ENOENT for a missing file, EFBIG for one too large).
int ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int error = 0;
  // Checking the open descriptor rather than the path ensures that the file examined is the one
  // read.
  if (::fstat(fd, &st) != 0) error = errno;
  else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (static_cast<unsigned long long>(st.st_size) > limit) error = EFBIG;
  if (!error) {
    bytes.clear();
    // The size is just a hint for the buffer; the loop reads to the actual end, since the file may
    // change meanwhile.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Saved before the close below, which could overwrite errno.
        error = errno;
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is held to the same limit.
      if (bytes.size() + static_cast<std::size_t>(n) > limit) {
        error = EFBIG;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return error;
}

}  // namespace

// A missing file is not an error here and comes back with default fields. Other failures mark it
// as existing but unreadable, which makes Save refuse, so content that could not be read is not
// replaced by an empty document.
IniFileText ReadIniFileText(const std::string& path) {
  IniFileText file;
  std::string bytes;
  const int error = ReadRegularFile(path, kIniFileMaxBytes, bytes);
  // ENOTDIR means that part of the path is not a directory, so the file cannot exist there either.
  if (error == ENOENT || error == ENOTDIR) return file;
  file.exists = true;
  if (error) {
    file.readable = false;
    return file;
  }
  DetectedEncoding detected{TextEncoding::Ansi, 0};
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    detected = {TextEncoding::Utf16LE, 2};
  } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
             static_cast<unsigned char>(bytes[1]) == 0xFF) {
    detected = {TextEncoding::Utf16BE, 2};
  }
  if (detected.encoding != TextEncoding::Ansi) {
    file.utf16 = true;
    file.bigEndian = detected.encoding == TextEncoding::Utf16BE;
    file.bom = true;
    file.text = DecodeText(bytes, detected);
    return file;
  }
  std::string_view body = bytes;
  // The mark is taken off the text so that it does not become part of the first line's name; the
  // bom flag lets EncodeIniFileText put it back.
  if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") {
    file.bom = true;
    body.remove_prefix(3);
  }
  // Never a UTF-16 guess without a byte-order mark: Windows-1252 keeps every byte of whatever
  // the file holds, so nothing is lost when it is written back.
  file.text = LegacyToUtf8(body);
  return file;
}

std::string EncodeIniFileText(const IniFileText& file, std::string_view text) {
  if (file.utf16) return EncodeText(text, file.bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE, true);
  return file.bom ? "\xEF\xBB\xBF" + std::string(text) : std::string(text);
}

// A missing file is a valid result: true, with present left false. False is kept for other
// failures of stat.
bool StampIniFile(const std::string& path, IniFileStamp& stamp) {
  stamp = IniFileStamp();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  stamp.present = true;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.size = st.st_size;
  stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  // The change time also moves when a program sets the modification time back after writing.
  stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return true;
}

bool IniFileSnapshot::Refresh(const std::string& path) {
  // The stamp is taken before the file is read. If the file changes in between, the stored stamp
  // is already out of date and the next call reads again; taken afterwards, it could vouch for old
  // text.
  IniFileStamp now;
  if (!StampIniFile(path, now)) {
    *this = IniFileSnapshot();
    return false;
  }
  // An unreadable file is remembered too, and is not tried again until its stamp differs.
  if (loaded && now == stamp) return file.readable;
  file = ReadIniFileText(path);
  doc = IniDocument::Parse(file.text);
  stamp = now;
  loaded = true;
  return file.readable;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFile file;
  // Each step runs only if the one before succeeded, so an incomplete write is never committed.
  return file.Open(path, error) && file.Write(bytes) && file.Commit(error);
}

// ---------------------------------------------------------------------------------------------
// IniFile

bool IniFile::Load() {
  // Edits not yet saved are lost, as the document is replaced. The CRLF default applies to new
  // files and to text without a line feed.
  file_ = ReadIniFileText(path_);
  doc_ = IniDocument::Parse(file_.text, "\r\n");
  return file_.readable;
}

namespace {

// The file the private-profile reads read last, kept parsed. Never destroyed: settings may still be
// read while the process's static objects go.
struct LastIniRead {
  // Guards path and snapshot together, as the snapshot is meaningful only for that path.
  std::mutex mutex;
  std::string path;
  IniFileSnapshot snapshot;
};
LastIniRead& LastRead() {
  static auto* last = new LastIniRead;
  return *last;
}

// The callback runs under the lock, so it must return copies and not pointers into the document,
// and must not call another of these readers: the mutex is not recursive. Refresh's result is not
// needed, because a failed read leaves an empty document and callers get their defaults.
template <typename Read>
auto ReadIni(const std::string& path, Read read) {
  LastIniRead& last = LastRead();
  std::lock_guard lock(last.mutex);
  // One file is remembered at a time, so reading two in turn parses each again.
  if (last.path != path) {
    last.path = path;
    last.snapshot = IniFileSnapshot();
  }
  last.snapshot.Refresh(path);
  return read(last.snapshot.doc);
}

// A file written here is read afresh next time, even where its stamp would not tell (a save that
// reuses the inode of the file replaced two saves ago, within one tick of the clock).
void ForgetIniRead(const std::string& path) {
  LastIniRead& last = LastRead();
  std::lock_guard lock(last.mutex);
  if (last.path == path) last.snapshot = IniFileSnapshot();
}

}  // namespace

bool IniFile::Save() {
  if (!file_.readable) return false;
  // The result is checked after the snapshot is dropped, so a failed write also leads to a fresh
  // read.
  const bool written = WriteFileAtomically(path_, EncodeIniFileText(file_, doc_.Serialize()));
  ForgetIniRead(path_);
  if (!written) return false;
  file_.exists = true;
  return true;
}

// The limit applies to the default as well. A key with an empty value returns the empty text, not
// the default.
std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                               std::size_t maxChars) const {
  const std::string* value = doc_.Find(section, key);
  return CutToChars(value ? std::string_view(*value) : defaultValue, maxChars);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::string* value = doc_.Find(section, key);
  return value ? ParseIniInt(*value, defaultValue) : defaultValue;
}

bool IniFile::SetInt(std::string_view section, std::string_view key, int value) {
  return doc_.Set(section, key, std::to_string(value));
}

namespace {

// Nothing is written if loading fails or the change is refused. A missing file loads as an empty
// document, so the save creates it.
template <typename Change>
bool ChangeIni(const std::string& path, Change change) {
  IniFile ini(path);
  if (!ini.Load()) return false;
  if (!change(ini)) return false;
  return ini.Save();
}

}  // namespace

std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue, std::size_t maxChars) {
  return ReadIni(file, [&](const IniDocument& doc) {
    const std::string* value = doc.Find(section, key);
    return CutToChars(value ? std::string_view(*value) : defaultValue, maxChars);
  });
}

int GetIniInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue) {
  return ReadIni(file, [&](const IniDocument& doc) {
    const std::string* value = doc.Find(section, key);
    return value ? ParseIniInt(*value, defaultValue) : defaultValue;
  });
}

bool WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value) {
  return ChangeIni(file, [&](IniFile& ini) { return ini.SetString(section, key, value); });
}

bool WriteIniInt(const std::string& file, std::string_view section, std::string_view key, int value) {
  return ChangeIni(file, [&](IniFile& ini) { return ini.SetInt(section, key, value); });
}

// A key that is already absent counts as success, and the file is then not rewritten.
bool DeleteIniKey(const std::string& file, std::string_view section, std::string_view key) {
  IniFile ini(file);
  if (!ini.Load()) return false;
  if (!ini.RemoveKey(section, key)) return true;
  return ini.Save();
}

bool DeleteIniSection(const std::string& file, std::string_view section) {
  // An empty name would otherwise match a "[]" header and remove its lines.
  if (Trim(section).empty()) return false;
  IniFile ini(file);
  if (!ini.Load()) return false;
  if (!ini.RemoveSection(section)) return true;
  return ini.Save();
}

// An unreadable file gives an empty list, just as a missing one does.
std::vector<std::string> GetIniSections(const std::string& file) {
  return ReadIni(file, [](const IniDocument& doc) { return doc.Sections(); });
}

std::vector<std::string> GetIniKeys(const std::string& file, std::string_view section) {
  return ReadIni(file, [&](const IniDocument& doc) { return doc.Keys(section); });
}

}  // namespace ob
