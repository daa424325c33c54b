/*
 * Routes a request to place the menu marker either to an installed callback or, when that callback
 * is empty, to the publishing marker dialog.
 */
#include "app/ui/PlaceMarkerDialog.h"

#include "controls/MessageBoxResource.h"
#include "site/ui/CDlgSetMenuFlag.h"

namespace ob {

namespace {
PlaceMarkerDialog& Installed() {
  static PlaceMarkerDialog dialog;
  return dialog;
}
constexpr unsigned kOpenFailed = 51004;
}  // namespace

void SetPlaceMarkerDialog(PlaceMarkerDialog dialog) { Installed() = std::move(dialog); }

bool RunPlaceMarkerDialog(QWidget* parent, const std::string& page, int markerOffset) {
  if (Installed()) return Installed()(parent, page, markerOffset);
  // The publishing marker dialog places it.
  CDlgSetMenuFlag dialog(parent);
  if (!dialog.SetPageFile(page)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, kOpenFailed, page);
    return false;
  }
  // Set only after the page has loaded; the dialog's result 1 is Qt's Accepted, and other results
  // count as not placed.
  dialog.SetInitialCaretPosition(markerOffset);
  return dialog.exec() == 1;
}

}  // namespace ob
