#pragma once

namespace ob {

// Result code of an operation that failed without a more precise reason.
inline constexpr int E_FAIL = static_cast<int>(0x80004005u);

// Unloads a module loaded with dlopen when the handle is not null, and sets the handle to null.
void FreeLibraryHandle(void*& handle);

// Stands in for a visual-styles call that is not available: always E_FAIL.
int ThemeFallback();

}  // namespace ob
