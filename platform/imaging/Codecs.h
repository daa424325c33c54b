#pragma once

// The codecs behind ob::Image. Each decoder reads a whole file held in memory and fills a fresh
// picture; each probe reads just the headers through a ByteReader to learn the size. Decoders
// check every size against kMaxImagePixels before they allocate.

#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ob::imaging {

// Random access to the bytes of a file or a buffer.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual std::uint64_t size() const = 0;
  // Reads exactly n bytes at offset; false when the source ends first or cannot be read.
  virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t n) = 0;
};

class MemoryReader : public ByteReader {
 public:
  MemoryReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t n) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Size of a picture, as the probes find it.
struct ImageSize {
  int width = 0;
  int height = 0;
};

// Common check of a claimed size: both sides positive and the pixel count within the limit.
bool CheckSize(std::int64_t width, std::int64_t height, std::string& error);

bool ProbePng(ByteReader& in, ImageSize& size, std::string& error);
bool ProbeGif(ByteReader& in, ImageSize& size, std::string& error);
bool ProbeJpeg(ByteReader& in, ImageSize& size, std::string& error);
bool ProbeBmp(ByteReader& in, ImageSize& size, std::string& error);
bool ProbeIco(ByteReader& in, ImageSize& size, std::string& error);
// TIFF reads its directory through a file descriptor of its own.
bool ProbeTiffFile(const std::string& path, ImageSize& size, std::string& error);

bool DecodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeGif(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeBmp(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeIco(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
bool DecodeTiff(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);

// A device-independent bitmap without its file header, as BMP files and icons hold it. In an icon
// the header's height counts the colour rows and the mask rows; iconMask says to apply the mask.
bool DecodeDib(const std::uint8_t* data, std::size_t size, std::size_t pixelOffset, bool iconMask,
               Image& out, std::string& error);

bool EncodePng(const Image& image, std::string& out, std::string& error);
bool EncodeGif(const Image& image, std::string& out, std::string& error);
bool EncodeJpeg(const Image& image, std::string& out, std::string& error);
bool EncodeBmp(const Image& image, std::string& out, std::string& error);
bool EncodeIco(const Image& image, std::string& out, std::string& error);
bool EncodeTiff(const Image& image, std::string& out, std::string& error);

inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline void PutLe16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void PutLe32(std::string& s, std::uint32_t v) {
  PutLe16(s, v & 0xFFFF);
  PutLe16(s, v >> 16);
}

}  // namespace ob::imaging
