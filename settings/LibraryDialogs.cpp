/*
 * Holds the process-wide pointer to the installed dialogs, which it never deletes.
 */
#include "settings/LibraryDialogs.h"

namespace ob {

namespace {
LibraryDialogs* g_dialogs = nullptr;
}

LibraryDialogs* GetLibraryDialogs() { return g_dialogs; }
void SetLibraryDialogs(LibraryDialogs* dialogs) { g_dialogs = dialogs; }

}  // namespace ob
