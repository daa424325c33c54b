/*
 * Reads and writes Windows bitmaps, including the headerless form kept in icons, with pixels in
 * memory as four bytes in the order red, green, blue, alpha. ParseDibHeader turns the header
 * variants into one DibHeader, which both ProbeBmp and DecodeDib build on. DecodeBmp only strips
 * the 14-byte file header and passes the rest to DecodeDib, which loads the colour table, unpacks
 * the pixels and then settles the alpha. EncodeBmp goes the other way, with 24 bits for opaque
 * pictures and 32 for those with transparency. Failures return false with a message in `error`.
 */
#include "platform/imaging/BmpHeader.h"
#include "platform/imaging/Codecs.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ob::imaging {

namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
};

// Splits a mask into its position and its largest value: 0x03E0 gives shift 5 and max 31. An empty
// mask leaves max at 0, which Extract takes as a missing channel.
Channel MakeChannel(std::uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask) {
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
  }
  return c;
}

// Scales a field to 0..255 with rounding: 16 out of 31 gives (16 * 255 + 15) / 31 = 132. The
// product is formed in 64 bits because a mask may be up to 32 bits wide.
std::uint8_t Extract(const Channel& c, std::uint32_t v, std::uint8_t absent) {
  if (!c.max) return absent;
  std::uint32_t x = (v & c.mask) >> c.shift;
  return static_cast<std::uint8_t>((std::uint64_t{x} * 255 + c.max / 2) / c.max);
}

}  // namespace

// `p` points at the header itself, behind any file header, and `avail` counts the bytes from there
// on. Start with a new DibHeader, as both callers do: the 12-byte form sets neither colorsUsed nor
// the masks.
bool ParseDibHeader(const std::uint8_t* p, std::size_t avail, bool icon, DibHeader& h, std::string& error) {
  if (avail < 12) {
    error = "The bitmap header is cut short.";
    return false;
  }
  h.headerSize = Le32(p);
  // The short header has unsigned 16-bit sizes, so it cannot describe a top-down picture, and its
  // colour table entries have three bytes instead of four.
  if (h.headerSize == 12) {
    h.width = Le16(p + 4);
    h.height = Le16(p + 6);
    h.bpp = Le16(p + 10);
    h.compression = kRgb;
    h.paletteEntrySize = 3;
  } else if (h.headerSize >= 40 && h.headerSize <= 124) {
    if (avail < h.headerSize) {
      error = "The bitmap header is cut short.";
      return false;
    }
    h.width = static_cast<std::int32_t>(Le32(p + 4));
    h.height = static_cast<std::int32_t>(Le32(p + 8));
    h.bpp = Le16(p + 14);
    h.compression = Le32(p + 16);
    h.colorsUsed = Le32(p + 32);
    h.paletteEntrySize = 4;
    // Two-byte OS/2 headers number their compressions differently; only the common ones agree.
    if (h.headerSize == 64 && h.compression > kRle4) {
      error = "The bitmap uses a compression that is not supported.";
      return false;
    }
  } else {
    error = "The bitmap header is not of a known kind.";
    return false;
  }
  // An icon's header counts the rows of the colours and of the mask together, so 64 stands for a
  // picture 32 high.
  if (icon) h.height /= 2;
  // A negative height means that the first stored row is the top one. From here on the height is
  // positive and topDown holds the order.
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  std::size_t afterHeader = h.headerSize;
  switch (h.compression) {
    case kRgb: break;
    // 99 serves as a local mark for an unsupported combination, so that all such cases end in the
    // one error return after the switch.
    case kRle8: if (h.bpp != 8) h.compression = 99; break;
    case kRle4: if (h.bpp != 4) h.compression = 99; break;
    case kBitfields:
    case kAlphaBitfields: {
      if (h.bpp != 16 && h.bpp != 32) {
        h.compression = 99;
        break;
      }
      const std::size_t maskBytes = h.compression == kAlphaBitfields ? 16 : 12;
      // Behind a 40-byte header the masks are extra data and push the colour table back, to offset
      // 52 with three masks. Longer headers contain the masks, so they must reach at least that
      // far. Either way the masks start at offset 40.
      if (h.headerSize == 40) {
        afterHeader += maskBytes;
      } else if (h.headerSize < 40 + maskBytes) {
        error = "The bitmap header is not valid.";
        return false;
      }
      if (avail < 40 + maskBytes) {
        error = "The bitmap header is cut short.";
        return false;
      }
      const std::uint8_t* m = p + 40;
      h.masks[0] = Le32(m);
      h.masks[1] = Le32(m + 4);
      h.masks[2] = Le32(m + 8);
      // The alpha mask is read when the compression calls for four masks or the header is long
      // enough to hold it. Otherwise masks[3] stays as it was.
      if (maskBytes == 16 || (h.headerSize >= 56 && avail >= 56)) h.masks[3] = Le32(m + 12);
      h.hasMasks = true;
      break;
    }
    default: h.compression = 99; break;
  }
  if (h.compression == 99) {
    error = "The bitmap uses a compression that is not supported.";
    return false;
  }
  if (h.topDown && (h.compression == kRle4 || h.compression == kRle8)) {
    error = "The bitmap is not valid (a compressed bitmap cannot be stored top down).";
    return false;
  }
  if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) {
    error = "The bitmap has " + std::to_string(h.bpp) + " bits per pixel, which is not supported.";
    return false;
  }
  if (h.bpp <= 8) {
    // Zero means a full table, 256 colours at 8 bits. Larger counts are cut to the same number,
    // which keeps the colours within DecodeDib's 256 palette entries.
    const std::uint32_t full = 1u << h.bpp;
    h.colors = (h.colorsUsed == 0 || h.colorsUsed > full) ? full : h.colorsUsed;
  } else {
    h.colors = 0;
  }
  h.paletteOffset = afterHeader;
  // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  // The 64-bit product cannot overflow, although the width is checked only afterwards.
  h.stride = ((static_cast<std::int64_t>(h.width) * h.bpp + 31) / 32) * 4;
  return CheckSize(h.width, h.height, error);
}

