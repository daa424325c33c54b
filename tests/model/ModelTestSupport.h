#pragma once

#include "model/MenuNode.h"
#include "model/XmlAttributes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace ob::test {

// Element attributes held in a map, remembering the order they were set in.
class MapAttributes : public XmlAttributes {
 public:
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> order;
  bool Get(std::string_view name, std::string& value) const override {
    auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
  bool Set(std::string_view name, const std::string& value) override {
    values[std::string(name)] = value;
    order.emplace_back(name);
    return true;
  }
};

// A valid one-colour GIF of the given size: every pixel code follows a clear code, so all codes stay
// three bits wide and no compressor is needed.
inline void WriteGif(const std::filesystem::path& path, int width, int height) {
  std::filesystem::create_directories(path.parent_path());
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  auto put16 = [&out](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  put16(width);
  put16(height);
  out.insert(out.end(), {0x80, 0, 0});                 // global table of 2 colours
  out.insert(out.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});  // black, white
  out.push_back(0x2C);
  put16(0);
  put16(0);
  put16(width);
  put16(height);
  out.push_back(0);
  out.push_back(2);  // LZW minimum code size
  std::vector<std::uint8_t> data;
  std::uint32_t acc = 0;
  int bits = 0;
  auto code = [&](std::uint32_t c) {
    acc |= c << bits;
    bits += 3;
    while (bits >= 8) {
      data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  };
  for (long i = 0; i < static_cast<long>(width) * height; ++i) {
    code(4);
    code(0);
  }
  code(5);
  if (bits > 0) data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
  for (std::size_t i = 0; i < data.size(); i += 255) {
    std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

inline void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f << text;
}

}  // namespace ob::test
