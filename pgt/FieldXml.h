#pragma once

#include "model/FieldTable.h"
#include "pgt/XmlTree.h"

#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// Reads an element's attributes into the record; a missing attribute leaves its field.
template <class R>
void ReadAttributeFields(XmlNode element, const FieldTable<R>& table, R& record, const FieldReadContext& context) {
  std::optional<std::string_view> texts[FieldTable<R>::kMaxRows];
  CollectAttributes(element, table, texts);
  table.ReadAll(record, FieldTexts(texts, static_cast<std::size_t>(table.Count())), context);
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