// Finds the size from the start of the file, without decoding pixels.
bool ProbeBmp(ByteReader& in, ImageSize& size, std::string& error) {
  // Room for the file header, the longest header accepted and four masks. Shorter files fill only
  // the first n bytes, and n - 14 tells the parser where to stop.
  std::uint8_t head[14 + 124 + 16] = {};
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), sizeof head));
  if (n < 26 || !in.ReadAt(0, head, n)) {
    error = "The bitmap file ends inside its header.";
    return false;
  }
  DibHeader h;
  if (!ParseDibHeader(head + 14, n - 14, false, h, error)) return false;
  const std::uint64_t offset = Le32(head + 10);
  // Only for uncompressed pixels does the header tell how many bytes must follow. The length of
  // run-length data shows only when it is decoded.
  if (h.compression == 0 || h.compression == 3 || h.compression == 6) {
    const std::uint64_t need = static_cast<std::uint64_t>(h.stride) * static_cast<std::uint64_t>(h.height);
    if (offset > in.size() || need > in.size() - offset) {
      error = "The bitmap file is cut short.";
      return false;
    }
  }
  size.width = static_cast<int>(h.width);
  size.height = static_cast<int>(h.height);
  return true;
}

bool DecodeBmp(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  if (size < 14 + 12) {
    error = "The bitmap file ends inside its header.";
    return false;
  }
  const std::size_t offset = Le32(data + 10);
  if (offset < 14 || offset > size) {
    error = "The bitmap file points at pixels outside the file.";
    return false;
  }
  // The file counts the pixel offset from its own start, DecodeDib from the header, so 54 becomes
  // 40.
  return DecodeDib(data + 14, size - 14, offset - 14, false, out, error);
}

