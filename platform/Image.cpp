/*
 * Keeps a picture as 8-bit RGBA in one heap block, four bytes a pixel, and loads, edits and saves
 * it. The leading bytes of the data, not the file name, choose the codec. Load and LoadFromMemory
 * both end in LoadBuffer, which decodes into a fresh Image and moves it over this one only on
 * success, so a failed load keeps the old picture. Edits work in place or build a second block and
 * take it over. Failing methods go through Fail, which stores the message and returns false.
 */
#include "platform/Image.h"

#include "platform/imaging/Codecs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

namespace ob {

namespace {

// Pictures come from users' folders; a file larger than this is no menu picture.
constexpr std::uint64_t kMaxFileBytes = 512ull << 20;

// Sole owner of a descriptor, closed on every way out of the scope. Copying is deleted because a
// second owner would close the same number again, by then perhaps another open file.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Borrows the descriptor and does not close it, so the Fd must outlive the reader. The size is the
// one taken at opening.
class FileReader : public imaging::ByteReader {
 public:
  FileReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t n) override {
    // Subtracting instead of adding offset and n avoids wrap-around, and the first test keeps the
    // subtraction from going below zero. With size 100 and offset 90, n = 20 fails because 20 >
    // 10.
    if (offset > size_ || n > size_ - offset) return false;
    auto* p = static_cast<std::uint8_t*>(out);
    while (n > 0) {
      // pread may deliver less than asked, so the loop goes on from where it stopped. The offset
      // is passed each time and the descriptor's own position stays unchanged.
      ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // 0 means the file ended early, for instance because it shrank after its size was taken;
      // failing here keeps a half-filled buffer from passing as data.
      if (got <= 0) return false;
      p += got;
      offset += static_cast<std::uint64_t>(got);
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

// On true the caller owns fd and must close it; on false fd is -1 and error holds the message.
bool OpenRegularFile(const std::string& path, int& fd, std::uint64_t& size, std::string& error) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Cannot open the file \"" + path + "\": " + std::strerror(errno) + ".";
    return false;
  }
  struct stat st {};
  // A directory can be opened for reading too, so the type is checked, and on the descriptor
  // rather than the path, so it concerns the very file that was opened.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    error = "\"" + path + "\" is not a file.";
    return false;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One channel from a position t on the colour circle (1 = full turn): it climbs from p to q in the
// first sixth, stays at q up to a half, falls back to p by two thirds and stays there. One wrap
// either way is enough, as HslToRgb passes a hue within 0..1 shifted by at most a third.
double HueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

}  // namespace

bool imaging::MemoryReader::ReadAt(std::uint64_t offset, void* out, std::size_t n) {
  if (offset > size_ || n > size_ - offset) return false;
  std::memcpy(out, data_ + offset, n);
  return true;
}

bool imaging::CheckSize(std::int64_t width, std::int64_t height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "The picture has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ").";
    return false;
  }
  // Each side is tested before the product, so only sides within the limit are ever multiplied.
  if (width > kMaxImagePixels || height > kMaxImagePixels || width * height > kMaxImagePixels) {
    error = "The picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
            " pixels).";
    return false;
  }
  return true;
}

// Hue comes out in degrees, saturation and lightness in 0..1. Pure green (0, 255, 0) has mx = 1
// and mn = 0, so l = 0.5, s = 1 and h = (0 - 0) / 1 + 2, which times 60 is 120.
Hsl RgbToHsl(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8) {
  double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl out;
  out.l = (mx + mn) / 2;
  double d = mx - mn;
  // A grey has no hue; leaving here also keeps d = 0 from becoming a divisor below.
  if (d <= 0) return out;
  out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  double h;
  // Comparing doubles exactly works because mx is a copy of one of the three. Adding 6 keeps reds
  // that lean to blue positive: (255, 0, 128) gives about 5.5, or 330 degrees, instead of -30.
  if (mx == r)
    h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  out.h = std::fmod(h * 60, 360.0);
  return out;
}

