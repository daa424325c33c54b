/*
 * Reads and writes single-picture GIFs in memory through giflib, and finds a GIF's size without
 * it. DecodeGif lets ReadFromMemory feed the library, walks the records up to the first frame
 * while noting the transparent index, then turns each colour index into four bytes of colour and
 * alpha. ProbeGif steps through the same structure by hand and applies the same size rule, so the
 * two must change together. EncodeGif has QuantizeForGif make indices and a palette, and collects
 * giflib's output through WriteToString.
 */
#include "platform/imaging/Codecs.h"
#include "platform/imaging/Quantizer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ob::imaging {

namespace {

// The read position behind giflib's callback. The bytes are borrowed and must outlive the gif
// handle; pos never passes size, so the subtraction in ReadFromMemory cannot wrap.
struct GifMemory {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* m = static_cast<GifMemory*>(gif->UserData);
  if (n <= 0) return 0;
  std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), m->size - m->pos);
  std::memcpy(out, m->data + m->pos, k);
  m->pos += k;
  return static_cast<int>(k);
}

int WriteToString(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::string*>(gif->UserData);
  // append can throw when memory runs out, and an exception must not pass through giflib's C code.
  // The short count of 0 makes giflib report a failed write instead.
  try {
    out->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
  } catch (...) {
    return 0;
  }
  return n;
}

struct CloseReader {
  void operator()(GifFileType* gif) const {
    int err = 0;
    DGifCloseFile(gif, &err);
  }
};

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "unknown error";
}

// Rows of an interlaced frame arrive in four passes: every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once. A start
  // beyond the height adds nothing.
  static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  return order;
}

}  // namespace

bool ProbeGif(ByteReader& in, ImageSize& size, std::string& error) {
  std::uint8_t h[13];
  if (!in.ReadAt(0, h, sizeof h)) {
    error = "The GIF file ends inside its header.";
    return false;
  }
  int screenWidth = Le16(h + 6), screenHeight = Le16(h + 8);
  std::uint64_t pos = 13;
  // The top bit announces a global colour table and the low three bits give its length: 7 means 2
  // << 7 = 256 entries of 3 bytes, so the search starts at 13 + 768 = 781.
  if (h[10] & 0x80) pos += 3u * (2u << (h[10] & 7));
  // The decoder sizes the picture by the screen and the first frame; find that frame.
  for (;;) {
    std::uint8_t b[10];
    if (!in.ReadAt(pos, b, 1)) break;
    if (b[0] == 0x2C) {
      if (!in.ReadAt(pos + 1, b, 8)) break;
      int left = Le16(b), top = Le16(b + 2), w = Le16(b + 4), ht = Le16(b + 6);
      if (w == 0 || ht == 0) break;
      // A screen 100 wide with a frame 50 wide at left 80 gives 130.
      size.width = std::max(screenWidth, left + w);
      size.height = std::max(screenHeight, top + ht);
      return CheckSize(size.width, size.height, error);
    }
    if (b[0] != 0x21 || !in.ReadAt(pos + 1, b, 1)) break;
    pos += 2;
    for (;;) {  // sub-blocks up to the empty one
      if (!in.ReadAt(pos, b, 1)) {
        error = "The GIF file ends inside an extension.";
        return false;
      }
      // The length byte counts only the data after it, hence the 1. The empty block that ends the
      // chain still moves pos on by 1, to the next record.
      pos += 1 + b[0];
      if (b[0] == 0) break;
    }
  }
  error = "The GIF file holds no picture.";
  return false;
}