// `out` is assigned only at the very end, so a failure leaves the caller's image as it was. With
// iconMask the given pixelOffset is ignored and worked out from the colour table.
bool DecodeDib(const std::uint8_t* dib, std::size_t size, std::size_t pixelOffset, bool iconMask, Image& out,
               std::string& error) {
  DibHeader h;
  if (!ParseDibHeader(dib, size, iconMask, h, error)) return false;
  const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);

  // Some writers keep a shorter colour table than the depth allows and say so only by where the
  // pixels start.
  if (!iconMask && h.colors && pixelOffset > h.paletteOffset) {
    // With the table at 40 and the pixels at 104, there is room for 64 / 4 = 16 colours, even if
    // the header implies 256. Without this, pixel bytes would be read as colours.
    const std::size_t room = (pixelOffset - h.paletteOffset) / h.paletteEntrySize;
    if (room > 0 && room < h.colors) h.colors = static_cast<std::uint32_t>(room);
  }
  std::uint8_t palette[256][4];
  std::memset(palette, 0, sizeof palette);
  if (h.colors) {
    const std::size_t bytes = std::size_t{h.colors} * h.paletteEntrySize;
    if (h.paletteOffset > size || bytes > size - h.paletteOffset) {
      error = "The bitmap's colour table is cut short.";
      return false;
    }
    for (std::uint32_t i = 0; i < h.colors; ++i) {
      // The file stores blue, green, red. A fourth byte, where there is one, is ignored, and the
      // entry becomes opaque.
      const std::uint8_t* e = dib + h.paletteOffset + i * h.paletteEntrySize;
      palette[i][0] = e[2];
      palette[i][1] = e[1];
      palette[i][2] = e[0];
      palette[i][3] = 255;
    }
    // Pixels of an index past the table show as its first colour.
    for (std::uint32_t i = h.colors; i < 256; ++i) std::memcpy(palette[i], palette[0], 4);
  }
  // In an icon the pixels follow the colour table directly.
  if (iconMask) pixelOffset = h.paletteOffset + std::size_t{h.colors} * h.paletteEntrySize;
  if (pixelOffset > size) {
    error = "The bitmap points at pixels outside the file.";
    return false;
  }
  const std::uint8_t* bits = dib + pixelOffset;
  const std::size_t available = size - pixelOffset;
  const std::size_t stride = static_cast<std::size_t>(h.stride);

  Image image;
  bool alphaUsed = false;
  if (h.compression == kRle4 || h.compression == kRle8) {
    // Pixels the runs skip stay transparent.
    if (!image.Create(width, height, {0, 0, 0, 0})) {
      error = image.lastError();
      return false;
    }
    const bool four = h.compression == kRle4;
    std::size_t i = 0;
    int x = 0, y = 0;  // y counts up from the bottom row
    // Pixels outside the picture are dropped, but x still advances, so a run that is too long does
    // not spill into the next row.
    auto put = [&](int index) {
      if (x < width && y < height) std::memcpy(image.scanLine(height - 1 - y) + x * 4, palette[index], 4);
      ++x;
    };
    bool ended = false;
    while (!ended) {
      if (i + 2 > available) {
        error = "The bitmap's compressed pixels are cut short.";
        return false;
      }
      const int count = bits[i], value = bits[i + 1];
      i += 2;
      if (count > 0) {
        // At 4 bits the two halves of the byte alternate, high half first: count 5 with value 0x12
        // gives 1, 2, 1, 2, 1.
        for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 15 : value >> 4) : value);
        continue;
      }
      switch (value) {
        // A zero count makes the second byte a command: 0 ends the row, 1 ends the picture, 2
        // moves ahead by the next two bytes, and larger values announce that many literal pixels.
        case 0: x = 0; ++y; break;
        case 1: ended = true; break;
        case 2:
          if (i + 2 > available) {
            error = "The bitmap's compressed pixels are cut short.";
            return false;
          }
          x += bits[i];
          y += bits[i + 1];
          i += 2;
          break;
        default: {
          const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
          if (bytes > available - i) {
            error = "The bitmap's compressed pixels are cut short.";
            return false;
          }
          for (int k = 0; k < value; ++k)
            put(four ? ((k & 1) ? bits[i + k / 2] & 15 : bits[i + k / 2] >> 4) : bits[i + k]);
          // Literal data is padded to an even length: 5 pixels at 4 bits take 3 bytes and one of
          // padding. If the padding is missing at the very end, the check at the top of the loop
          // reports it.
          i += (bytes + 1) & ~std::size_t{1};
          break;
        }
      }
      // Once y passes the top row the picture is complete, so an end command is not needed after
      // it.
      if (y >= height) ended = true;
    }
  } else {
    // Checked once for all rows, padding included, so the row loop can read without further tests.
    if (static_cast<std::uint64_t>(stride) * height > available) {
      error = "The bitmap's pixels are cut short.";
      return false;
    }
    if (!image.Allocate(width, height)) {
      error = image.lastError();
      return false;
    }
    Channel ch[4];
    if (h.bpp == 16) {
      // 16-bit pixels without masks have five bits for each colour. The zero alpha mask leaves the
      // top bit unused and makes Extract return 255.
      const std::uint32_t def[4] = {0x7C00, 0x03E0, 0x001F, 0};
      for (int k = 0; k < 4; ++k) ch[k] = MakeChannel(h.hasMasks ? h.masks[k] : def[k]);
    } else if (h.bpp == 32 && h.hasMasks) {
      for (int k = 0; k < 4; ++k) ch[k] = MakeChannel(h.masks[k]);
    }
    const bool maskedAlpha = ch[3].max != 0;
    for (int row = 0; row < height; ++row) {
      const std::uint8_t* src = bits + stride * static_cast<std::size_t>(row);
      std::uint8_t* dst = image.scanLine(h.topDown ? row : height - 1 - row);
      switch (h.bpp) {
        case 1:
        case 4:
        case 8: {
          const int perByte = 8 / h.bpp, mask = (1 << h.bpp) - 1;
          for (int x = 0; x < width; ++x) {
            // The leftmost pixel sits in the highest bits: at 4 bits x = 0 gives shift 4 and x = 1
            // gives shift 0, while at 1 bit x = 0 gives shift 7.
            const int shift = 8 - h.bpp * (x % perByte + 1);
            std::memcpy(dst + x * 4, palette[(src[x / perByte] >> shift) & mask], 4);
          }
          break;
        }
        case 16:
          for (int x = 0; x < width; ++x) {
            const std::uint32_t v = Le16(src + x * 2);
            dst[x * 4] = Extract(ch[0], v, 0);
            dst[x * 4 + 1] = Extract(ch[1], v, 0);
            dst[x * 4 + 2] = Extract(ch[2], v, 0);
            dst[x * 4 + 3] = Extract(ch[3], v, 255);
          }
          alphaUsed = maskedAlpha;
          break;
        case 24:
          for (int x = 0; x < width; ++x) {
            dst[x * 4] = src[x * 3 + 2];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3];
            dst[x * 4 + 3] = 255;
          }
          break;
        case 32:
          if (h.hasMasks) {
            for (int x = 0; x < width; ++x) {
              const std::uint32_t v = Le32(src + x * 4);
              dst[x * 4] = Extract(ch[0], v, 0);
              dst[x * 4 + 1] = Extract(ch[1], v, 0);
              dst[x * 4 + 2] = Extract(ch[2], v, 0);
              dst[x * 4 + 3] = Extract(ch[3], v, 255);
              if (dst[x * 4 + 3]) alphaUsed = true;
            }
          } else {
            for (int x = 0; x < width; ++x) {
              dst[x * 4] = src[x * 4 + 2];
              dst[x * 4 + 1] = src[x * 4 + 1];
              dst[x * 4 + 2] = src[x * 4];
              dst[x * 4 + 3] = src[x * 4 + 3];
              if (src[x * 4 + 3]) alphaUsed = true;
            }
          }
          break;
      }
    }
    // The fourth byte of a 32-bit bitmap is often left zero; then it is no alpha channel.
    if (h.bpp == 32 && !alphaUsed) {
      std::uint8_t* p = image.bits();
      for (std::size_t i = 0, n = std::size_t{static_cast<std::size_t>(width)} * height; i < n; ++i) p[i * 4 + 3] = 255;
    }
  }

  // An icon's mask marks transparent pixels, unless its colours carry their own alpha.
  if (iconMask && !(h.bpp == 32 && alphaUsed)) {
    const std::size_t colorBytes = stride * static_cast<std::size_t>(height);
    // The mask has one bit per pixel and its own padding to 32 bits, so a width of 48 takes 8
    // bytes a row.
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // The mask follows the colour rows. If it does not fit in the remaining data, the icon is
    // still accepted and keeps its alpha as it is.
    if (colorBytes <= available && maskStride * height <= available - colorBytes) {
      const std::uint8_t* mask = bits + colorBytes;
      for (int row = 0; row < height; ++row) {
        const std::uint8_t* m = mask + maskStride * static_cast<std::size_t>(row);
        std::uint8_t* dst = image.scanLine(height - 1 - row);
        for (int x = 0; x < width; ++x)
          if ((m[x / 8] >> (7 - x % 8)) & 1) dst[x * 4 + 3] = 0;
      }
    }
  }
  out = std::move(image);
  return true;
}