// The inverse of RgbToHsl, with alpha 255. Saturation and lightness are clamped, while a hue
// outside the circle wraps.
Rgba HslToRgb(const Hsl& hsl) {
  double s = std::clamp(hsl.s, 0.0, 1.0), l = std::clamp(hsl.l, 0.0, 1.0);
  double h = std::fmod(hsl.h, 360.0);
  // fmod keeps the sign of its first argument, so -30 stays -30 until this makes it 330.
  if (h < 0) h += 360;
  h /= 360;
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  if (s <= 0) {
    std::uint8_t v = byte(l);
    return {v, v, v, 255};
  }
  // q is the strongest and p the weakest channel, with the lightness halfway between them. For hue
  // 120, s = 1 and l = 0.5, q = 1 and p = 0; green is read at t = 1/3 and gets q, red and blue at
  // 2/3 and 0 get p, which gives (0, 255, 0).
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  return {byte(HueToChannel(p, q, h + 1.0 / 3)), byte(HueToChannel(p, q, h)),
          byte(HueToChannel(p, q, h - 1.0 / 3)), 255};
}

// Each test checks the length before touching a byte, so short data, or a null pointer with n = 0,
// gives kImageUnknown.
ImageFormat DetectImageFormat(const std::uint8_t* p, std::size_t n) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 8 && std::memcmp(p, kPng, 8) == 0) return kImagePng;
  if (n >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) return kImageGif;
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return kImageJpeg;
  if (n >= 14 && p[0] == 'B' && p[1] == 'M') return kImageBmp;
  // The four fixed bytes are a weak signature, so the picture count in the next two must also be
  // nonzero.
  if (n >= 6 && p[0] == 0 && p[1] == 0 && p[2] == 1 && p[3] == 0 && (p[4] | p[5]) != 0) return kImageIco;
  // "II" marks little-endian and "MM" big-endian files; the number 42 follows in that byte order.
  if (n >= 4 && ((p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) ||
                 (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42)))
    return kImageTiff;
  return kImageUnknown;
}

// Finds the size through a format's probe without decoding pixels. On failure width and height are
// 0; errorOut may be null and is emptied on success.
bool ReadImageSize(const std::string& path, int& width, int& height, std::string* errorOut) {
  width = 0;
  height = 0;
  std::string error;
  auto fail = [&] {
    if (errorOut) *errorOut = error;
    return false;
  };
  int raw = -1;
  std::uint64_t fileSize = 0;
  if (!OpenRegularFile(path, raw, fileSize, error)) return fail();
  Fd fd(raw);
  FileReader in(fd.get(), fileSize);
  std::uint8_t head[16] = {};
  // A file shorter than the buffer is read only as far as it goes, since ReadAt refuses a range
  // past the end.
  std::size_t headSize = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, sizeof head));
  if (!in.ReadAt(0, head, headSize)) {
    error = "Cannot read \"" + path + "\".";
    return fail();
  }
  imaging::ImageSize size;
  bool ok = false;
  switch (DetectImageFormat(head, headSize)) {
    case kImagePng: ok = imaging::ProbePng(in, size, error); break;
    case kImageGif: ok = imaging::ProbeGif(in, size, error); break;
    case kImageJpeg: ok = imaging::ProbeJpeg(in, size, error); break;
    case kImageBmp: ok = imaging::ProbeBmp(in, size, error); break;
    case kImageIco: ok = imaging::ProbeIco(in, size, error); break;
    case kImageTiff: ok = imaging::ProbeTiffFile(path, size, error); break;
    case kImageUnknown: error = "\"" + path + "\" is not a picture of a known type."; break;
  }
  // A size the probe accepted must still pass the limit that Reserve applies, so a picture too
  // large to be held is refused here as well.
  if (!ok || !imaging::CheckSize(size.width, size.height, error)) return fail();
  width = size.width;
  height = size.height;
  if (errorOut) errorOut->clear();
  return true;
}

// Copies the pixels into a block of its own. Unlike the methods that return false, it throws when
// memory runs out, as a constructor has no result to report with.
Image::Image(const Image& other)
    : width_(other.width_),
      height_(other.height_),
      type_(other.type_),
      transparentIndex_(other.transparentIndex_),
      transparentColor_(other.transparentColor_),
      error_(other.error_) {
  if (other.pixels_) {
    std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 4;
    pixels_.reset(static_cast<std::uint8_t*>(std::malloc(bytes)));
    if (!pixels_) throw std::bad_alloc();
    std::memcpy(pixels_.get(), other.pixels_.get(), bytes);
  }
}

Image::Image(Image&& other) noexcept
    : pixels_(std::move(other.pixels_)),
      width_(other.width_),
      height_(other.height_),
      type_(other.type_),
      transparentIndex_(other.transparentIndex_),
      transparentColor_(other.transparentColor_),
      error_(std::move(other.error_)) {
  // Without this the source would keep its width and height with no pixels behind them.
  other.Clear();
}

