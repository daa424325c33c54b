#pragma once

#include "model/ColorValue.h"
#include "model/PathValue.h"
#include "model/PropertyValue.h"
#include "model/ValueText.h"
#include "model/XmlAttributes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One description per settings record: a table of its fields, each with the name it has in a menu
// file, its place in the file's order, the kind of value it holds and the operations on it. Menu
// file readers and writers, copy and compare of records and the settings pages all work from the
// tables, so a field is spelled out once. A page that edits many records at once goes through the
// generic access (count, name, text, set, equal, reset) to show a mixed state, write one field to
// every selected record and name its undo step.
namespace ob {

// What a field holds, for the pages that edit it.
enum class FieldKind : std::uint8_t {
  Number,       // a ranged number
  Switch,       // on or off
  Flags,        // bits of a number
  Keyword,      // an index into a keyword list
  Color,
  BorderColor,  // one to four colours
  Path,         // a file
  Library,      // the library picture a decoration is tinted from
  Link,         // a web address or folder
  Text,
  FontSize,
  FontUnit,
  FontStyle,    // bold, italic and the decoration lines as one number
  Word,         // option bits passed on unchanged
  State,        // kept by the tree, not by the record (the file stores it beside the fields)
};

// Row options.
enum FieldFlag : std::uint16_t {
  kFieldRaw = 0x01,         // number stored as read, outside its range
  kFieldEncoded = 0x02,     // plain text in the attribute form (EncodeValueText)
  kFieldEscaped = 0x04,     // plain text in the older escape (EscapeText)
  kFieldExactlyOne = 0x08,  // a switch written 0/1 that reads on only from exactly 1
  kFieldImages = 0x10,      // a path found again below the menu's image folder
  kFieldScripts = 0x20,     // a path found again below the menu's script folder
  kFieldOutside = 0x40,     // no field of the record (the document reads and writes it)
  kFieldPartner = 0x80,     // read together with the row before it
};

// Folders against which paths read from a file are found again.
struct FieldReadContext {
  std::string_view documentFolder;
  std::string_view imageFolder;
  std::string_view scriptFolder;

