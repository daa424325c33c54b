#pragma once

#include "model/ColorValue.h"

#include <array>
#include <string>
#include <vector>

// The surround of popups (Surround page): eight pictures around a popup, numbered 0 to 7 from the
// top-left corner clockwise (even numbers corners, odd numbers edges; edge k = position / 2, 0 top
// 1 right 2 bottom 3 left; corner c = position / 2, 0 left-top 1 right-top 2 right-bottom
// 3 left-bottom). The advanced editor edits one position at a time, or with "Synchronize all" the
// four edges together; the library applies a whole surround, plain or tinted.
namespace ob {

class Image;
class LibraryItem;
class PopupSettings;

inline bool IsCornerPosition(int position) { return position % 2 == 0; }

// The position buttons shown pressed (bit k for position k): the chosen edge, or all four edges
// with Synchronize all; all four corners for a corner.
unsigned PressedPositions(int position, bool synchronize);
// The edges an edge edit writes: the chosen one, or all four with Synchronize all.
std::vector<int> EdgeTargets(int position, bool synchronize);

// What the editor shows for an edge; a value the compared edges do not share is mixed (empty
// text, check 2). Without Synchronize all the same edge of every popup is compared, with it all
// four edges of every popup. Paths and colour texts compare without regard to letter case.
struct EdgeView {
  int enable = 0;  // enable_decoration: 0, 1, 2 mixed
  std::string fgImage, width, height, bgColor, bgImage;
  bool bgColorMixed = false;
  int transparent = 0, tileVertical = 0, tileHorizontal = 0;
};
EdgeView ReadEdge(const std::vector<PopupSettings*>& popups, int edge, bool synchronize);
// The library pictures of the four corners (left-top, right-top, right-bottom, left-bottom), each
// empty where the popups differ.
struct CornerView {
  int enable = 0;
  std::array<std::string, 4> images;
};
CornerView ReadCorners(const std::vector<PopupSettings*>& popups);

// Edits of the advanced editor; every one but the background colour marks the surround customised.
void SetEdgeForeground(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                       const std::string& path);
// -1 for a size that is not set.
void SetEdgeForegroundWidth(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int width);
void SetEdgeForegroundHeight(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int height);
// The foreground size from the picture: its size, 0 x 0 when it cannot be read, -1 x -1 (not
// set) when the file does not exist.
void ResetEdgeForegroundSize(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                             const std::string& path);
void SetEdgeBackgroundColor(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                            const std::string& text);
void SetEdgeTransparent(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, bool on);
// The picture and the library picture become the path, untinted.
void SetEdgeBackgroundImage(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                            const std::string& path);
// bit 0 tile horizontally, bit 1 vertically.
void SetEdgeTile(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int bit, bool on);
// A corner's picture (untinted) and its size: 0 x 0 for a missing file, the picture's size when
// it can be read.
void SetCornerImage(const std::vector<PopupSettings*>& popups, int corner, const std::string& path);

// The eight pictures and the corner size of a library surround.
struct SurroundPictures {
  std::string leftTop, top, rightTop, right, rightBottom, bottom, leftBottom, left;
  int cornerSize = 20;
  const std::string& At(int position) const;
};
SurroundPictures PicturesOf(LibraryItem& item);

// True when applying the library surround would clear something the user set by hand in the popup:
// a library picture other than the item's, an edge foreground, a foreground size other than
// unset or the corner size, transparency or a background colour.
bool IsSurroundCustomised(const PopupSettings& popup, const SurroundPictures& item);

// A tint applied with a library surround.
struct SurroundTint {
  std::string color;  // "#RRGGBB"
  int percent = 0;
  int brightness = 0;
};
// Applies the library surround to every popup: pictures and library pictures of the eight
// positions, the corner size, edges tiled both ways without foreground, colour or transparency;
// untinted, or tinted with every position taking the tint.
void ApplySurround(const std::vector<PopupSettings*>& popups, const SurroundPictures& item,
                   const SurroundTint* tint);

// The tint controls: Add to List needs a tint; Apply needs a tint and the surround switched on.
struct TintButtons {
  bool apply = false;
  bool addToList = false;
};
TintButtons TintButtonState(int percent, int brightness, bool surroundOn);
inline constexpr int kBrightnessMin = -255;
inline constexpr int kBrightnessMax = 255;

// target := source brightened by `brightness` and coloured with the hue and saturation of colour
// at percent (0..100). False when there is no source.
bool ColorizeImageCopy(const Image& source, ColorRef colour, Image& target, int brightness, int percent);

// The folders the surround library is read from: the installation's, the user's and, when there
// is one, the shared data folder's (listed once each).
std::vector<std::string> SurroundFolders(const std::string& installFolder, const std::string& userFolder,
                                         const std::string& sharedFolder);
// A name typed for a new library item: usable as a file title (no separators, no name of dots
// only, none of the characters files cannot hold).
bool IsValidLibraryItemName(const std::string& name);

}  // namespace ob
