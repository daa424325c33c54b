#pragma once

#include "model/FieldTable.h"

// The field tables of the settings records, each in the order its element holds them in a menu
// file. Elements that hold other elements (a popup's edge decorations and column separator, the
// image blocks of an item) have tables of their own.
namespace ob {

class CrossFrameSettings;
class FontSettings;
class GlobalSettings;
class ImageSettings;
class ItemSettings;
class PopupSettings;
class ScrollSettings;
class SeparatorSettings;

// The global section; its "top_state" row belongs to the root node (kFieldOutside).
const FieldTable<GlobalSettings>& GlobalFields();
const FieldTable<ScrollSettings>& ScrollFields();
const FieldTable<CrossFrameSettings>& CrossFrameFields();

// The popup's setting element (its own values and the four corner decorations), the attributes of
// edge decoration 0 top .. 3 left and of the column separator.
const FieldTable<PopupSettings>& PopupFields();
const FieldTable<PopupSettings>& EdgeFields(int edge);
const FieldTable<PopupSettings>& ColumnFields();

const FieldTable<SeparatorSettings>& SeparatorFields();

// The item's general, background and border elements; its font and image blocks have their own.
const FieldTable<ItemSettings>& ItemGeneralFields();
const FieldTable<ItemSettings>& ItemBackgroundFields();
const FieldTable<ItemSettings>& ItemBorderFields();
const FieldTable<FontSettings>& FontFields();
const FieldTable<ImageSettings>& ImageFields();

// Element names of the popup's edge decorations, 0 top .. 3 left.
extern const char* const kEdgeElementNames[4];

}  // namespace ob
