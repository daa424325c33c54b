#include "tests/support/FixtureFonts.h"

#include "tests/support/TestPaths.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace ob::test {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

unsigned U16(const std::string& b, std::size_t at) {
  return at + 2 <= b.size() ? (unsigned(std::uint8_t(b[at])) << 8) | std::uint8_t(b[at + 1]) : 0;
}
unsigned long U32(const std::string& b, std::size_t at) { return (static_cast<unsigned long>(U16(b, at)) << 16) | U16(b, at + 2); }
void Put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = char((v >> 8) & 0xFF);
  b[at + 1] = char(v & 0xFF);
}
void Put32(std::string& b, std::size_t at, unsigned long v) {
  Put16(b, at, unsigned(v >> 16));
  Put16(b, at + 2, unsigned(v & 0xFFFF));
}
std::string Bytes16(unsigned v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }

// The table directory: tag -> offset of its entry in the directory.
std::map<std::string, std::size_t> Tables(const std::string& font) {
  std::map<std::string, std::size_t> tables;
  for (unsigned i = 0, n = U16(font, 4); i < n; ++i) tables[font.substr(12 + 16 * i, 4)] = 12 + 16 * i;
  return tables;
}

// The glyph of a character in the font's Unicode subtable (platform 3, encoding 1, format 4).
unsigned GlyphOf(const std::string& font, std::size_t cmap, unsigned c) {
  for (unsigned i = 0, n = U16(font, cmap + 2); i < n; ++i) {
    const std::size_t record = cmap + 4 + 8 * i;
    if (U16(font, record) != 3 || U16(font, record + 2) != 1) continue;
    const std::size_t sub = cmap + U32(font, record + 4);
    if (U16(font, sub) != 4) continue;
    const unsigned segments = U16(font, sub + 6) / 2;
    const std::size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      offsets = deltas + 2 * segments;
    for (unsigned s = 0; s < segments; ++s) {
      if (c > U16(font, ends + 2 * s) || c < U16(font, starts + 2 * s)) continue;
      const unsigned delta = U16(font, deltas + 2 * s), range = U16(font, offsets + 2 * s);
      if (range == 0) return (c + delta) & 0xFFFF;
      const unsigned glyph = U16(font, offsets + 2 * s + range + 2 * (c - U16(font, starts + 2 * s)));
      return glyph ? (glyph + delta) & 0xFFFF : 0;
    }
  }
  return 0;
}

// Replaces a name by another of the same length in the name table, in its one-byte and its
// two-byte (big-endian) forms.
void Rename(std::string& font, std::size_t nameEntry, std::string_view from, std::string_view to) {
  const std::size_t at = U32(font, nameEntry + 8), length = U32(font, nameEntry + 12);
  std::string table = font.substr(at, length);
  std::string wideFrom, wideTo;
  for (char c : from) wideFrom += std::string{'\0', c};
  for (char c : to) wideTo += std::string{'\0', c};
  for (const auto& [a, b] : {std::pair{std::string(from), std::string(to)}, std::pair{wideFrom, wideTo}})
    for (std::size_t p = table.find(a); p != std::string::npos; p = table.find(a, p + b.size())) table.replace(p, a.size(), b);
  font.replace(at, length, table);
}

}  // namespace

FixtureFonts MakeFixtureFonts(const std::filesystem::path& folder) {
  FixtureFonts made;
  std::string mono = ReadBytes(kDejaVu / "DejaVuSansMono.ttf"), sans = ReadBytes(kDejaVu / "DejaVuSans.ttf");
  if (mono.size() < 12 || sans.size() < 12) return made;
  std::filesystem::create_directories(folder);

  // The vendor of the OS/2 table is the foundry the font system reports.
  auto tables = Tables(mono);
  if (!tables.count("OS/2")) return made;
  mono.replace(U32(mono, tables["OS/2"] + 8) + 58, 4, "Fixt");
  made.secondFoundry = (folder / "DejaVuSansMono-Fixt.ttf").string();
  WriteBytes(made.secondFoundry, mono);

  // A symbol character map (platform 3, encoding 0) from U+F020 to U+F07E, every code on the glyph
  // of the filled square, appended as the font's new cmap table.
  tables = Tables(sans);
  if (!tables.count("cmap") || !tables.count("name")) return made;
  const unsigned square = GlyphOf(sans, U32(sans, tables["cmap"] + 8), 0x25A0);
  std::string sub;
  for (unsigned v : {4u, 0u, 0u, 4u, 4u, 1u, 0u, 0xF07Eu, 0xFFFFu, 0u, 0xF020u, 0xFFFFu}) sub += Bytes16(v);
  sub += Bytes16((square - 0xF020) & 0xFFFF) + Bytes16(1) + Bytes16(0) + Bytes16(0);
  Put16(sub, 2, unsigned(sub.size()));
  std::string cmap = Bytes16(0) + Bytes16(1) + Bytes16(3) + Bytes16(0) + Bytes16(0) + Bytes16(12) + sub;
  while (sans.size() % 4) sans += '\0';
  Put32(sans, tables["cmap"] + 8, sans.size());
  Put32(sans, tables["cmap"] + 12, cmap.size());
  sans += cmap;
  Rename(sans, tables["name"], "DejaVu Sans", "Fixture Sym");
  made.symbol = (folder / "FixtureSym.ttf").string();
  WriteBytes(made.symbol, sans);
  return made;
}

}  // namespace ob::test
