#pragma once

#include <QPixmap>

namespace ob {

// The picture strip of an image button of the settings pages, by its bitmap number: four frames of
// 16 x 16 pixels (normal, hot, pressed, disabled) on the key colour magenta.
QPixmap PageBitmap(int bitmapId);

}  // namespace ob
