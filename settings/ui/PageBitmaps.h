#pragma once

#include <QPixmap>

namespace ob {

// The picture strip of an image button of the settings pages, by its bitmap number: four frames of
// 16 x 16 units (normal, hot, pressed, disabled) on a see-through ground, drawn for the screen's
// scale.
QPixmap PageBitmap(int bitmapId);

}  // namespace ob