Image& Image::operator=(Image&& other) noexcept {
  // Moving a picture onto itself would otherwise end in Clear and lose it.
  if (this != &other) {
    pixels_ = std::move(other.pixels_);
    width_ = other.width_;
    height_ = other.height_;
    type_ = other.type_;
    transparentIndex_ = other.transparentIndex_;
    transparentColor_ = other.transparentColor_;
    error_ = std::move(other.error_);
    other.Clear();
  }
  return *this;
}

Image& Image::operator=(const Image& other) {
  if (this != &other) {
    // The copy may throw, and it does so before this picture is touched; the move after it cannot.
    Image copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Const because Encode and Save report through it too. Returning false lets callers write "return
// Fail(...)".
bool Image::Fail(std::string message) const {
  error_ = std::move(message);
  return false;
}

// Must stay the counterpart of the malloc and calloc that allocate the pixels; delete[] on such a
// block is undefined.
void Image::FreePixels::operator()(std::uint8_t* p) const { std::free(p); }

// Replaces the block and the size together, and only once the new memory is there; on failure the
// old picture stays. Type and transparent colour are not touched.
bool Image::Reserve(int width, int height, bool zeroed) {
  std::string error;
  if (!imaging::CheckSize(width, height, error)) return Fail(error);
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  void* memory = zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
  if (!memory) return Fail("Not enough memory for a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels.");
  pixels_.reset(static_cast<std::uint8_t*>(memory));
  width_ = width;
  height_ = height;
  return true;
}

// The pixels are uninitialised, so the caller has to write every one of them.
bool Image::Allocate(int width, int height) { return Reserve(width, height, false); }

bool Image::Create(int width, int height, Rgba fill) {
  // Transparent black is all zero bytes, which calloc already delivers, so no fill pass is needed.
  const bool zero = fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0;
  if (!Reserve(width, height, zero)) return false;
  if (zero) return true;
  std::uint8_t px[4] = {fill.r, fill.g, fill.b, fill.a};
  std::uint8_t* p = pixels_.get();
  std::size_t count = static_cast<std::size_t>(width) * height;
  // memset repeats one byte, so it fits only when all four are equal, as in opaque white; opaque
  // black (0, 0, 0, 255) takes the loop.
  if (px[0] == px[1] && px[1] == px[2] && px[2] == px[3]) {
    std::memset(p, px[0], count * 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) std::memcpy(p + i * 4, px, 4);
  }
  return true;
}

// Leaves error_ alone, so a message stored earlier can still be read. Index -1 means no
// transparent colour is set.
void Image::Clear() {
  pixels_.reset();
  width_ = height_ = 0;
  type_ = kImageUnknown;
  transparentIndex_ = -1;
  transparentColor_ = {0, 0, 0, 0};
}

// Coordinates outside the picture read as transparent black, and setPixel ignores them, so callers
// may run over the edges.
Rgba Image::pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = scanLine(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba c) {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = scanLine(y) + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Matching compares red, green and blue only, whatever the alpha in color. Matched pixels get
// alpha 0 but keep their colour bytes.
void Image::setTransparentColor(Rgba color, bool clearMatchingPixels) {
  transparentColor_ = color;
  transparentColor_.a = 0;
  // A negative index would still say that no colour is set; an index already chosen is kept.
  if (transparentIndex_ < 0) transparentIndex_ = 0;
  if (!pixels_ || !clearMatchingPixels) return;
  std::uint8_t* p = pixels_.get();
  std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    if (p[0] == color.r && p[1] == color.g && p[2] == color.b) p[3] = 0;
  }
}

// Partly transparent pixels count too: an alpha of 254 is enough.
bool Image::HasTransparency() const {
  if (!pixels_) return false;
  const std::uint8_t* p = pixels_.get();
  std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i) {
    if (p[i * 4 + 3] != 255) return true;
  }
  return false;
}

bool Image::Load(const std::string& path) {
  int raw = -1;
  std::uint64_t size = 0;
  std::string error;
  if (!OpenRegularFile(path, raw, size, error)) return Fail(error);
  Fd fd(raw);
  if (size > kMaxFileBytes) return Fail("\"" + path + "\" is too large for a picture.");
  // The nothrow form turns a lack of memory into a message instead of an exception. At least one
  // byte is asked for, so an empty file gets through to LoadBuffer, which names it as empty.
  std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size ? size : 1]);
  if (!data) return Fail("Not enough memory to read \"" + path + "\".");
  FileReader in(fd.get(), size);
  if (size > 0 && !in.ReadAt(0, data.get(), static_cast<std::size_t>(size)))
    return Fail("Cannot read \"" + path + "\".");
  return LoadBuffer(data.get(), static_cast<std::size_t>(size));
}

