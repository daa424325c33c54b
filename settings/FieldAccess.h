#pragma once

#include "model/ColorValue.h"
#include "model/FontSettings.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PathValue.h"
#include "model/PopupSettings.h"
#include "model/PropertyValue.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "settings/SettingsContext.h"

#include <string>
#include <string_view>
#include <type_traits>

// How a settings page reaches one field of the records it edits. A page row names the field by the
// element and attribute it has in a menu file (the names of the field tables in model/RecordFields.h)
// and reads and writes it in the form its control shows: numbers as decimal text, switches as "0"
// or "1", texts, colours and paths exactly as stored. Writing goes through the node's Mutable*
// access, so undo snapshots stay apart from the live menu.
namespace ob {

struct FieldAccess {
  const char* element = nullptr;  // "general", "a", "font", "icon", "popup", "global", ...
  const char* name = nullptr;     // the attribute name in that element
  std::string (*get)(const RecordRef&) = nullptr;
  // False when the record has no such field (a node without that record).
  bool (*set)(const RecordRef&, std::string_view) = nullptr;

  bool valid() const { return get != nullptr; }
};

// True when the field is described by the record field tables (or is one of the item's link element
// attributes, which the file format writes apart).
bool IsDescribedField(const FieldAccess& field);

// ---- record kinds ----

template <class R>
struct RecordAccess;

template <>
struct RecordAccess<ItemSettings> {
  static const ItemSettings* Read(const RecordRef& r) { return r.node ? r.node->item.get() : nullptr; }
  static ItemSettings* Write(const RecordRef& r) { return r.node && r.node->item ? &r.node->MutableItem() : nullptr; }
};

// The item's text and link: written without copying a style block the item shares.
template <>
struct RecordAccess<ItemOwnFields> {
  static const ItemOwnFields* Read(const RecordRef& r) { return r.node && r.node->item ? &r.node->item->a : nullptr; }
  static ItemOwnFields* Write(const RecordRef& r) {
    return r.node && r.node->item ? &r.node->MutableItemOwn() : nullptr;
  }
};

template <>
struct RecordAccess<SeparatorSettings> {
  static const SeparatorSettings* Read(const RecordRef& r) { return r.node ? r.node->separator.get() : nullptr; }
  static SeparatorSettings* Write(const RecordRef& r) {
    return r.node && r.node->separator ? &r.node->MutableSeparator() : nullptr;
  }
};

template <>
struct RecordAccess<PopupSettings> {
  static const PopupSettings* Read(const RecordRef& r) { return r.node ? r.node->popup.get() : nullptr; }
  static PopupSettings* Write(const RecordRef& r) { return r.node && r.node->popup ? &r.node->MutablePopup() : nullptr; }
};

template <>
struct RecordAccess<GlobalSettings> {
  static const GlobalSettings* Read(const RecordRef& r) { return r.global; }
  static GlobalSettings* Write(const RecordRef& r) { return r.global; }
};

// ---- value forms ----

inline std::string FieldShown(const IntValue& v) { return FormatInt(v.Get()); }
inline void FieldStore(IntValue& v, std::string_view text) { v.Set(v.Clamp(ReadInt(text))); }
inline std::string FieldShown(const ByteBoolValue& v) { return v.Get() ? "1" : "0"; }
inline void FieldStore(ByteBoolValue& v, std::string_view text) { v.Set(ReadInt(text) != 0); }
inline std::string FieldShown(const FlagSetValue& v) { return FormatInt(v.Get()); }
inline void FieldStore(FlagSetValue& v, std::string_view text) { v.Set(ReadInt(text)); }
inline std::string FieldShown(const StringValue& v) { return v.Value(); }
inline void FieldStore(StringValue& v, std::string_view text) { v.SetValue(text); }
inline std::string FieldShown(const ColorValue& v) { return v.Value(); }
inline void FieldStore(ColorValue& v, std::string_view text) { v.SetValue(text); }
inline std::string FieldShown(const BorderColorValue& v) { return v.Value(); }
inline void FieldStore(BorderColorValue& v, std::string_view text) { v.SetValue(text); }
inline std::string FieldShown(const PathValue& v) { return v.GetPath(); }
inline void FieldStore(PathValue& v, std::string_view text) { v.SetPath(text); }
inline std::string FieldShown(const FontSizeValue& v) { return v.Value(); }
// A number outside the unit's range becomes the nearest bound.
inline void FieldStore(FontSizeValue& v, std::string_view text) { v.SetSizeText(text); }
inline std::string FieldShown(const std::string& v) { return v; }
inline void FieldStore(std::string& v, std::string_view text) { v = std::string(text); }
inline std::string FieldShown(int v) { return FormatInt(v); }
inline void FieldStore(int& v, std::string_view text) { v = ReadInt(text); }
inline std::string FieldShown(bool v) { return v ? "1" : "0"; }
inline void FieldStore(bool& v, std::string_view text) { v = ReadInt(text) != 0; }

// One bit of a number field, shown as "0" or "1".
template <class V>
std::string BitShown(const V& v, int bit) {
  return ((static_cast<long long>(v.Get()) >> bit) & 1) ? "1" : "0";
}
template <class V>
void BitStore(V& v, int bit, std::string_view text) {
  const int mask = 1 << bit;
  v.Set(ReadInt(text) != 0 ? (v.Get() | mask) : (v.Get() & ~mask));
}

// A field over the member Get selects (Get: a captureless lambda R& -> V&).
template <class R, auto Get>
constexpr FieldAccess MakeField(const char* element, const char* name) {
  return FieldAccess{
      element, name,
      [](const RecordRef& r) -> std::string {
        const R* record = RecordAccess<R>::Read(r);
        return record ? FieldShown(Get(const_cast<R&>(*record))) : std::string();
      },
      [](const RecordRef& r, std::string_view text) {
        R* record = RecordAccess<R>::Write(r);
        if (!record) return false;
        FieldStore(Get(*record), text);
        return true;
      }};
}

template <class R, auto Get, int Bit>
constexpr FieldAccess MakeBitField(const char* element, const char* name) {
  return FieldAccess{
      element, name,
      [](const RecordRef& r) -> std::string {
        const R* record = RecordAccess<R>::Read(r);
        return record ? BitShown(Get(const_cast<R&>(*record)), Bit) : std::string();
      },
      [](const RecordRef& r, std::string_view text) {
        R* record = RecordAccess<R>::Write(r);
        if (!record) return false;
        BitStore(Get(*record), Bit, text);
        return true;
      }};
}

// A field of record type R at `member`, named by its element and attribute in a menu file.
#define OB_BIND(R, element, name, member) \
  ::ob::MakeField<R, [](R& r) -> auto& { return r.member; }>(element, name)
// One bit of a number field.
#define OB_BIND_BIT(R, element, name, member, bit) \
  ::ob::MakeBitField<R, [](R& r) -> auto& { return r.member; }, bit>(element, name)

}  // namespace ob
