#pragma once

#include "platform/Image.h"

#include <QImage>
#include <QRect>

#include <array>
#include <string>

class QPainter;

namespace ob {

// The picture of a file through the imaging kit (type found from the content); a null image when
// it cannot be read.
QImage LoadPicture(const std::string& path);
QImage ToQImage(const Image& image);
Image FromQImage(const QImage& image);

// Draws a picture into a rectangle: shrunk to fit (keeping its proportions, centred) when larger,
// then repeated downwards with tileVertically and rightwards with tileHorizontally, each copy
// clipped to the rectangle; with neither it is drawn once at the top-left corner.
void TileImageInto(QPainter& p, const QImage& picture, const QRect& rect, bool tileVertically, bool tileHorizontally);

// The 120 x 30 preview of a rounded-corner background: the left piece in x 0..15, the middle tiled
// in 15..105, the right piece from 105, on white.
QImage ComposeBackgroundPreview(const QImage& left, const QImage& middle, const QImage& right, bool tileVertically,
                                bool tileHorizontally);

// The 100 x 80 preview of a surround: corners stretched into their boxes, edges tiled (scaled by
// 20 / c when the corner size c is above 20), on white. Order: left-top, right-top, left-bottom,
// right-bottom, left, top, right, bottom.
QImage ComposeSurroundPreview(const std::array<QImage, 8>& pictures, int cornerSize);

// A copy of the picture made brighter or darker (brightness -255..255, 0 for none) and coloured
// with the hue and saturation of the colour (0x00BBGGRR) at percent / 100.
Image TintPicture(const Image& source, long color, int brightness, int percent);

// Writes the preview as PNG; false when it cannot be written.
bool SavePreviewPng(const QImage& image, const std::string& path);

// Deletes a temporary file; nothing is reported.
void RemoveFileQuietly(const std::string& path);

// The work folder's "tmp" folder, where the library windows put their temporary files.
std::string LibraryTempFolder();

}  // namespace ob
