#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ob {

class CopySupportFiles;

// Why a name typed for a copy in the Copy Support Files list is refused.
enum class SupportNameCheck { Accepted, InUse, FileExists, NotAFileName, KeepsName };

// A row's new name is refused when the row is a runtime script (it keeps its name), when a row
// already carries the name (letter case aside, the row itself included), when a file of that name
// is in the row's destination folder, or when it is no plain file name (it would put the copy
// outside the destination folder).
SupportNameCheck CheckSupportFileName(const CopySupportFiles& files, std::size_t row, std::string_view name);

// Gives every row but the runtime scripts a new name "<stem><4 hex digits><extension>" that no row
// carries and no file in its folder has; the digits come from a 15-bit generator seeded with `seed`
// (the time).
void RenameAllSupportFiles(CopySupportFiles& files, std::uint32_t seed);

}  // namespace ob
