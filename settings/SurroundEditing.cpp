/*
 * Reads and writes the decoration around popups, for several popups at once. ReadEdge and
 * ReadCorners take the first popup as the reference and mark what the others do not share. The
 * setters write one value to the listed edges, or to one corner, of every popup; they use edge
 * indexes unchecked, so callers should pass what EdgeTargets returns. Edits other than the
 * background colour raise decorationChanged, IsSurroundCustomised looks further only when it is
 * up, and ApplySurround rewrites the decoration and lowers it. The other functions tint an image
 * copy, list library folders and check item names.
 */
#include "settings/SurroundEditing.h"

#include "controls/FileFunctions.h"
#include "library/LibraryItem.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"
#include "platform/Image.h"
#include "platform/PathUtil.h"

#include <algorithm>

namespace ob {

namespace {

constexpr int kEdgeCount = 4;

void MarkCustomised(PopupSettings& p) { p.decorationChanged = 1; }

// The position's picture and library picture become path, untinted.
void SetPicture(PopupSettings& p, int position, const std::string& path) {
  // The stored tint colour is left as it was; blend, light and the position flag are what this
  // resets. A caller that wants a tint must therefore set it after this call, as ApplySurround
  // does.
  PathValue& picture = p.decorationImage[std::size_t(position)];
  picture.SetPath(path);
  picture.library.SetValue(path);
  p.decorationBlend[std::size_t(position)].Set(0);
  p.decorationLight[std::size_t(position)].Set(0);
  p.positionFlags[std::size_t(position)] = 0;
}

// An unset size (-1) shows as empty, the same text ReadEdge gives for a mixed one, while 0 shows
// as "0".
std::string SizeText(int v) { return v < 0 ? std::string() : FormatInt(v); }

}  // namespace

unsigned PressedPositions(int position, bool synchronize) {
  if (position < 0 || position >= kDecorationCount) return 0;
  if (IsCornerPosition(position)) return 0x55;  // 0, 2, 4, 6
  // 0xAA has bits 1, 3, 5 and 7 set, the four edges. Without synchronizing, position 3 gives 1 <<
  // 3 = 8.
  return synchronize ? 0xAAu : (1u << position);
}

std::vector<int> EdgeTargets(int position, bool synchronize) {
  if (position < 0 || position >= kDecorationCount || IsCornerPosition(position)) return {};
  if (synchronize) return {0, 1, 2, 3};
  // Integer division turns the odd positions 1, 3, 5, 7 into the edge indexes 0, 1, 2, 3, so
  // position 5 gives edge 2, the bottom one.
  return {position / 2};
}

EdgeView ReadEdge(const std::vector<PopupSettings*>& popups, int edge, bool synchronize) {
  EdgeView v;
  if (popups.empty() || edge < 0 || edge >= kEdgeCount) return v;
  const PopupSettings& first = *popups.front();
  const EdgeDecoration& e = first.edges[std::size_t(edge)];
  const int position = EdgePosition(edge);
  v.enable = first.enable_decoration.Get() ? 1 : 0;
  v.fgImage = e.img_path.GetPath();
  v.width = SizeText(e.img_width.Get());
  v.height = SizeText(e.img_height.Get());
  v.bgColor = e.bg_color.Value();
  v.transparent = e.bg_transparent.Get() ? 1 : 0;
  v.bgImage = first.decorationImage[std::size_t(position)].library.Value();
  v.tileHorizontal = (e.bg_tile.Get() & 1) ? 1 : 0;
  v.tileVertical = (e.bg_tile.Get() & 2) ? 1 : 0;
  bool fgMixed = false, wMixed = false, hMixed = false, imgMixed = false;
  for (std::size_t i = 0; i < popups.size(); ++i) {
    const PopupSettings& p = *popups[i];
    if (i > 0 && p.enable_decoration.Get() != first.enable_decoration.Get()) v.enable = 2;
    for (int k = 0; k < kEdgeCount; ++k) {
      // The reference edge is not compared with itself. With two popups and synchronize on, seven
      // edges are checked against it; with synchronize off, just the same edge of the second
      // popup.
      if (i == 0 && k == edge) continue;
      if (!synchronize && k != edge) continue;
      const EdgeDecoration& o = p.edges[std::size_t(k)];
      fgMixed = fgMixed || !EqualsNoCase(o.img_path.GetPath(), e.img_path.GetPath());
      wMixed = wMixed || o.img_width.Get() != e.img_width.Get();
      hMixed = hMixed || o.img_height.Get() != e.img_height.Get();
      v.bgColorMixed = v.bgColorMixed || !EqualsNoCase(o.bg_color.Value(), e.bg_color.Value());
      if (o.bg_transparent.Get() != e.bg_transparent.Get()) v.transparent = 2;
      imgMixed = imgMixed || !EqualsNoCase(p.decorationImage[std::size_t(EdgePosition(k))].library.Value(),
                                           first.decorationImage[std::size_t(position)].library.Value());
      // The two tile bits are compared separately: modes 1 and 3 agree on the horizontal bit, so
      // they turn just tileVertical mixed.
      if ((o.bg_tile.Get() & 1) != (e.bg_tile.Get() & 1)) v.tileHorizontal = 2;
      if ((o.bg_tile.Get() & 2) != (e.bg_tile.Get() & 2)) v.tileVertical = 2;
    }
  }
  if (fgMixed) v.fgImage.clear();
  if (wMixed) v.width.clear();
  if (hMixed) v.height.clear();
  if (v.bgColorMixed) v.bgColor.clear();
  if (imgMixed) v.bgImage.clear();
  return v;
}

CornerView ReadCorners(const std::vector<PopupSettings*>& popups) {
  CornerView v;
  if (popups.empty()) return v;
  const PopupSettings& first = *popups.front();
  v.enable = first.enable_decoration.Get() ? 1 : 0;
  for (int c = 0; c < 4; ++c) v.images[std::size_t(c)] = first.decorationImage[std::size_t(CornerPosition(c))].library.Value();
  for (std::size_t i = 1; i < popups.size(); ++i) {
    const PopupSettings& p = *popups[i];
    if (p.enable_decoration.Get() != first.enable_decoration.Get()) v.enable = 2;
    for (int c = 0; c < 4; ++c) {
      const std::size_t pos = std::size_t(CornerPosition(c));
      // The comparison is with the first popup and not with v.images, so a corner once cleared
      // stays empty even if a later popup matches the first.
      if (!EqualsNoCase(p.decorationImage[pos].library.Value(), first.decorationImage[pos].library.Value()))
        v.images[std::size_t(c)].clear();
    }
  }
  return v;
}

void SetEdgeForeground(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                       const std::string& path) {
  for (PopupSettings* p : popups) {
    for (int k : edges) p->edges[std::size_t(k)].img_path.SetPath(path);
    MarkCustomised(*p);
  }
}

void SetEdgeForegroundWidth(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int width) {
  for (PopupSettings* p : popups) {
    for (int k : edges) p->edges[std::size_t(k)].img_width.Set(width);
    MarkCustomised(*p);
  }
}

void SetEdgeForegroundHeight(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int height) {
  for (PopupSettings* p : popups) {
    for (int k : edges) p->edges[std::size_t(k)].img_height.Set(height);
    MarkCustomised(*p);
  }
}

void ResetEdgeForegroundSize(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                             const std::string& path) {
  int w = -1, h = -1;
  if (FileExists(path) && !ReadImageSize(path, w, h)) w = h = 0;
  for (PopupSettings* p : popups) {
    for (int k : edges) {
      p->edges[std::size_t(k)].img_width.Set(w);
      p->edges[std::size_t(k)].img_height.Set(h);
    }
    MarkCustomised(*p);
  }
}

void SetEdgeBackgroundColor(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                            const std::string& text) {
  for (PopupSettings* p : popups)
    for (int k : edges) p->edges[std::size_t(k)].bg_color.SetValue(text);
}

void SetEdgeTransparent(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, bool on) {
  for (PopupSettings* p : popups) {
    for (int k : edges) p->edges[std::size_t(k)].bg_transparent.Set(on);
    MarkCustomised(*p);
  }
}

void SetEdgeBackgroundImage(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges,
                            const std::string& path) {
  for (PopupSettings* p : popups) {
    for (int k : edges) SetPicture(*p, EdgePosition(k), path);
    MarkCustomised(*p);
  }
}

void SetEdgeTile(const std::vector<PopupSettings*>& popups, const std::vector<int>& edges, int bit, bool on) {
  const int mask = 1 << bit;
  for (PopupSettings* p : popups) {
    for (int k : edges) {
      TileModeValue& tile = p->edges[std::size_t(k)].bg_tile;
      // The other bit is kept: clearing bit 0 of mode 3 gives 3 & ~1 = 2, which still tiles
      // vertically.
      tile.Set(on ? (tile.Get() | mask) : (tile.Get() & ~mask));
    }
    MarkCustomised(*p);
  }
}

void SetCornerImage(const std::vector<PopupSettings*>& popups, int corner, const std::string& path) {
  if (corner < 0 || corner >= 4) return;
  int w = 0, h = 0;
  // Turns false when the file exists but its size cannot be read. The picture is then still
  // replaced, while the corner keeps its previous size.
  bool sized = true;
  if (!FileExists(path)) w = h = 0;
  else if (!ReadImageSize(path, w, h)) sized = false;
  for (PopupSettings* p : popups) {
    SetPicture(*p, CornerPosition(corner), path);
    if (sized) {
      // Widths are in slots 0 to 3 and heights in slots 4 to 7, so corner 2 writes slots 2 and 6.
      p->cornerSizes[std::size_t(corner)].Set(w);
      p->cornerSizes[std::size_t(corner + 4)].Set(h);
    }
    MarkCustomised(*p);
  }
}

const std::string& SurroundPictures::At(int position) const {
  // The function returns a reference, so an out-of-range position needs an empty string that
  // outlives the call.
  static const std::string none;
  switch (position) {
    case 0: return leftTop;
    case 1: return top;
    case 2: return rightTop;
    case 3: return right;
    case 4: return rightBottom;
    case 5: return bottom;
    case 6: return leftBottom;
    case 7: return left;
    default: return none;
  }
}

SurroundPictures PicturesOf(LibraryItem& item) {
  SurroundPictures s;
  s.leftTop = item.GetLeftTopImage();
  s.top = item.GetTopImage();
  s.rightTop = item.GetRightTopImage();
  s.right = item.GetRightImage();
  s.rightBottom = item.GetRightBottomImage();
  s.bottom = item.GetBottomImage();
  s.leftBottom = item.GetLeftBottomImage();
  s.left = item.GetLeftImage();
  s.cornerSize = item.GetCornerSize();
  return s;
}

bool IsSurroundCustomised(const PopupSettings& popup, const SurroundPictures& item) {
  if (!popup.decorationChanged) return false;
  for (int k = 0; k < kDecorationCount; ++k) {
    const std::string& lib = popup.decorationImage[std::size_t(k)].library.Value();
    // An empty library picture does not count as a choice made by hand, even where the item has a
    // picture for that position.
    if (!lib.empty() && !EqualsNoCase(lib, item.At(k))) return true;
  }
  for (const EdgeDecoration& e : popup.edges) {
    if (!e.img_path.GetPath().empty()) return true;
    const int w = e.img_width.Get(), h = e.img_height.Get();
    // With a corner size of 20, the sizes -1 and 20 pass, since those are what ApplySurround
    // writes, while 24 or 0 counts as set by hand.
    if ((w != -1 && w != item.cornerSize) || (h != -1 && h != item.cornerSize)) return true;
    if (e.edge_percent.Get() != 0 || e.bg_transparent.Get() || !e.bg_color.Value().empty()) return true;
  }
  return false;
}

void ApplySurround(const std::vector<PopupSettings*>& popups, const SurroundPictures& item,
                   const SurroundTint* tint) {
  for (PopupSettings* p : popups) {
    // This has to come first: SetPicture clears blend, light and flags, which would undo a tint
    // set earlier, and the edge loop below reads the library paths it stores.
    for (int k = 0; k < kDecorationCount; ++k) SetPicture(*p, k, item.At(k));
    for (int c = 0; c < 4; ++c) {
      p->cornerSizes[std::size_t(c)].Set(item.cornerSize);
      p->cornerSizes[std::size_t(c + 4)].Set(item.cornerSize);
    }
    for (int k = 0; k < kEdgeCount; ++k) {
      EdgeDecoration& e = p->edges[std::size_t(k)];
      // An edge that has a library picture gets the corner size as its foreground size; one
      // without gets -1, unset.
      const bool hasPicture = !p->decorationImage[std::size_t(EdgePosition(k))].library.Value().empty();
      e.bg_tile.Set(3);
      e.img_path.SetPath("");
      e.img_width.Set(hasPicture ? item.cornerSize : -1);
      e.img_height.Set(hasPicture ? item.cornerSize : -1);
      e.edge_percent.Set(0);
      e.bg_color.SetValue("");
      e.bg_transparent.Set(false);
    }
    // The popup now holds the library's values, so the customised mark is lowered here, unlike in
    // the edit functions, which raise it. A tint does not raise it either.
    p->decorationChanged = 0;
    if (tint) {
      for (int k = 0; k < kDecorationCount; ++k) {
        p->decorationColor[std::size_t(k)].SetValue(tint->color);
        p->decorationBlend[std::size_t(k)].Set(tint->percent);
        p->decorationLight[std::size_t(k)].Set(tint->brightness);
        p->positionFlags[std::size_t(k)] = 1;
      }
    }
  }
}

TintButtons TintButtonState(int percent, int brightness, bool surroundOn) {
  TintButtons b;
  // Either value is enough: 0 percent with brightness 10 is a tint, and so is 30 percent with
  // brightness 0.
  const bool tinted = percent != 0 || brightness != 0;
  b.addToList = tinted;
  b.apply = tinted && surroundOn;
  return b;
}

bool ColorizeImageCopy(const Image& source, ColorRef colour, Image& target, int brightness, int percent) {
  if (!source.IsValid()) return false;
  target = source;
  // Brightness goes in before the colouring, so the colour is laid over the already adjusted
  // picture. Values out of range are clamped, so 300 acts as 255.
  if (brightness != 0) target.AdjustBrightness(std::clamp(brightness, kBrightnessMin, kBrightnessMax));
  // Red is in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue, the reverse of
  // "#RRGGBB" text.
  const auto r = static_cast<std::uint8_t>(colour & 0xFF), g = static_cast<std::uint8_t>((colour >> 8) & 0xFF),
             b = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
  const Hsl hsl = RgbToHsl(r, g, b);
  // The colour's lightness is not passed on, so two shades with the same hue and saturation tint
  // alike. A percent of 150 is clamped to 100 and becomes the factor 1.0.
  return target.Colorize(hsl.h, hsl.s, std::clamp(percent, 0, 100) * 0.01);
}

std::vector<std::string> SurroundFolders(const std::string& installFolder, const std::string& userFolder,
                                         const std::string& sharedFolder) {
  std::vector<std::string> folders;
  // Folders are compared as exact text, so two spellings of one folder both stay in the list. The
  // disk is not consulted here; CollectSurroundFiles skips entries that are not folders.
  auto add = [&](const std::string& base, const char* sub) {
    if (base.empty()) return;
    const std::string folder = JoinPath(JoinPath(base, sub), "surround");
    for (const std::string& f : folders)
      if (f == folder) return;
    folders.push_back(folder);
  };
  add(installFolder, "images");
  add(userFolder, "images");
  // The shared folder's library has been found under both spellings.
  add(sharedFolder, "images");
  add(sharedFolder, "image");
  return folders;
}

bool IsValidLibraryItemName(const std::string& name) {
  // The control character test goes through unsigned char, so UTF-8 bytes above 0x7F, negative
  // where char is signed, are not refused by it.
  return IsValidFileName(name) && !IsDotsOnlyName(name) && name.find('\0') == std::string::npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace ob
