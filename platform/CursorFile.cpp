/*
 * Reads the picture and hot spot out of cursor and icon files. File bytes are gathered up to a
 * size limit and then told apart by their RIFF header: an animated cursor is searched for its
 * first frame, which is decoded like a static file. The static path checks the entry table, takes
 * the hot spot and leaves the pixels to the icon decoder. The output is filled only after that
 * decoder has succeeded.
 */
#include "platform/CursorFile.h"

#include "platform/imaging/Codecs.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace ob {

namespace {

// Larger cursor files than this are not cursors.
constexpr std::size_t kMaxCursorBytes = 16u << 20;

bool DecodeStatic(const std::uint8_t* data, std::size_t size, CursorPicture& out, std::string& error) {
  if (size < 6 || imaging::Le16(data) != 0) {
    error = "The file is not a cursor.";
    return false;
  }
  const int type = imaging::Le16(data + 2);
  const int count = imaging::Le16(data + 4);
  // The 6-byte header is followed by 16 bytes per entry, so two entries need at least 38 bytes.
  // This check keeps the loop below inside the copy.
  if ((type != 1 && type != 2) || count == 0 || 6 + std::size_t{16} * count > size) {
    error = "The file is not a cursor.";
    return false;
  }
  // The icon decoder reads the same layout; in a cursor the planes and depth fields of each entry
  // hold the hot spot instead, so the copy it reads has them cleared.
  std::vector<std::uint8_t> copy(data, data + size);
  // Marks the copy as an icon. The high byte of the type is already 0, as only 1 and 2 pass the
  // check above.
  copy[2] = 1;
  int hotX = 0, hotY = 0;
  std::int64_t bestArea = -1;
  for (int i = 0; i < count; ++i) {
    std::uint8_t* e = copy.data() + 6 + 16 * i;
    // A size byte of 0 stands for 256, which would not fit in a byte.
    const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    // The hot spot is that of the entry with the largest area, the first one among equals. A plain
    // icon never gets here and keeps 0, 0.
    if (type == 2 && std::int64_t{w} * h > bestArea) {
      bestArea = std::int64_t{w} * h;
      hotX = imaging::Le16(e + 4);
      hotY = imaging::Le16(e + 6);
    }
    // Must follow the reading of the hot spot, which sits in these same four bytes.
    if (type == 2) std::memset(e + 4, 0, 4);
  }
  Image image;
  if (!imaging::DecodeIco(copy.data(), copy.size(), image, error)) return false;
  out.image = std::move(image);
  out.hotX = hotX;
  out.hotY = hotY;
  return true;
}

// The caller makes sure that four bytes can be read at `p`.
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The first frame of an animated cursor: the first "icon" chunk of its "fram" list.
bool DecodeAnimated(const std::uint8_t* data, std::size_t size, CursorPicture& out, std::string& error) {
  // The RIFF size leaves out its own 8-byte header. It is widened before the addition so that a
  // huge value cannot wrap, and a truncated file ends at its real size.
  const std::size_t riffEnd = std::min<std::size_t>(size, std::size_t{imaging::Le32(data + 4)} + 8);
  bool framesAreIcons = true;
  std::size_t pos = 12;
  while (pos + 8 <= riffEnd) {
    const std::uint8_t* chunk = data + pos;
    const std::size_t bytes = imaging::Le32(chunk + 4);
    // The loop condition keeps this subtraction from going below zero; adding to `pos` instead
    // could overflow.
    if (bytes > riffEnd - pos - 8) break;
    const std::uint8_t* body = chunk + 8;
    if (Tag(chunk, "anih") && bytes >= 36) {
      framesAreIcons = (imaging::Le32(body + 32) & 1) != 0;
    } else if (Tag(chunk, "LIST") && bytes >= 4 && Tag(body, "fram")) {
      if (!framesAreIcons) {
        error = "The animated cursor keeps its frames in a form that is not supported.";
        return false;
      }
      std::size_t inner = 4;
      while (inner + 8 <= bytes) {
        const std::uint8_t* sub = body + inner;
        const std::size_t subBytes = imaging::Le32(sub + 4);
        if (subBytes > bytes - inner - 8) break;
        if (Tag(sub, "icon")) {
          // The first icon chunk decides: when it cannot be decoded, later frames are not tried.
          if (!DecodeStatic(sub + 8, subBytes, out, error)) return false;
          out.animated = true;
          return true;
        }
        inner += 8 + subBytes + (subBytes & 1);
      }
    }
    // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 = 14.
    pos += 8 + bytes + (bytes & 1);
  }
  error = "The animated cursor holds no frame.";
  return false;
}

}  // namespace

bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorPicture& out, std::string& error) {
  if (!data || size < 6) {
    error = "The file is not a cursor.";
    return false;
  }
  if (size >= 12 && Tag(data, "RIFF") && Tag(data + 8, "ACON")) return DecodeAnimated(data, size, out, error);
  return DecodeStatic(data, size, out, error);
}

bool ReadCursorFile(const std::string& path, CursorPicture& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open \"" + path + "\".";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  // The last, partly filled block makes read fail but still has a count, so it is taken before the
  // loop ends.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxCursorBytes) {
      error = "\"" + path + "\" is too large for a cursor.";
      return false;
    }
  }
  return DecodeCursor(bytes.data(), bytes.size(), out, error);
}

}  // namespace ob