  std::string_view BaseFor(unsigned flags) const {
    if (flags & kFieldImages) return imageFolder;
    if (flags & kFieldScripts) return scriptFolder;
    return documentFolder;
  }
};

// The texts one element of a file holds for the rows of a table, by row; empty where it has none.
using FieldTexts = std::span<const std::optional<std::string_view>>;

template <class R>
struct FieldRow {
  const char* name;
  FieldKind kind;
  std::uint16_t flags;
  std::string (*text)(const R&);
  // Takes the row's text (and, for a pair, its partner's) from texts; leaves the field when the
  // file has none.
  void (*read)(R&, FieldTexts texts, int row, const FieldReadContext& context);
  void (*copy)(R&, const R&);
  bool (*equal)(const R&, const R&);
};

// ---- text forms of the value family and of the plain members some records still keep ----

inline std::string FieldToText(const IValueText& v, unsigned) { return v.ToText(); }
inline std::string FieldToText(const ColorValue& v, unsigned) { return v.ToText(); }
inline std::string FieldToText(const BorderColorValue& v, unsigned) { return v.ToText(); }
inline std::string FieldToText(const PathValue& v, unsigned) { return v.ToText(); }
inline std::string FieldToText(const PathSecondText& v, unsigned) { return v.ToText(); }
inline std::string FieldToText(int v, unsigned flags) {
  return FormatInt((flags & kFieldExactlyOne) ? (v ? 1 : 0) : v);
}
inline std::string FieldToText(const std::string& v, unsigned flags) {
  if (flags & kFieldEncoded) return EncodeValueText(v);
  if (flags & kFieldEscaped) return EscapeText(v, false);
  return v;
}

inline void FieldFromText(IValueText& v, std::string_view in, unsigned, const FieldReadContext&) { v.FromText(in); }
inline void FieldFromText(IntValue& v, std::string_view in, unsigned flags, const FieldReadContext&) {
  if (flags & kFieldRaw) v.Set(ReadInt(in));
  else v.FromText(in);
}
inline void FieldFromText(ColorValue& v, std::string_view in, unsigned, const FieldReadContext&) { v.FromText(in); }
inline void FieldFromText(BorderColorValue& v, std::string_view in, unsigned, const FieldReadContext&) {
  v.FromText(in);
}
inline void FieldFromText(PathValue& v, std::string_view in, unsigned flags, const FieldReadContext& c) {
  v.FromText(in, c.BaseFor(flags));
}
inline void FieldFromText(PathSecondText& v, std::string_view in, unsigned, const FieldReadContext&) {
  v.FromText(in);
}
inline void FieldFromText(int& v, std::string_view in, unsigned flags, const FieldReadContext&) {
  v = (flags & kFieldExactlyOne) ? (ReadDecimal(in) == 1 ? 1 : 0) : ReadInt(in);
}
inline void FieldFromText(std::string& v, std::string_view in, unsigned flags, const FieldReadContext&) {
  if (flags & kFieldEncoded) v = DecodeValueText(in);
  else if (flags & kFieldEscaped) v = EscapeText(in, true);
  else v = std::string(in);
}

// A row stands for the part of a value its file text holds: a path row copies and compares the path,
// not the library picture a decoration keeps beside it (a row of its own).
template <class V>
void FieldAssign(V& to, const V& from) {
  if constexpr (std::is_same_v<V, PathValue>) to.SetPath(from.GetPath());
  else to = from;
}

// Values compare by their text forms. Where equal state gives equal text (a number's text is the
// number, a colour's or text's is its stored text encoded), the state is compared first, so that the
// usual equal pair costs no text.
template <class V>
bool FieldEqual(const V& a, const V& b) {
  if constexpr (std::is_same_v<V, PathValue>) return a.GetPath() == b.GetPath();
  else if constexpr (std::is_base_of_v<IntValue, V> || std::is_same_v<V, ByteBoolValue>)
    return a.Get() == b.Get() || a.ToText() == b.ToText();
  else if constexpr (std::is_base_of_v<StringValue, V> || std::is_same_v<V, ColorValue> ||
                     std::is_same_v<V, BorderColorValue>)
    return a.Value() == b.Value() || a.ToText() == b.ToText();
  else if constexpr (std::is_base_of_v<IValueText, V>) return a.ToText() == b.ToText();
  else return a == b;
}

// A row over the member Get gives (Get: a captureless lambda R& -> V&).
template <class R, auto Get, unsigned Flags = 0>
constexpr FieldRow<R> Field(const char* name, FieldKind kind) {
  return FieldRow<R>{
      name, kind, static_cast<std::uint16_t>(Flags),
      [](const R& r) { return FieldToText(Get(const_cast<R&>(r)), Flags); },
      [](R& r, FieldTexts texts, int row, const FieldReadContext& context) {
        if (const auto& t = texts[row]) FieldFromText(Get(r), *t, Flags, context);
      },
      [](R& to, const R& from) { FieldAssign(Get(to), Get(const_cast<R&>(from))); },
      [](const R& a, const R& b) { return FieldEqual(Get(const_cast<R&>(a)), Get(const_cast<R&>(b))); }};
}

// A row whose file form is its own (pairs read together, numbers made of bits). The partner row
// of a pair names itself with kFieldPartner and has no read of its own.
template <class R>
constexpr FieldRow<R> CustomField(const char* name, FieldKind kind, std::uint16_t flags, std::string (*text)(const R&),
                                  void (*read)(R&, FieldTexts, int, const FieldReadContext&),
                                  void (*copy)(R&, const R&), bool (*equal)(const R&, const R&)) {
  return FieldRow<R>{name, kind, flags, text, read, copy, equal};
}

// The table of one record (or of one element of it: an item's general, background and border
// elements are tables of the item). defaults: a record as a new one is.
template <class R>
class FieldTable {
 public:
  constexpr FieldTable(std::span<const FieldRow<R>> rows, const R& (*defaults)()) : rows_(rows), defaults_(defaults) {}

