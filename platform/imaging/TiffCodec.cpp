/*
 * Reads and writes TIFF pictures through libtiff, probing from a file on disk and decoding or
 * encoding in memory. For memory work the Mem callbacks present a MemoryFile as a seekable file,
 * backed by the caller's bytes when reading and by the output string when writing. Error text from
 * libtiff is gathered per call in a Messages object. That object and the MemoryFile are declared
 * before the TIFF handle, so they outlive it; closing the handle can still use both.
 */
#include "platform/imaging/Codecs.h"

#include <fcntl.h>
#include <unistd.h>

#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ob::imaging {

namespace {

// libtiff allocates per strip or tile; no single buffer of a sane picture comes near this.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{512} << 20;

struct Messages {
  char text[256] = {};
};

// Keeps the first message only, since later ones tend to be consequences of it. Returning 1 marks
// the error as handled, so libtiff does not pass it to its global handler.
int OnError(TIFF*, void* user, const char*, const char* fmt, va_list ap) {
  auto* m = static_cast<Messages*>(user);
  if (m && !m->text[0]) std::vsnprintf(m->text, sizeof m->text, fmt, ap);
  return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct Options {
  TIFFOpenOptions* opts;
  explicit Options(Messages* m) : opts(TIFFOpenOptionsAlloc()) {
    if (!opts) return;
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, kMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(opts, OnError, m);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, OnWarning, nullptr);
  }
  ~Options() {
    if (opts) TIFFOpenOptionsFree(opts);
  }
};

struct CloseTiff {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// A growable file in memory for reading and writing.
struct MemoryFile {
  const std::uint8_t* data = nullptr;
  std::string* out = nullptr;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
};

// Returns a short count at the end of the data and 0 at or past it. When writing, the source
// pointer is fetched anew on each call, because a resize in MemWrite can move the string's
// storage.
tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (n <= 0 || f->pos >= f->size) return 0;
  const std::uint64_t k = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), f->size - f->pos);
  const std::uint8_t* src = f->out ? reinterpret_cast<const std::uint8_t*>(f->out->data()) : f->data;
  std::memcpy(buf, src + f->pos, k);
  f->pos += k;
  return static_cast<tmsize_t>(k);
}

// Overwrites in place or grows the string as needed; a gap left by seeking past the end is filled
// with zeros. Failed allocation becomes -1, because exceptions must not pass through libtiff's C
// code.
tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (!f->out || n < 0) return -1;
  try {
    const std::uint64_t end = f->pos + static_cast<std::uint64_t>(n);
    if (end > f->out->size()) f->out->resize(end);
    std::memcpy(f->out->data() + f->pos, buf, static_cast<std::size_t>(n));
    f->pos = end;
    f->size = std::max<std::uint64_t>(f->size, end);
  } catch (...) {
    return -1;
  }
  return n;
}

toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  std::uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
  // The offset type is unsigned, so a backward seek arrives as a huge number and the sum wraps to
  // the right place: base 100 with an offset of -10 gives 90.
  f->pos = base + off;
  return f->pos;
}

// Nothing to release: the bytes belong to the caller.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }
// Returning 0 refuses a memory mapping, so libtiff uses MemRead instead.
int MemMap(thandle_t, void**, toff_t*) { return 0; }
void MemUnmap(thandle_t, void*, toff_t) {}

bool ReadSize(TIFF* tif, ImageSize& size, std::string& error) {
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h)) {
    error = "The TIFF picture has no size.";
    return false;
  }
  // Checked before the casts, which would otherwise give negative sizes.
  if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
    error = "The picture is too large.";
    return false;
  }
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(h);
  return CheckSize(w, h, error);
}

std::string Reason(const Messages& m) { return m.text[0] ? std::string(": ") + m.text : std::string(); }

}  // namespace

bool ProbeTiffFile(const std::string& path, ImageSize& size, std::string& error) {
  Messages messages;
  Options options(&messages);
  // Once the open below succeeds, the TIFF handle owns the descriptor and closes it; until then
  // this function must.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Cannot open \"" + path + "\".";
    return false;
  }
  // "m": read the directory with plain reads; nothing else of the file is touched.
  std::unique_ptr<TIFF, CloseTiff> tif(TIFFFdOpenExt(fd, path.c_str(), "rm", options.opts));
  if (!tif) {
    ::close(fd);
    error = "The TIFF file cannot be read" + Reason(messages) + ".";
    return false;
  }
  return ReadSize(tif.get(), size, error);
}

