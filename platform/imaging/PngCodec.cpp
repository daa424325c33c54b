/*
 * Probes, decodes and encodes PNG pictures held in memory, leaving chunk and compression work to
 * libpng. The probe checks the fixed header bytes itself and does not start libpng. Decoding runs
 * in two guarded steps, header then rows, because the pixel buffer can only be allocated once the
 * size is known. Both steps share one PngIo, which carries the read position and the error text.
 * Encoding is a single guarded step that appends libpng's output to the caller's string.
 */
#include "platform/imaging/Codecs.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// libpng reports errors by longjmp. Every function below that calls setjmp keeps only trivially
// destructible locals, so the jump skips no destructor; buffers are owned by their callers.

namespace ob::imaging {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Registered as both the error pointer and the I/O pointer of libpng, so the callbacks need no
// globals. Reading uses data, size and pos, with pos never above size; writing uses only out.
struct PngIo {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  std::string* out = nullptr;
  char message[256] = {};
};

// Must not return, as libpng cannot go on after an error. The text is copied before the jump
// because msg may lie in a stack frame that the jump discards. The jump lands in the setjmp of the
// guarded function now running, which then returns false.
void OnError(png_structp png, png_const_charp msg) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof io->message, "%s", msg ? msg : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  // Comparing with what is left, rather than testing pos + n, cannot overflow. With size 100 and
  // pos 96, a request for 8 bytes fails and nothing is copied.
  if (n > io->size - io->pos) png_error(png, "the file ends too early");
  std::memcpy(out, io->data + io->pos, n);
  io->pos += n;
}

void WriteToString(png_structp png, png_bytep data, png_size_t n) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  // An exception must not travel through libpng's C frames, so it is caught here. The failure is
  // only noted inside the handler, because png_error jumps and would leave the catch block without
  // ending it.
  bool ok = true;
  try {
    io->out->append(reinterpret_cast<const char*>(data), n);
  } catch (...) {
    ok = false;
  }
  if (!ok) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

struct Header {
  png_uint_32 width = 0, height = 0;
  int transparentIndex = -1;
  Rgba transparentColor{0, 0, 0, 0};
};

// Reads everything before the pixel data, then sets up conversions that turn each colour type into
// rows of width * 4 bytes. It must succeed before ReadRows runs on the same png.
bool ReadHeader(png_structp png, png_infop info, Header* h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  h->width = png_get_image_width(png, info);
  h->height = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);

  // A palette with one fully transparent entry and otherwise opaque ones is a transparent colour.
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  png_colorp palette = nullptr;
  int paletteCount = 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &paletteCount) &&
      png_get_tRNS(png, info, &alpha, &alphaCount, nullptr)) {
    // The alpha list may be shorter than the palette; entries beyond it are opaque. Alphas {255,
    // 0, 255} give clear = 1 and are recorded, while {0, 0} or {0, 128} leave the index at -1 and
    // show only in the pixels' alpha.
    int clear = -1, clearCount = 0;
    bool partial = false;
    for (int i = 0; i < alphaCount && i < paletteCount; ++i) {
      if (alpha[i] == 0) {
        if (clear < 0) clear = i;
        ++clearCount;
      } else if (alpha[i] != 255) {
        partial = true;
      }
    }
    if (clearCount == 1 && !partial) {
      h->transparentIndex = clear;
      h->transparentColor = {palette[clear].red, palette[clear].green, palette[clear].blue, 0};
    }
  }

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Adds an opaque fourth byte where the conversions above produced no alpha channel; libpng
  // ignores the filler for rows that already have one.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // ReadRows writes straight into image lines of four bytes per pixel, so a longer row would
  // overrun its line. A width of 10 must give 40 here.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(h->width) * 4) png_error(png, "unexpected pixel layout");
  return true;
}