bool Image::LoadFromMemory(const std::uint8_t* data, std::size_t size) {
  // With size 0 the format test reads nothing, so a null pointer ends as an ordinary load error.
  if (!data) size = 0;
  return LoadBuffer(data, size);
}

bool Image::LoadBuffer(const std::uint8_t* data, std::size_t size) {
  Image fresh;
  std::string error;
  bool ok = false;
  ImageFormat format = DetectImageFormat(data, size);
  switch (format) {
    case kImagePng: ok = imaging::DecodePng(data, size, fresh, error); break;
    case kImageGif: ok = imaging::DecodeGif(data, size, fresh, error); break;
    case kImageJpeg: ok = imaging::DecodeJpeg(data, size, fresh, error); break;
    case kImageBmp: ok = imaging::DecodeBmp(data, size, fresh, error); break;
    case kImageIco: ok = imaging::DecodeIco(data, size, fresh, error); break;
    case kImageTiff: ok = imaging::DecodeTiff(data, size, fresh, error); break;
    case kImageUnknown: error = size == 0 ? "The file is empty." : "The file is not a picture of a known type."; break;
  }
  // A codec that reports success without leaving pixels counts as failed too.
  if (!ok || !fresh.pixels_) return Fail(error.empty() ? "The picture cannot be read." : error);
  // Remembered for SaveAsSourceType. It is set after decoding, so it does not depend on what the
  // codec left there.
  fresh.type_ = format;
  fresh.error_.clear();
  *this = std::move(fresh);
  return true;
}

bool Image::Encode(ImageFormat format, std::string& out) const {
  out.clear();
  if (!pixels_) return Fail("There is no picture to save.");
  std::string error;
  bool ok = false;
  switch (format) {
    case kImagePng: ok = imaging::EncodePng(*this, out, error); break;
    case kImageGif: ok = imaging::EncodeGif(*this, out, error); break;
    case kImageJpeg: ok = imaging::EncodeJpeg(*this, out, error); break;
    case kImageBmp: ok = imaging::EncodeBmp(*this, out, error); break;
    case kImageIco: ok = imaging::EncodeIco(*this, out, error); break;
    case kImageTiff: ok = imaging::EncodeTiff(*this, out, error); break;
    case kImageUnknown: error = "No file type was given for the picture."; break;
  }
  if (!ok) {
    // A codec may have written part of its output before failing; the caller gets an empty string
    // instead.
    out.clear();
    return Fail(error.empty() ? "The picture cannot be encoded." : error);
  }
  return true;
}

// Writes a temporary file next to the target and renames it over the target once complete, so a
// failed write leaves an existing picture as it was. The same folder matters, since rename cannot
// move between file systems.
bool Image::Save(const std::string& path, ImageFormat format) const {
  std::string data;
  if (!Encode(format, data)) return false;
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path temp = target;
  static std::atomic<unsigned> counter{0};
  // The process number separates programs and the atomic counter separates saves within one, so
  // two saves of "a.png" at once write to different files.
  temp += ".~tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("Cannot write \"" + path + "\": " + std::strerror(errno) + ".");
  const char* p = data.data();
  std::size_t left = data.size();
  bool ok = true;
  while (left > 0) {
    // write may take only part of the data; p and left then move on by what was taken.
    ssize_t put = ::write(fd, p, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      ok = false;
      break;
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
  // Kept aside because close and unlink below can overwrite errno before the message is made.
  int savedErrno = errno;
  // Some write errors surface only at close, so it counts as part of the write; an earlier error
  // keeps precedence.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail("Cannot write \"" + path + "\": " + std::strerror(savedErrno) + ".");
  }
  return true;
}

// The type comes from the loaded data and not from the extension in path; a picture without a
// recorded type is saved as PNG.
bool Image::SaveAsSourceType(const std::string& path) const {
  return Save(path, type_ == kImageUnknown ? kImagePng : type_);
}

bool Image::AdjustBrightness(int amount) {
  if (!pixels_) return Fail("There is no picture.");
  // A shift of 255 already turns every channel fully white or black, so nothing is lost, and v +
  // amount cannot overflow.
  amount = std::clamp(amount, -255, 255);
  if (amount == 0) return true;
  std::array<std::uint8_t, 256> table;
  // Each of the 256 values is worked out once. With amount 100, 200 becomes 255 and not 300, so
  // shifting back by -100 gives 155. Alpha is left alone.
  for (int v = 0; v < 256; ++v) table[v] = Clamp255(v + amount);
  std::uint8_t* p = pixels_.get();
  std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    p[0] = table[p[0]];
    p[1] = table[p[1]];
    p[2] = table[p[2]];
  }
  return true;
}

