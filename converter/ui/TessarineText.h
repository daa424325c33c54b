#pragma once

#include <QString>

namespace ob {

// Ids of the converter's dialog texts in its string table: dialog id * 10000 + control id.
constexpr unsigned DialogTextId(unsigned dialog, unsigned control) { return dialog * 10000 + control; }

// A text of the converter's string table.
QString Tsr(unsigned id);

}  // namespace ob