bool EncodeBmp(const Image& image, std::string& out, std::string& error) {
  const int width = image.width(), height = image.height();
  const bool alpha = image.HasTransparency();
  const std::uint32_t headerSize = alpha ? 108 : 40;
  const std::uint32_t bpp = alpha ? 32 : 24;
  const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  const std::uint64_t imageBytes = static_cast<std::uint64_t>(stride) * height;
  // For an opaque picture of 2 by 2 a row takes 8 bytes, so the file has 14 + 40 + 16 = 70. The
  // header stores this size in 32 bits, hence the limit below.
  const std::uint64_t fileSize = 14 + headerSize + imageBytes;
  if (fileSize > 0xFFFFFFFFull) {
    error = "The picture is too large for a bitmap file.";
    return false;
  }
  out.clear();
  out.reserve(static_cast<std::size_t>(fileSize));
  out += "BM";
  PutLe32(out, static_cast<std::uint32_t>(fileSize));
  PutLe32(out, 0);
  // The pixels follow the headers directly, at offset 54 without alpha and 122 with it, because no
  // colour table is written.
  PutLe32(out, 14 + headerSize);
  PutLe32(out, headerSize);
  PutLe32(out, static_cast<std::uint32_t>(width));
  PutLe32(out, static_cast<std::uint32_t>(height));  // bottom up
  PutLe16(out, 1);
  PutLe16(out, bpp);
  PutLe32(out, alpha ? kBitfields : kRgb);
  PutLe32(out, static_cast<std::uint32_t>(imageBytes));
  PutLe32(out, 2835);  // 72 dpi
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  if (alpha) {
    // The masks for red, green, blue and alpha land at offset 40 of the header, where
    // ParseDibHeader looks for them. They match the byte order blue, green, red, alpha written
    // below.
    PutLe32(out, 0x00FF0000);
    PutLe32(out, 0x0000FF00);
    PutLe32(out, 0x000000FF);
    PutLe32(out, 0xFF000000);
    out += "BGRs";  // sRGB, stored little-endian
    // These 48 bytes complete the header: 40 + 16 for the masks + 4 + 48 = 108, the size announced
    // above.
    out.append(36 + 12, '\0');  // end points and gamma, unused for sRGB
  }
  // One buffer serves all rows. The loop does not touch the padding at its end, so those bytes
  // stay zero.
  std::string row(stride, '\0');
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* src = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      char* d = row.data() + static_cast<std::size_t>(x) * (bpp / 8);
      d[0] = static_cast<char>(src[x * 4 + 2]);
      d[1] = static_cast<char>(src[x * 4 + 1]);
      d[2] = static_cast<char>(src[x * 4]);
      if (alpha) d[3] = static_cast<char>(src[x * 4 + 3]);
    }
    out += row;
  }
  return true;
}

}  // namespace ob::imaging