bool Image::Colorize(double hue, double saturation, double blend) {
  if (!pixels_) return Fail("There is no picture.");
  if (!(blend > 0)) return true;  // also NaN
  blend = std::min(blend, 1.0);
  // The new colour depends only on a pixel's lightness, max + min of its channels (0..510).
  std::array<Rgba, 511> tinted;
  // sum / 510 is the lightness as RgbToHsl defines it: (200, 100, 50) has max + min = 250, about
  // 0.49. With 511 possible sums, the costly conversion runs once for each and not once per pixel.
  for (int sum = 0; sum <= 510; ++sum) tinted[sum] = HslToRgb({hue, saturation, sum / 510.0});
  // Fixed-point blend weight so the mix is the same for every pixel.
  const int w = static_cast<int>(std::lround(blend * 65536));
  auto mix = [w](int from, int to) {
    // Integer division cuts toward zero, so half a unit is added with the sign of the difference
    // to round evenly both ways. At blend 0.5, going from 10 to 13 gives 12 and from 13 to 10
    // gives 11, each a step of 1.5 rounded to 2.
    return static_cast<std::uint8_t>(from + (((to - from) * w + (to >= from ? 32768 : -32768)) / 65536));
  };
  std::uint8_t* p = pixels_.get();
  std::size_t count = static_cast<std::size_t>(width_) * height_;
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
    const Rgba& t = tinted[mx + mn];
    p[0] = mix(p[0], t.r);
    p[1] = mix(p[1], t.g);
    p[2] = mix(p[2], t.b);
  }
  return true;
}

// Each new pixel is a weighted mix of the four source pixels around its centre. Sizes below 1 are
// raised to 1, which also rules out a division by zero.
bool Image::Resample(int newWidth, int newHeight) {
  if (!pixels_) return Fail("There is no picture.");
  newWidth = std::max(newWidth, 1);
  newHeight = std::max(newHeight, 1);
  if (newWidth == width_ && newHeight == height_) return true;
  Image out;
  if (!out.Allocate(newWidth, newHeight)) return Fail(out.error_);
  // Sample centres map onto source centres; neighbours are mixed with premultiplied alpha so that
  // transparent pixels lend no colour to the edges of opaque ones.
  const double sx = static_cast<double>(width_) / newWidth, sy = static_cast<double>(height_) / newHeight;
  std::vector<int> x0(newWidth), x1(newWidth);
  std::vector<double> fx(newWidth);
  for (int x = 0; x < newWidth; ++x) {
    // From 4 columns to 2, column 0 lands on 0.5 and mixes source columns 0 and 1 equally; column
    // 1 lands on 2.5. When enlarging, the outer centres fall outside (2 to 4 starts at -0.25), and
    // the clamp brings them back to the edge.
    double src = std::clamp((x + 0.5) * sx - 0.5, 0.0, static_cast<double>(width_ - 1));
    x0[x] = static_cast<int>(src);
    // The last column has no right neighbour and is paired with itself.
    x1[x] = std::min(x0[x] + 1, width_ - 1);
    fx[x] = src - x0[x];
  }
  for (int y = 0; y < newHeight; ++y) {
    double srcY = std::clamp((y + 0.5) * sy - 0.5, 0.0, static_cast<double>(height_ - 1));
    int y0 = static_cast<int>(srcY), y1 = std::min(y0 + 1, height_ - 1);
    double fy = srcY - y0;
    const std::uint8_t* r0 = scanLine(y0);
    const std::uint8_t* r1 = scanLine(y1);
    std::uint8_t* d = out.scanLine(y);
    for (int x = 0; x < newWidth; ++x, d += 4) {
      const std::uint8_t* c[4] = {r0 + x0[x] * 4, r0 + x1[x] * 4, r1 + x0[x] * 4, r1 + x1[x] * 4};
      double wt[4] = {(1 - fx[x]) * (1 - fy), fx[x] * (1 - fy), (1 - fx[x]) * fy, fx[x] * fy};
      double a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // Weighting by alpha and dividing by the summed alpha later cancels out hidden colours.
        // Half opaque red and half fully transparent green gives a = 127.5, red 255, green 0:
        // still pure red, at alpha 128.
        double wa = wt[k] * c[k][3];
        a += wa;
        r += wa * c[k][0];
        g += wa * c[k][1];
        b += wa * c[k][2];
      }
      // All contributing pixels are fully transparent, so there is no colour to recover and a
      // cannot serve as divisor.
      if (a <= 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
      d[0] = Clamp255(static_cast<int>(std::lround(r / a)));
      d[1] = Clamp255(static_cast<int>(std::lround(g / a)));
      d[2] = Clamp255(static_cast<int>(std::lround(b / a)));
      d[3] = Clamp255(static_cast<int>(std::lround(a)));
    }
  }
  // Only the block is taken over; moving the whole Image would lose the type and transparent
  // colour.
  pixels_ = std::move(out.pixels_);
  width_ = newWidth;
  height_ = newHeight;
  return true;
}

