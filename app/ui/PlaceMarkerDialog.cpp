#include "app/ui/PlaceMarkerDialog.h"

#include "controls/MessageBoxResource.h"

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
  MessageBoxResource(MB_OK | MB_ICONWARNING, kOpenFailed, page);
  return false;
}

}  // namespace ob