// Needs its own setjmp: the jump target set in ReadHeader became invalid when that function
// returned.
bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool WritePng(png_structp png, png_infop info, const Image* image, bool alpha, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width()), static_cast<png_uint_32>(image->height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Opaque pictures are written as RGB: the filler byte of each pixel is dropped on the way out.
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool ProbePng(ByteReader& in, ImageSize& size, std::string& error) {
  // 8 signature bytes, 4 of chunk length, 4 of chunk type, 13 of IHDR data and 4 of CRC make 33.
  std::uint8_t h[33];
  if (!in.ReadAt(0, h, sizeof h)) {
    error = "The PNG file ends inside its header.";
    return false;
  }
  if (std::memcmp(h, kSignature, 8) != 0 || Be32(h + 8) != 13 || std::memcmp(h + 12, "IHDR", 4) != 0) {
    error = "The PNG file has no valid header.";
    return false;
  }
  // The CRC covers the type and the data but not the length: 4 + 13 = 17 bytes from offset 12,
  // with the stored value at 12 + 17 = 29.
  if (crc32(crc32(0, nullptr, 0), h + 12, 17) != Be32(h + 29)) {
    error = "The PNG header is damaged (CRC error).";
    return false;
  }
  std::uint32_t w = Be32(h + 16), ht = Be32(h + 20);
  int depth = h[24], color = h[25];
  bool validDepth = false;
  switch (color) {
    case 0: validDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 3: validDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 2: case 4: case 6: validDepth = depth == 8 || depth == 16; break;
    default: break;
  }
  // Compression and filter method must be 0 and interlacing 0 or 1. The size limit is the largest
  // value PNG allows and also keeps the casts to int below from turning negative.
  if (!validDepth || h[26] != 0 || h[27] != 0 || h[28] > 1 || w > 0x7FFFFFFFu || ht > 0x7FFFFFFFu) {
    error = "The PNG header is not valid.";
    return false;
  }
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(ht);
  return CheckSize(size.width, size.height, error);
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  PngIo io;
  io.data = data;
  io.size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "Not enough memory to read the PNG picture.";
    return false;
  }
  // Holds the addresses of png and info and frees both on each return from here on, including
  // those after a libpng error.
  struct Destroy {
    png_structp* png;
    png_infop* info;
    ~Destroy() { png_destroy_read_struct(png, info, nullptr); }
  } destroy{&png, &info};
  png_set_read_fn(png, &io, ReadFromMemory);
  // Ancillary chunks beyond the ones read above are of no use here.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);

  Header h;
  if (!ReadHeader(png, info, &h)) {
    error = std::string("The PNG picture cannot be read: ") + io.message + ".";
    return false;
  }
  if (!CheckSize(h.width, h.height, error)) return false;
  Image image;
  if (!image.Allocate(static_cast<int>(h.width), static_cast<int>(h.height))) {
    error = image.lastError();
    return false;
  }
  // The row pointers lead into the image itself, so libpng decodes in place without a second pixel
  // buffer.
  std::vector<png_bytep> rows(h.height);
  for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = image.scanLine(static_cast<int>(y));
  if (!ReadRows(png, rows.data())) {
    error = std::string("The PNG picture is damaged: ") + io.message + ".";
    return false;
  }
  if (h.transparentIndex >= 0) {
    image.setTransparentIndex(h.transparentIndex);
    // The pixels already carry the transparency; only the colour is recorded.
    image.setTransparentColor(h.transparentColor, false);
  }
  // The caller's picture is replaced only now; the failing returns above leave it as it was.
  out = std::move(image);
  return true;
}

bool EncodePng(const Image& image, std::string& out, std::string& error) {
  PngIo io;
  io.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "Not enough memory to write the PNG picture.";
    return false;
  }
  struct Destroy {
    png_structp* png;
    png_infop* info;
    ~Destroy() { png_destroy_write_struct(png, info); }
  } destroy{&png, &info};
  png_set_write_fn(png, &io, WriteToString, FlushNothing);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
  // libpng's row type is not const, but writing only reads the rows.
  for (int y = 0; y < image.height(); ++y) rows[y] = const_cast<png_bytep>(image.scanLine(y));
  if (!WritePng(png, info, &image, image.HasTransparency(), rows.data())) {
    error = std::string("The PNG picture cannot be written: ") + io.message + ".";
    return false;
  }
  return true;
}

}  // namespace ob::imaging