namespace {

// Moves every pixel of src to dst at map(x, y); dst has the given width.
template <typename Map>
void Remap(const std::uint8_t* src, int w, int h, std::uint8_t* dst, int dstWidth, Map map) {
  // src and dst must be separate blocks, since a pixel written early could overwrite one not yet
  // read. map has to reach each target position once, because the target starts uninitialised.
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* s = src + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, s += 4) {
      auto [nx, ny] = map(x, y);
      std::memcpy(dst + (static_cast<std::size_t>(ny) * dstWidth + nx) * 4, s, 4);
    }
  }
}

void SwapPixels(std::uint8_t* a, std::uint8_t* b) {
  std::uint8_t t[4];
  std::memcpy(t, a, 4);
  std::memcpy(a, b, 4);
  std::memcpy(b, t, 4);
}

}  // namespace

bool Image::Rotate90Clockwise() {
  if (!pixels_) return Fail("There is no picture.");
  Image out;
  if (!out.Allocate(height_, width_)) return Fail(out.error_);
  const int h = height_;
  // In a picture 3 wide and 2 high, the top left pixel (0, 0) goes to (1, 0), the new top right,
  // and (2, 0) goes to (1, 2), the new bottom right.
  Remap(bits(), width_, height_, out.bits(), out.width_, [h](int x, int y) { return std::pair(h - 1 - y, x); });
  pixels_ = std::move(out.pixels_);
  // Has to follow Remap, which still needs the old width and height.
  std::swap(width_, height_);
  return true;
}

bool Image::Rotate90CounterClockwise() {
  if (!pixels_) return Fail("There is no picture.");
  Image out;
  if (!out.Allocate(height_, width_)) return Fail(out.error_);
  const int w = width_;
  // With the same 3 by 2 picture, (0, 0) goes to (0, 2), the new bottom left, and (2, 0) goes to
  // (0, 0).
  Remap(bits(), width_, height_, out.bits(), out.width_, [w](int x, int y) { return std::pair(y, w - 1 - x); });
  pixels_ = std::move(out.pixels_);
  std::swap(width_, height_);
  return true;
}

bool Image::Rotate180() {
  if (!pixels_) return Fail("There is no picture.");
  std::uint8_t* p = bits();
  // A half turn is the pixel sequence reversed. j is one past the right-hand pixel, so the
  // unsigned index does not drop below zero; with 5 pixels, 0 and 4 then 1 and 3 are swapped and
  // the middle one stays.
  for (std::size_t i = 0, j = static_cast<std::size_t>(width_) * height_; i + 1 < j; ++i, --j)
    SwapPixels(p + i * 4, p + (j - 1) * 4);
  return true;
}

// Swaps left and right within each row; the middle column of an odd width stays in place.
bool Image::Mirror() {
  if (!pixels_) return Fail("There is no picture.");
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = scanLine(y);
    for (int i = 0, j = width_ - 1; i < j; ++i, --j) SwapPixels(row + i * 4, row + j * 4);
  }
  return true;
}

// Swaps top and bottom a whole row at a time through a one-row buffer. With 5 rows, 0 and 4 then 1
// and 3 change places, and row 2 is left alone.
bool Image::Flip() {
  if (!pixels_) return Fail("There is no picture.");
  const std::size_t stride = static_cast<std::size_t>(bytesPerLine());
  std::vector<std::uint8_t> temp(stride);
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::memcpy(temp.data(), scanLine(top), stride);
    std::memcpy(scanLine(top), scanLine(bottom), stride);
    std::memcpy(scanLine(bottom), temp.data(), stride);
  }
  return true;
}

}  // namespace ob
