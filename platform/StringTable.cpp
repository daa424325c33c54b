/*
 * Parses lines of id, tab and text into tables, and looks strings up by id in the selected one.
 * GetStringTable parses a table at its first request and keeps it for the life of the process.
 * LoadString reads the atomic selection on each call, so SelectStringTable takes effect at the
 * next lookup. Malformed lines and repeated ids are collected in the table and do not stop the
 * parse.
 */
#include "platform/StringTable.h"

#include "resources/StringSources.h"

#include <atomic>
#include <cctype>
#include <mutex>

namespace ob {

namespace {

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      char replaced = 0;
      switch (next) {
        case 'r': replaced = '\r'; break;
        case 'n': replaced = '\n'; break;
        case 't': replaced = '\t'; break;
        case '\\': replaced = '\\'; break;
        default: break;
      }
      if (replaced) {
        out += replaced;
        // Skipping the second character keeps it from being read again: two backslashes and an n
        // give one backslash and an n, not a line break.
        ++i;
        continue;
      }
    }
    // Any other backslash is part of the text (folder names such as "Windows\Main 8").
    out += c;
  }
  return out;
}

// The id column: the number, optionally followed by blanks and the id's name (for the generated
// header of names; the table itself goes by number).
bool ParseId(std::string_view column, unsigned& id) {
  const std::size_t blank = column.find(' ');
  std::string_view digits = column.substr(0, blank);
  if (blank != std::string_view::npos) {
    std::string_view name = column.substr(blank);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  // Nine digits reach at most 999999999, which fits a 32-bit unsigned, so the sum below cannot
  // overflow.
  if (digits.empty() || digits.size() > 9) return false;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  id = value;
  return true;
}

}  // namespace

StringTable StringTable::Parse(std::string_view source) {
  StringTable table;
  std::size_t pos = 0;
  // The position ends at size() + 1 after the last line, whether or not a line break closes it; a
  // closing one adds an empty line that is skipped.
  while (pos <= source.size()) {
    std::size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t tab = line.find('\t');
    unsigned id = 0;
    if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id)) {
      table.badLines_.emplace_back(line);
      continue;
    }
    // The first tab separates, so later ones belong to the text. emplace keeps the first text for
    // an id and a repeat is noted.
    if (!table.texts_.emplace(id, Unescape(line.substr(tab + 1))).second) {
      table.duplicates_.push_back(id);
    }
  }
  return table;
}

std::string StringTable::Get(unsigned id) const {
  auto it = texts_.find(id);
  // An unknown id gives the same empty string as an entry without text.
  return it == texts_.end() ? std::string() : it->second;
}

const StringTable& GetStringTable(StringTableName name) {
  // The name's value is the index into both arrays, so a further name needs both enlarged.
  static std::once_flag onceFlags[3];
  static StringTable tables[3];
  const int index = static_cast<int>(name);
  // Callers arriving during the parse wait for it; afterwards the table is read without a lock, as
  // nothing here changes it again.
  std::call_once(onceFlags[index], [&] {
    const char* source = nullptr;
    switch (name) {
      case StringTableName::Orbalune: source = strings::orbaluneSource(); break;
      case StringTableName::Tessarine: source = strings::tessarineSource(); break;
      case StringTableName::Addin: source = strings::addinSource(); break;
    }
    tables[index] = StringTable::Parse(source ? source : "");
  });
  return tables[index];
}

namespace {
std::atomic<StringTableName> g_selected{StringTableName::Orbalune};
}

void SelectStringTable(StringTableName name) { g_selected.store(name); }

std::string LoadString(unsigned id) { return GetStringTable(g_selected.load()).Get(id); }

}  // namespace ob