bool DecodeGif(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  GifMemory memory{data, size, 0};
  int code = 0;
  std::unique_ptr<GifFileType, CloseReader> gif(DGifOpen(&memory, ReadFromMemory, &code));
  if (!gif) {
    error = "The GIF picture cannot be read: " + GifError(code) + ".";
    return false;
  }
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      error = "The GIF picture is damaged: " + GifError(gif->Error) + ".";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int extCode = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &extCode, &ext) == GIF_ERROR) {
        error = "The GIF picture is damaged: " + GifError(gif->Error) + ".";
        return false;
      }
      if (extCode == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        // A later control block before the frame replaces an earlier one. giflib gives -1 when the
        // block names no transparent index, which the range checks below take as none.
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      // The sub-blocks have to be read to the end, where ext becomes null, before giflib can find
      // the next record.
      while (ext) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) {
          error = "The GIF picture is damaged: " + GifError(gif->Error) + ".";
          return false;
        }
      }
      continue;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "The GIF file holds no picture.";
      return false;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
  }
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
    error = "The GIF picture is damaged: " + GifError(gif->Error) + ".";
    return false;
  }
  const GifImageDesc& frame = gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) {
    error = "The GIF frame has no pixels.";
    return false;
  }
  // A first frame larger than the screen enlarges the picture, as browsers do.
  const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t{frame.Left} + frame.Width);
  const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t{frame.Top} + frame.Height);
  if (!CheckSize(width, height, error)) return false;
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) {
    error = "The GIF picture has no colour table.";
    return false;
  }

  std::uint8_t palette[256][4];
  std::memset(palette, 0, sizeof palette);  // indices past the table are transparent
  const int colors = std::min(map->ColorCount, 256);
  for (int i = 0; i < colors; ++i) {
    palette[i][0] = map->Colors[i].Red;
    palette[i][1] = map->Colors[i].Green;
    palette[i][2] = map->Colors[i].Blue;
    palette[i][3] = 255;
  }
  if (transparent >= 0 && transparent < 256) palette[transparent][3] = 0;

  Image image;
  // width is at least Left + Width, so equality on both axes means the frame starts at 0, 0 and
  // covers every pixel. Otherwise the area around it needs the transparent fill from Create.
  if (frame.Width == width && frame.Height == height) {
    if (!image.Allocate(static_cast<int>(width), static_cast<int>(height))) {
      error = image.lastError();
      return false;
    }
  } else if (!image.Create(static_cast<int>(width), static_cast<int>(height), {0, 0, 0, 0})) {
    error = image.lastError();
    return false;
  }
  std::vector<GifByteType> line(static_cast<std::size_t>(frame.Width));
  // giflib delivers lines in file order, so RowOrder supplies y, the row within the frame. Top + y
  // stays below height because height is at least Top + Height.
  for (int y : RowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
      error = "The GIF picture is damaged: " + GifError(gif->Error) + ".";
      return false;
    }
    std::uint8_t* dst = image.scanLine(frame.Top + y) + static_cast<std::size_t>(frame.Left) * 4;
    // An index is one byte, so the 256 palette rows cover every value even when the file's table
    // is shorter.
    for (int x = 0; x < frame.Width; ++x, dst += 4) std::memcpy(dst, palette[line[x]], 4);
  }
  if (transparent >= 0 && transparent < 256) {
    image.setTransparentIndex(transparent);
    image.setTransparentColor({palette[transparent][0], palette[transparent][1], palette[transparent][2], 0}, false);
  }
  // out is replaced only here, so a failed decode leaves the caller's picture as it was.
  out = std::move(image);
  return true;
}

bool EncodeGif(const Image& image, std::string& out, std::string& error) {
  const int width = image.width(), height = image.height();
  if (width > 65535 || height > 65535) {
    error = "A GIF picture can be at most 65535 pixels wide and high.";
    return false;
  }
  PaletteImage indexed;
  if (!QuantizeForGif(image, indexed, error)) return false;

  // giflib returns null for a count that is not a power of two, so paletteSize has to arrive as
  // one.
  ColorMapObject* map = GifMakeMapObject(indexed.paletteSize, nullptr);
  if (!map) {
    error = "Not enough memory to write the GIF picture.";
    return false;
  }
  // EGifPutScreenDesc makes its own copy of the map, so this one stays ours to free on every path.
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> mapOwner(map, GifFreeMapObject);
  for (int i = 0; i < indexed.paletteSize; ++i) {
    map->Colors[i].Red = indexed.palette[i].r;
    map->Colors[i].Green = indexed.palette[i].g;
    map->Colors[i].Blue = indexed.palette[i].b;
  }

  int code = 0;
  GifFileType* gif = EGifOpen(&out, WriteToString, &code);
  if (!gif) {
    error = "The GIF picture cannot be written: " + GifError(code) + ".";
    return false;
  }
  bool ok = true;
  const bool transparent = indexed.transparentIndex >= 0;
  // Has to come before the screen descriptor, since the version is written along with it.
  EGifSetGifVersion(gif, transparent);
  ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
  if (ok && transparent) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = indexed.transparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < height; ++y)
    ok = EGifPutLine(gif, indexed.pixels.data() + static_cast<std::size_t>(y) * width, width) != GIF_ERROR;
  // Closing releases gif, so its error code is saved first.
  if (!ok) code = gif->Error;
  int closeCode = 0;
  // Closing writes the trailer and so can fail by itself. It stands left of && so that it also
  // runs after an earlier failure, whose code is then kept.
  if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && ok) {
    ok = false;
    code = closeCode;
  }
  if (!ok) {
    error = "The GIF picture cannot be written: " + GifError(code) + ".";
    return false;
  }
  return true;
}

}  // namespace ob::imaging