  std::span<const FieldRow<R>> Rows() const { return rows_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  const FieldRow<R>& Row(int index) const { return rows_[index]; }
  const char* Name(int index) const { return rows_[index].name; }
  FieldKind Kind(int index) const { return rows_[index].kind; }
  // Index of the named row, or -1.
  int Find(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
      if (name == rows_[i].name) return i;
    return -1;
  }
  bool IsField(int index) const { return (rows_[index].flags & kFieldOutside) == 0; }

  // The field in its file form.
  std::string Text(const R& record, int index) const {
    return IsField(index) ? rows_[index].text(record) : std::string();
  }
  // Sets the field from its file form, as reading it from a file would (a pair's partner is set
  // with its pair's current value).
  void SetText(R& record, int index, std::string_view text, const FieldReadContext& context = {}) const {
    if (!IsField(index)) return;
    const int row = (rows_[index].flags & kFieldPartner) ? index - 1 : index;
    std::optional<std::string_view> texts[kMaxRows];
    std::string other;
    texts[index] = text;
    if (row != index) {
      other = rows_[row].text(record);
      texts[row] = other;
    } else if (index + 1 < Count() && (rows_[index + 1].flags & kFieldPartner)) {
      other = rows_[index + 1].text(record);
      texts[index + 1] = other;
    }
    rows_[row].read(record, FieldTexts(texts, static_cast<std::size_t>(Count())), row, context);
  }
  bool Equal(const R& a, const R& b, int index) const { return !IsField(index) || rows_[index].equal(a, b); }
  void Copy(R& to, const R& from, int index) const {
    if (IsField(index)) rows_[index].copy(to, from);
  }
  void Reset(R& record, int index) const { Copy(record, defaults_(), index); }
  const R& Defaults() const { return defaults_(); }

  bool AllEqual(const R& a, const R& b) const {
    for (int i = 0; i < Count(); ++i)
      if (!Equal(a, b, i)) return false;
    return true;
  }
  void CopyAll(R& to, const R& from) const {
    for (int i = 0; i < Count(); ++i) Copy(to, from, i);
  }
  // Reads every row from the texts an element holds (texts indexed like the rows).
  void ReadAll(R& record, FieldTexts texts, const FieldReadContext& context, bool late = false) const {
    for (int i = 0; i < Count(); ++i) {
      const FieldRow<R>& row = rows_[i];
      if (!row.read || (row.flags & kFieldOutside)) continue;
      if (((row.flags & (kFieldImages | kFieldScripts)) != 0) == late) row.read(record, texts, i, context);
    }
  }

  // No table has more rows than this; readers keep their texts on the stack.
  static constexpr int kMaxRows = 96;

 private:
  std::span<const FieldRow<R>> rows_;
  const R& (*defaults_)();
};

// Reads the rows an attribute list has into the record; a missing attribute leaves its field.
template <class R>
void ReadFields(const XmlAttributes& in, const FieldTable<R>& table, R& record, const FieldReadContext& context) {
  std::string values[FieldTable<R>::kMaxRows];
  std::optional<std::string_view> texts[FieldTable<R>::kMaxRows];
  for (int i = 0; i < table.Count(); ++i)
    if (table.IsField(i) && in.Get(table.Name(i), values[i])) texts[i] = values[i];
  table.ReadAll(record, FieldTexts(texts, static_cast<std::size_t>(table.Count())), context);
  table.ReadAll(record, FieldTexts(texts, static_cast<std::size_t>(table.Count())), context, true);
}

// Writes every row of the record into an attribute list; false when one could not be written.
template <class R>
bool WriteFields(XmlAttributes& out, const FieldTable<R>& table, const R& record) {
  for (int i = 0; i < table.Count(); ++i)
    if (table.IsField(i) && !out.Set(table.Name(i), table.Text(record, i))) return false;
  return true;
}

// Declares a row over member `member` of record type R.
#define OB_FIELD(R, member, name, kind, ...) \
  ::ob::Field<R, [](R& r) -> auto& { return r.member; } __VA_OPT__(, ) __VA_ARGS__>(name, ::ob::FieldKind::kind)

}  // namespace ob
