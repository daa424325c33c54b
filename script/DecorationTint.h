#pragma once

namespace ob {

class MenuPagelet;
class PopupSettings;

// Makes the recoloured copies of the popup's decoration pictures whose tint is still to be made
// (and of corners that blend a colour in, every time) and points the pictures at them. A tint that
// fails leaves the picture the user chose in place.
void TintDecorations(MenuPagelet& document, PopupSettings& popup);

}  // namespace ob
