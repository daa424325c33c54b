/*
 * Picks one picture out of an icon file and hands it to the PNG or bitmap code, and writes icons
 * that hold a single PNG. ProbeIco and DecodeIco share ChooseEntry, so both settle on the same
 * directory entry, and both tell the two formats apart by the PNG signature. SliceReader lets
 * ProbePng read the stored picture as if it were a file of its own.
 */
#include "platform/imaging/BmpHeader.h"
#include "platform/imaging/Codecs.h"

#include <cstring>
#include <vector>

namespace ob::imaging {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Entry {
  std::uint32_t offset = 0;
  std::uint32_t bytes = 0;
};

// The largest picture of the icon, and of those the deepest, as a browser shows it.
bool ChooseEntry(const std::uint8_t* dir, std::size_t dirBytes, std::uint64_t fileSize, Entry& chosen,
                 std::string& error) {
  const int count = Le16(dir + 4);
  // The directory takes 6 bytes plus 16 for each entry, so three pictures need 54. The check keeps
  // the loop below inside dir; the caller must supply at least the first 6 bytes.
  if (count == 0 || 6 + std::size_t{16} * count > dirBytes) {
    error = "The icon's directory is cut short.";
    return false;
  }
  std::int64_t bestArea = -1;
  int bestDepth = -1;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* e = dir + 6 + 16 * i;
    // A side of 256 does not fit in the byte and is stored as 0.
    const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const int depth = Le16(e + 6);
    const std::uint32_t bytes = Le32(e + 8), offset = Le32(e + 12);
    if (offset < 6 || offset >= fileSize || bytes == 0) continue;
    const std::int64_t area = std::int64_t{w} * h;
    // Of two 32 x 32 entries with depths 8 and 32 the second wins; on a full tie the earlier one
    // stays.
    if (area > bestArea || (area == bestArea && depth > bestDepth)) {
      bestArea = area;
      bestDepth = depth;
      chosen.offset = offset;
      // A length running past the end is cut to what exists: offset 900 and 300 bytes in a file of
      // 1000 give 100. DecodeIco relies on this to stay within its buffer.
      chosen.bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, fileSize - offset));
    }
  }
  if (bestArea < 0) {
    error = "The icon holds no picture inside the file.";
    return false;
  }
  return true;
}

// A view of one stored picture inside the icon file.
class SliceReader : public ByteReader {
 public:
  SliceReader(ByteReader& in, std::uint64_t offset, std::uint64_t size) : in_(in), offset_(offset), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t n) override {
    // Comparing n with the remainder, rather than adding offset and n, avoids overflow.
    if (offset > size_ || n > size_ - offset) return false;
    return in_.ReadAt(offset_ + offset, out, n);
  }

 private:
  ByteReader& in_;
  std::uint64_t offset_, size_;
};

}  // namespace

bool ProbeIco(ByteReader& in, ImageSize& size, std::string& error) {
  std::uint8_t head[6];
  if (!in.ReadAt(0, head, 6)) {
    error = "The icon file ends inside its header.";
    return false;
  }
  const std::size_t dirBytes = 6 + std::size_t{16} * Le16(head + 4);
  std::vector<std::uint8_t> dir(dirBytes);
  if (!in.ReadAt(0, dir.data(), dirBytes)) {
    error = "The icon's directory is cut short.";
    return false;
  }
  Entry entry;
  if (!ChooseEntry(dir.data(), dirBytes, in.size(), entry, error)) return false;
  SliceReader slice(in, entry.offset, entry.bytes);
  std::uint8_t sig[8] = {};
  // A slice shorter than 8 bytes fails the read and is treated as a bitmap.
  if (slice.ReadAt(0, sig, 8) && std::memcmp(sig, kPngSignature, 8) == 0) return ProbePng(slice, size, error);
  std::uint8_t dib[124 + 16] = {};
  const std::size_t n = std::min<std::size_t>(entry.bytes, sizeof dib);
  if (!slice.ReadAt(0, dib, n)) {
    error = "The icon's picture is cut short.";
    return false;
  }
  DibHeader h;
  // The flag halves the stored height: 64 rows in the header mean a picture of 32 and its mask.
  if (!ParseDibHeader(dib, n, true, h, error)) return false;
  size.width = static_cast<int>(h.width);
  size.height = static_cast<int>(h.height);
  return true;
}

bool DecodeIco(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  if (size < 6) {
    error = "The icon file ends inside its header.";
    return false;
  }
  Entry entry;
  if (!ChooseEntry(data, size, size, entry, error)) return false;
  const std::uint8_t* p = data + entry.offset;
  if (entry.bytes >= 8 && std::memcmp(p, kPngSignature, 8) == 0) return DecodePng(p, entry.bytes, out, error);
  return DecodeDib(p, entry.bytes, 0, true, out, error);
}

bool EncodeIco(const Image& image, std::string& out, std::string& error) {
  if (image.width() > 256 || image.height() > 256) {
    error = "An icon can be at most 256 x 256 pixels.";
    return false;
  }
  std::string png;
  if (!EncodePng(image, png, error)) return false;
  // Cleared only after EncodePng succeeds, so a failure there leaves out unchanged.
  out.clear();
  PutLe16(out, 0);
  PutLe16(out, 1);
  PutLe16(out, 1);
  out.push_back(static_cast<char>(image.width() & 0xFF));  // 256 is written as 0
  out.push_back(static_cast<char>(image.height() & 0xFF));
  out.push_back(0);  // no palette
  out.push_back(0);
  PutLe16(out, 1);   // planes
  PutLe16(out, 32);  // bits per pixel
  PutLe32(out, static_cast<std::uint32_t>(png.size()));
  // The picture follows the header and the single entry, at byte 22.
  PutLe32(out, 6 + 16);
  out += png;
  return true;
}

}  // namespace ob::imaging
