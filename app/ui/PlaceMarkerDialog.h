#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ob {

// The Place to Display Menu dialog, as the option pages open it: on a page file, with the offset of
// the marker the page had (-1 none). True when the user placed the marker and the page was written.
// The publishing marker dialog unless another answer is installed (tests install their own).
using PlaceMarkerDialog = std::function<bool(QWidget* parent, const std::string& page, int markerOffset)>;

void SetPlaceMarkerDialog(PlaceMarkerDialog dialog);
// False, after telling the user, when the page cannot be opened.
bool RunPlaceMarkerDialog(QWidget* parent, const std::string& page, int markerOffset);

}  // namespace ob
