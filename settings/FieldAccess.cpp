/*
 * Checks that an element and attribute pair names a known field: the element selects a field
 * table, and the attribute is looked up there. Only the names are examined, never the get and set
 * functions.
 */
#include "settings/FieldAccess.h"

#include "model/RecordFields.h"

#include <cstring>

namespace ob {

namespace {
template <class R>
bool InTable(const FieldTable<R>& table, const char* name) {
  return table.Find(name) >= 0;
}
}  // namespace

bool IsDescribedField(const FieldAccess& field) {
  // A default FieldAccess has null names, which must not reach the string view or strcmp below.
  if (!field.element || !field.name) return false;
  const std::string_view element = field.element;
  const char* name = field.name;
  // Link attributes are matched by a fixed list, with exact letter case.
  if (element == "a") return !std::strcmp(name, "text") || !std::strcmp(name, "href") || !std::strcmp(name, "target");
  if (element == "general") return InTable(ItemGeneralFields(), name);
  if (element == "background") return InTable(ItemBackgroundFields(), name);
  if (element == "border") return InTable(ItemBorderFields(), name);
  if (element == "font") return InTable(FontFields(), name);
  if (element == "icon" || element == "image" || element == "arrow") return InTable(ImageFields(), name);
  if (element == "popup") return InTable(PopupFields(), name);
  if (element == "column") return InTable(ColumnFields(), name);
  if (element == "global") return InTable(GlobalFields(), name);
  if (element == "separator") return InTable(SeparatorFields(), name);
  if (element == "scroll") return InTable(ScrollFields(), name);
  if (element == "cross_frame") return InTable(CrossFrameFields(), name);
  // Each edge has its own table, found by the index of its element name.
  for (int edge = 0; edge < 4; ++edge)
    if (element == kEdgeElementNames[edge]) return InTable(EdgeFields(edge), name);
  return false;
}

}  // namespace ob
