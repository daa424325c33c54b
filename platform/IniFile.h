#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ob {

// Longest value text a private-profile read gives by default (a 260-byte buffer).
inline constexpr std::size_t kIniValueMax = 259;

// The text of an .ini file as lines, so that a change rewrites only the lines it touches and keeps
// everything else (order, blank lines, lines that are not entries) as it was.
//
// Section and key names compare without regard to ASCII case and with blanks at both ends ignored.
// When a section or a key appears more than once, the first one counts; a later duplicate section
// is never looked at. Entries above the first section header belong to no section.
class IniDocument {
 public:
  // `text` is UTF-8; CR LF and LF line ends are both accepted. Every line keeps its own end when
  // written back; lines added later take the first one found (LF for an empty text unless
  // `defaultLineEnd` says otherwise).
  static IniDocument Parse(std::string_view text, std::string_view defaultLineEnd = "\n");
  std::string Serialize() const;

  // The value (blanks at both ends removed), or null when the section or key is missing.
  const std::string* Find(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;

  // Writes the value into the first such section and key, adding the section at the end and the key
  // after the section's last entry when missing. Refuses (false, nothing changed) a section or key
  // that would not read back: an empty key, a key with '=' or starting with '[', a section with ']',
  // and any line break in section, key or value.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key (every line of it in the first such section). True when one was there.
  bool RemoveKey(std::string_view section, std::string_view key);
  // Removes every section of that name with its lines. True when one was there.
  bool RemoveSection(std::string_view section);

  // Section names (first spelling), each once, in file order.
  std::vector<std::string> Sections() const;
  // Keys of the first such section, each once, in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  const std::string& lineEnd() const { return lineEnd_; }

 private:
  struct Line {
    enum Kind { Other, Header, Entry } kind = Other;
    std::string raw;
    std::string name;   // section name of a header, key of an entry
    std::string value;  // value of an entry
    std::string end;    // the line end it was read with (empty for a last line without one)
  };
  static Line ParseLine(std::string raw);
  // A line added by an edit: it ends with the file's line end.
  Line NewLine(std::string raw) const;
  // Index of the first header of that section, or npos.
  std::size_t FindHeader(std::string_view section) const;
  // One past the last line of the section that starts at `header`.
  std::size_t SectionEnd(std::size_t header) const;

  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";
};

// True when the names are equal without regard to ASCII case and outer blanks.
bool IniNamesEqual(std::string_view a, std::string_view b);

// Integer reading of private-profile values: blanks, an optional sign and decimal digits (stopping at
// the first other character). A text without digits gives `defaultValue`.
int ParseIniInt(std::string_view text, int defaultValue);

// Cuts a UTF-8 text to at most `maxChars` characters without splitting a character.
std::string CutToChars(std::string_view text, std::size_t maxChars);

// Largest .ini file read. Such files hold a few hundred entries of at most a few thousand
// characters (a server list of long captions comes near 2 MB); a larger one is not a settings file
// (or has been damaged), and reading and parsing it for every start or item would stall the
// designer. It counts as unreadable, so it is never replaced either.
inline constexpr std::size_t kIniFileMaxBytes = std::size_t(8) << 20;

// The bytes of a text file as UTF-8 text, with what it takes to write it back the same way.
struct IniFileText {
  std::string text;
  bool exists = false;   // false when there was no file (an empty text then)
  bool readable = true;  // false when a file is there but could not be read
  bool utf16 = false, bigEndian = false, bom = false;
};
// Reads the file: UTF-16 with a byte-order mark, else UTF-8 when valid, else Windows-1252. Only a
// regular file up to kIniFileMaxBytes is read; anything else there (a folder, a pipe, a device) is
// unreadable, and opening it never waits.
IniFileText ReadIniFileText(const std::string& path);

// What tells one version of a file from another without reading it: a file replaced (as every save
// here replaces it, by renaming) or changed in place gets another stamp.
struct IniFileStamp {
  bool present = false;
  unsigned long long dev = 0, ino = 0;
  long long size = 0, mtimeNs = 0, ctimeNs = 0;  // ctime also moves on a change of permissions
  bool operator==(const IniFileStamp&) const = default;
};
// False when the path cannot be looked at (a link loop, no search permission); a missing file gives
// a stamp that is not present.
bool StampIniFile(const std::string& path, IniFileStamp& stamp);

// A file's text and its parsed lines, read again only when the file changed.
struct IniFileSnapshot {
  bool loaded = false;
  IniFileStamp stamp;
  IniFileText file;
  IniDocument doc = IniDocument::Parse({});
  // Brings the snapshot up to date with the file; false when it cannot be read (the snapshot is then
  // empty and read again next time).
  bool Refresh(const std::string& path);
};
// The text in the encoding it was read in (UTF-8 for a Windows-1252 file, which loses nothing).
std::string EncodeIniFileText(const IniFileText& file, std::string_view text);

// Writes the bytes through an AtomicFile (platform/AtomicFile.h): the old file stays whole until the
// new one is complete, a read-only file is refused, an existing file keeps its permissions. False
// (with `error` set when given) on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// One private-profile file loaded for several reads and writes, then saved as a whole.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // Reads the file; a missing file is an empty one. False when a file is there but unreadable
  // (Save then refuses, so that file is never replaced by the few values written meanwhile).
  bool Load();
  // Saves atomically (CR LF line ends for a new file, as such files have always had).
  bool Save();

  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue = {},
                        std::size_t maxChars = kIniValueMax) const;
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
  bool SetString(std::string_view section, std::string_view key, std::string_view value) {
    return doc_.Set(section, key, value);
  }
  bool SetInt(std::string_view section, std::string_view key, int value);
  bool RemoveKey(std::string_view section, std::string_view key) { return doc_.RemoveKey(section, key); }
  bool RemoveSection(std::string_view section) { return doc_.RemoveSection(section); }
  std::vector<std::string> Sections() const { return doc_.Sections(); }
  std::vector<std::string> Keys(std::string_view section) const { return doc_.Keys(section); }

  const std::string& path() const { return path_; }
  IniDocument& document() { return doc_; }

 private:
  std::string path_;
  IniFileText file_;
  IniDocument doc_ = IniDocument::Parse({}, "\r\n");
};

// The private-profile calls. Reads keep the file last read parsed, so a record reading its values
// one key after another reads and parses the file once; each read still sees every change made
// since. Writes are one file operation each.
// The value of the key, cut to `maxChars` characters; `defaultValue` when the file, section or key
// is missing.
std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}, std::size_t maxChars = kIniValueMax);
// The value read as ParseIniInt does; `defaultValue` when missing or without digits.
int GetIniInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue);
// Writes the key, creating the file (not its folder) when needed. False when the file cannot be
// read or written or the names are refused (IniDocument::Set).
bool WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value);
bool WriteIniInt(const std::string& file, std::string_view section, std::string_view key, int value);
// Removes the key or the whole section. True when the file is as asked afterwards (also when the key
// was not there); an empty section name is refused.
bool DeleteIniKey(const std::string& file, std::string_view section, std::string_view key);
bool DeleteIniSection(const std::string& file, std::string_view section);
std::vector<std::string> GetIniSections(const std::string& file);
std::vector<std::string> GetIniKeys(const std::string& file, std::string_view section);

}  // namespace ob
