#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ob {

// File types of pictures. The numbers are the ones the file functions and settings use.
enum ImageFormat : int {
  kImageUnknown = 0,
  kImageBmp = 1,
  kImageGif = 2,
  kImageJpeg = 3,
  kImagePng = 4,
  kImageIco = 5,
  kImageTiff = 6,
};

// Largest picture the kit will hold (256 MiB of pixels). A header that claims more is refused
// before anything of that size is allocated.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Hue in degrees [0, 360), saturation and lightness in [0, 1].
struct Hsl {
  double h = 0, s = 0, l = 0;
};

Hsl RgbToHsl(std::uint8_t r, std::uint8_t g, std::uint8_t b);
Rgba HslToRgb(const Hsl& hsl);

// The file type found from the first bytes of a file (at least 12 bytes make every type
// recognisable); kImageUnknown otherwise.
ImageFormat DetectImageFormat(const std::uint8_t* head, std::size_t size);

// Width and height of the picture in a file, read from its headers only. False (and 0 x 0) for a
// missing file, an unknown type, a damaged header or a size over the pixel limit.
bool ReadImageSize(const std::string& path, int& width, int& height, std::string* error = nullptr);

// A picture in memory: rows of 32-bit pixels, bytes in the order red, green, blue, alpha (not
// premultiplied), top row first, no padding between rows. A window can wrap bits() in a
// QImage::Format_RGBA8888 without copying.
//
// Besides the pixels a picture remembers the file type it came from and its transparent colour:
// the palette index that a GIF or palette PNG kept for transparency, which a GIF written from the
// picture keeps too, and that index's colour.
class Image {
 public:
  Image() = default;
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  ~Image() = default;

  // Loads a picture with its type found from the content. On failure the picture is left as it
  // was and lastError() tells why.
  bool Load(const std::string& path);
  bool LoadFromMemory(const std::uint8_t* data, std::size_t size);

  // Writes the picture in the given type; the file appears whole or not at all.
  bool Save(const std::string& path, ImageFormat format) const;
  // Writes the picture in the type it was loaded from (PNG for a picture made in memory).
  bool SaveAsSourceType(const std::string& path) const;
  // The encoded file in memory.
  bool Encode(ImageFormat format, std::string& out) const;

  // A picture of the given size with every pixel set to fill. False over the pixel limit.
  bool Create(int width, int height, Rgba fill = {0, 0, 0, 0});
  // Like Create, but the pixels are left for the caller to write.
  bool Allocate(int width, int height);
  void Clear();

  bool IsValid() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bytesPerLine() const { return width_ * 4; }
  std::uint8_t* bits() { return pixels_.get(); }
  const std::uint8_t* bits() const { return pixels_.get(); }
  std::uint8_t* scanLine(int y) { return pixels_.get() + static_cast<std::size_t>(y) * bytesPerLine(); }
  const std::uint8_t* scanLine(int y) const {
    return pixels_.get() + static_cast<std::size_t>(y) * bytesPerLine();
  }
  Rgba pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba color);

  ImageFormat type() const { return type_; }
  void setType(ImageFormat type) { type_ = type; }

  // -1 when the picture has no transparent colour.
  int transparentIndex() const { return transparentIndex_; }
  void setTransparentIndex(int index) { transparentIndex_ = index < 0 ? -1 : (index > 255 ? 255 : index); }
  Rgba transparentColor() const { return transparentColor_; }
  // Keeps the colour as the picture's transparent colour (index 0 is taken when none was set) and,
  // with clearMatchingPixels, makes every pixel of that red, green and blue fully transparent.
  void setTransparentColor(Rgba color, bool clearMatchingPixels = true);
  bool HasTransparency() const;

  const std::string& lastError() const { return error_; }

  // Adds amount (-255..255) to red, green and blue, clamped; contrast stays as it is.
  bool AdjustBrightness(int amount);
  // Gives every pixel the hue and saturation (hue in degrees, saturation 0..1) at its own
  // lightness, mixed with the original by blend (0 keeps the picture, 1 recolours it fully).
  bool Colorize(double hue, double saturation, double blend);
  // Bilinear resampling to the new size; both sides at least 1.
  bool Resample(int width, int height);
  bool Rotate90Clockwise();
  bool Rotate90CounterClockwise();
  bool Rotate180();
  bool Mirror();  // left to right
  bool Flip();    // top to bottom

 private:
  bool Fail(std::string message) const;
  bool Reserve(int width, int height, bool zeroed);
  bool LoadBuffer(const std::uint8_t* data, std::size_t size);

  struct FreePixels {
    void operator()(std::uint8_t* p) const;
  };
  // malloc'd, so that a large canvas that starts transparent costs nothing until drawn on.
  std::unique_ptr<std::uint8_t[], FreePixels> pixels_;
  int width_ = 0;
  int height_ = 0;
  ImageFormat type_ = kImageUnknown;
  int transparentIndex_ = -1;
  Rgba transparentColor_{0, 0, 0, 0};
  mutable std::string error_;
};

}  // namespace ob
