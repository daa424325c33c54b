#pragma once

#include "model/FieldTable.h"
#include "pgt/XmlTree.h"

#include <cstring>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// A record's field table read from and written to the elements of a menu file. Files written here
// hold the fields in the table's order, so readers walk an element once and match each name against
// the row expected next; a file whose order differs (an older or hand-edited one) is still read, by
// looking the name up in the table. As with a lookup by name, the first of two equal names counts.
namespace ob {

// Row index of name, trying the expected row first.
template <class R>
int MatchRow(const FieldTable<R>& table, const char* name, int expected) {
  if (expected < table.Count() && std::strcmp(name, table.Name(expected)) == 0) return expected;
  for (int i = 0; i < table.Count(); ++i)
    if (std::strcmp(name, table.Name(i)) == 0) return i;
  return -1;
}

inline bool NameEquals(const char* tableName, std::string_view name) {
  return std::strncmp(tableName, name.data(), name.size()) == 0 && tableName[name.size()] == '\0';
}

// The same for a name that is not zero-terminated.
template <class R>
int MatchRow(const FieldTable<R>& table, std::string_view name, int expected) {
  if (expected < table.Count() && NameEquals(table.Name(expected), name)) return expected;
  for (int i = 0; i < table.Count(); ++i)
    if (NameEquals(table.Name(i), name)) return i;
  return -1;
}

// The texts of an element's attributes by row.
template <class R>
void CollectAttributes(XmlNode element, const FieldTable<R>& table, std::span<std::optional<std::string_view>> texts) {
  int expected = 0;
  for (XmlAttribute a = element.FirstAttribute(); a; a = a.Next()) {
    const int row = MatchRow(table, a.Name(), expected);
    if (row < 0) continue;
    if (!texts[row]) texts[row] = a.Value();
    expected = row + 1;
  }
}

// The texts of a section's child elements by row. Child elements that are no row of the table
// are offered to other(name, node), which tells whether it took them.
template <class R, class Other>
void CollectChildTexts(XmlNode section, const FieldTable<R>& table, std::span<std::optional<std::string_view>> texts,
                       std::deque<std::string>& scratch, Other&& other) {
  int expected = 0;
  for (XmlNode child = section.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const char* name = child.NameText();
    const int row = MatchRow(table, name, expected);
    if (row < 0) {
      other(name, child);
      continue;
    }
    expected = row + 1;
    if (texts[row]) continue;
    std::string copy;
    std::string_view text = child.TextView(copy);
    if (text.data() == copy.data()) {
      scratch.push_back(std::move(copy));
      text = scratch.back();
    }
    texts[row] = text;
  }
}

template <class R>
void CollectChildTexts(XmlNode section, const FieldTable<R>& table, std::span<std::optional<std::string_view>> texts,
                       std::deque<std::string>& scratch) {
  CollectChildTexts(section, table, texts, scratch, [](const char*, XmlNode) {});
}

// What the complete elements of one table read to during one file read, so that the many equal
// elements of a menu (items that share their styles) are read once and then copied field by field.
// Only elements that hold every row are kept: their fields do not depend on what the record held
// before. The reading context (the folders paths are found in) must stay the same meanwhile.
template <class R>
class FieldReadMemo {
 public:
  // Copies the fields an equal earlier element gave; false when there was none.
  bool Apply(const FieldTable<R>& table, FieldTexts texts, std::uint64_t hash, R& record) const {
    auto it = entries_.find(hash);
    if (it == entries_.end()) return false;
    const Entry& entry = it->second;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (!texts[i] || *texts[i] != entry.texts[i]) return false;
    for (int i = 0; i < table.Count(); ++i) table.Row(i).copy(record, *entry.record);
    return true;
  }
  void Store(FieldTexts texts, std::uint64_t hash, const R& record) {
    if (entries_.size() >= kMaxEntries || entries_.count(hash)) return;
    Entry entry;
    for (const auto& t : texts) entry.texts.emplace_back(*t);
    entry.record = std::make_unique<R>(record);
    entries_.emplace(hash, std::move(entry));
  }
  static std::uint64_t Hash(FieldTexts texts) {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& t : texts) {
      if (!t) return 0;
      for (char c : *t) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      h = (h ^ 0xFF) * 1099511628211ull;  // ends each text, so "a","bc" and "ab","c" differ
    }
    return h | 1;  // 0 marks an incomplete element
  }
 private:
  // A menu whose elements all differ gains nothing: the memo stops growing.
  static constexpr std::size_t kMaxEntries = 256;
  struct Entry {
    std::vector<std::string> texts;
    std::unique_ptr<R> record;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
};

// Reads the texts an element gave (by row) into the record; a missing text leaves its field.
template <class R>
void ReadCollectedFields(FieldTexts view, const FieldTable<R>& table, R& record, const FieldReadContext& context,
                         FieldReadMemo<R>* memo = nullptr) {
  if constexpr (std::is_copy_constructible_v<R>) {
    const std::uint64_t hash = memo ? FieldReadMemo<R>::Hash(view) : 0;
    if (hash && memo->Apply(table, view, hash, record)) return;
    table.ReadAll(record, view, context);
    if (hash) memo->Store(view, hash, record);
  } else {
    table.ReadAll(record, view, context);
  }
}

// Reads an element's attributes into the record; a missing attribute leaves its field.
template <class R>
void ReadAttributeFields(XmlNode element, const FieldTable<R>& table, R& record, const FieldReadContext& context,
                         FieldReadMemo<R>* memo = nullptr) {
  std::optional<std::string_view> texts[FieldTable<R>::kMaxRows];
  CollectAttributes(element, table, texts);
  ReadCollectedFields(FieldTexts(texts, static_cast<std::size_t>(table.Count())), table, record, context, memo);
}

// Appends every row as an attribute of a fresh element.
template <class R>
bool WriteAttributeFields(XmlNode element, const FieldTable<R>& table, const R& record) {
  if (!element) return false;
  for (const FieldRow<R>& row : table.Rows()) {
    if (!element.AppendAttribute(row.name, row.text(record))) return false;
  }
  return true;
}

// Appends every row as a text element; rows outside the record take their text from outside(name).
template <class R, class Outside>
bool WriteElementFields(XmlNode section, const FieldTable<R>& table, const R& record, std::string_view indent,
                        Outside&& outside) {
  for (const FieldRow<R>& row : table.Rows()) {
    const std::string text = (row.flags & kFieldOutside) ? outside(row.name) : row.text(record);
    if (!AppendTextElement(section, row.name, text, indent)) return false;
  }
  return true;
}

template <class R>
bool WriteElementFields(XmlNode section, const FieldTable<R>& table, const R& record, std::string_view indent) {
  return WriteElementFields(section, table, record, indent, [](const char*) { return std::string(); });
}

}  // namespace ob
