#pragma once

#include "settings/BindingRow.h"

namespace ob {

// The items a new width or height of the selected items goes to. The items of a vertical popup
// share one width and those of a horizontal popup one height (in a Tab menu every popup counts as
// horizontal); a popup with columns keeps each item's own size.
std::vector<RecordRef> ShareItemWidth(const BindingRow& row, const SettingsContext& context,
                                      std::vector<RecordRef> items);
std::vector<RecordRef> ShareItemHeight(const BindingRow& row, const SettingsContext& context,
                                       std::vector<RecordRef> items);

}  // namespace ob