bool DecodeTiff(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  Messages messages;
  Options options(&messages);
  MemoryFile file;
  file.data = data;
  file.size = size;
  std::unique_ptr<TIFF, CloseTiff> tif(TIFFClientOpenExt("picture", "rm", &file, MemRead, MemWrite, MemSeek, MemClose,
                                                         MemSize, MemMap, MemUnmap, options.opts));
  if (!tif) {
    error = "The TIFF picture cannot be read" + Reason(messages) + ".";
    return false;
  }
  ImageSize dims;
  if (!ReadSize(tif.get(), dims, error)) return false;
  char why[1024] = {};
  // Asks whether the RGBA reader can convert this kind of picture before memory for the pixels is
  // allocated.
  if (!TIFFRGBAImageOK(tif.get(), why)) {
    error = std::string("The TIFF picture is of a kind that is not supported: ") + why + ".";
    return false;
  }
  Image image;
  if (!image.Allocate(dims.width, dims.height)) {
    error = image.lastError();
    return false;
  }
  // libtiff packs each pixel as R | G << 8 | B << 16 | A << 24: the byte order we keep on a
  // little-endian machine.
  auto* raster = reinterpret_cast<std::uint32_t*>(image.bits());
  // The top-left orientation makes libtiff deliver the top row first. The final 0 tells it to
  // carry on after a read error and decode what it can.
  if (!TIFFReadRGBAImageOriented(tif.get(), static_cast<std::uint32_t>(dims.width),
                                 static_cast<std::uint32_t>(dims.height), raster, ORIENTATION_TOPLEFT, 0)) {
    error = "The TIFF picture is damaged" + Reason(messages) + ".";
    return false;
  }
  std::uint8_t* p = image.bits();
  const std::size_t count = static_cast<std::size_t>(dims.width) * dims.height;
  if constexpr (std::endian::native == std::endian::big) {
    // On a big-endian machine the packed value lies in memory as A, B, G, R; reversing each group
    // of four gives R, G, B, A.
    for (std::size_t i = 0; i < count; ++i) std::reverse(p + i * 4, p + i * 4 + 4);
  }
  // The pixels come back with their colour multiplied by alpha.
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    const int a = p[3];
    if (a == 255) continue;
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    // Divides by alpha with rounding: a stored 50 at alpha 128 gives (12750 + 64) / 128 = 100. The
    // min is needed when a colour exceeds its alpha: 130 at alpha 128 would give 259. Alpha 0 is
    // handled above, as it would divide by zero.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a));
  }
  out = std::move(image);
  return true;
}

bool EncodeTiff(const Image& image, std::string& out, std::string& error) {
  Messages messages;
  Options options(&messages);
  // The new MemoryFile starts with size 0, so the string must be empty too; old bytes could
  // otherwise remain after the end of the TIFF.
  out.clear();
  MemoryFile file;
  file.out = &out;
  TIFF* raw = TIFFClientOpenExt("picture", "w", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                                MemUnmap, options.opts);
  if (!raw) {
    error = "The TIFF picture cannot be written" + Reason(messages) + ".";
    return false;
  }
  std::unique_ptr<TIFF, CloseTiff> tif(raw);
  const bool alpha = image.HasTransparency();
  const int samples = alpha ? 4 : 3;
  const auto w = static_cast<std::uint32_t>(image.width()), h = static_cast<std::uint32_t>(image.height());
  TIFFSetField(raw, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(raw, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(raw, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(raw, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(raw, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(raw, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(raw, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (alpha) {
    // Declares the colours as not multiplied by alpha, which is how they are copied from the image
    // below.
    const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(raw, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  TIFFSetField(raw, TIFFTAG_COMPRESSION,
               TIFFIsCODECConfigured(COMPRESSION_ADOBE_DEFLATE) ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
  // The default strip size depends on the row size and the codec, so the dimensions, samples and
  // compression must be set first.
  TIFFSetField(raw, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(raw, 0));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * samples);
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* src = image.scanLine(static_cast<int>(y));
    // Copies the first 3 or 4 bytes of each 4-byte pixel, so an opaque picture loses its alpha
    // byte here.
    for (std::uint32_t x = 0; x < w; ++x)
      std::memcpy(row.data() + x * samples, src + x * 4, static_cast<std::size_t>(samples));
    if (TIFFWriteScanline(raw, row.data(), y, 0) < 0) {
      error = "The TIFF picture cannot be written" + Reason(messages) + ".";
      return false;
    }
  }
  tif.reset();  // writes the directory
  // TIFFClose returns no result, so a failure while finishing the file shows up only as a recorded
  // message. This also catches errors from the TIFFSetField calls, whose results are not tested.
  if (messages.text[0]) {
    error = "The TIFF picture cannot be written" + Reason(messages) + ".";
    return false;
  }
  return true;
}

}  // namespace ob::imaging
