/*
 * Turns a 32-bit picture into palette indices for GIF. It counts the distinct opaque colours,
 * keeps them all if they fit or reduces them by median cut, then places them around the
 * transparent index and maps each pixel through a colour-to-slot table. Slots number the colours
 * alone; palette indices also count the transparent entry, and indexOf converts one to the other.
 * The output is written only after the last check that can fail, so a false return leaves it
 * unchanged.
 */
#include "platform/imaging/Quantizer.h"

#include <algorithm>
#include <unordered_map>

namespace ob::imaging {

namespace {

struct Entry {
  std::uint8_t c[3];
  std::uint32_t count;
};

// Packs the three colour bytes as 0xRRGGBB, leaving alpha out, so pixels that differ only in alpha
// count as one colour.
std::uint32_t Key(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

// A half-open range [begin, end) of the shared entries vector. Splitting sorts only inside that
// range, so the other boxes stay valid.
struct Box {
  std::size_t begin, end;
  int widest = 0;  // channel with the largest range
  int range = 0;
};

void Measure(const std::vector<Entry>& entries, Box& box) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (std::size_t i = box.begin; i < box.end; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min<int>(lo[k], entries[i].c[k]);
      hi[k] = std::max<int>(hi[k], entries[i].c[k]);
    }
  // Starting at -1 lets a box of one colour, with range 0, still pick a channel. On a tie the
  // earlier channel wins.
  box.range = -1;
  for (int k = 0; k < 3; ++k)
    if (hi[k] - lo[k] > box.range) {
      box.range = hi[k] - lo[k];
      box.widest = k;
    }
}

// Median cut: split the box with the widest colour range at its pixel-weighted median until there
// are enough boxes; each box gives its weighted mean colour.
std::vector<Rgba> MedianCut(std::vector<Entry>& entries, int colors) {
  std::vector<Box> boxes{{0, entries.size()}};
  Measure(entries, boxes[0]);
  while (static_cast<int>(boxes.size()) < colors) {
    int pick = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].end - boxes[i].begin > 1 && (pick < 0 || boxes[i].range > boxes[pick].range))
        pick = static_cast<int>(i);
    // Boxes of one colour cannot be split, so the palette may end up smaller than asked for.
    if (pick < 0) break;
    Box box = boxes[pick];
    const int k = box.widest;
    std::sort(entries.begin() + box.begin, entries.begin() + box.end,
              [k](const Entry& a, const Entry& b) { return a.c[k] < b.c[k]; });
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += entries[i].count;
    std::uint64_t run = 0;
    // The loop stops one short of the end, so both halves get at least one entry. Counts 5, 1, 1
    // split after the first, since 5 * 2 >= 7; counts 1, 1, 6 never reach half in time and split
    // after the second.
    std::size_t split = box.begin + 1;
    for (std::size_t i = box.begin; i < box.end - 1; ++i) {
      run += entries[i].count;
      split = i + 1;
      if (run * 2 >= total) break;
    }
    Box left{box.begin, split}, right{split, box.end};
    Measure(entries, left);
    Measure(entries, right);
    boxes[pick] = left;
    boxes.push_back(right);
  }
  std::vector<Rgba> palette;
  for (const Box& box : boxes) {
    std::uint64_t sum[3] = {0, 0, 0}, n = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += std::uint64_t{entries[i].c[k]} * entries[i].count;
      n += entries[i].count;
    }
    if (n == 0) n = 1;
    // Adding n / 2 rounds to nearest: one pixel of 10 and three of 11 sum to 43, and (43 + 2) / 4
    // gives 11.
    palette.push_back({static_cast<std::uint8_t>((sum[0] + n / 2) / n), static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                       static_cast<std::uint8_t>((sum[2] + n / 2) / n), 255});
  }
  return palette;
}

int Nearest(const std::vector<Rgba>& palette, const std::uint8_t* c) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].r - c[0], dg = palette[i].g - c[1], db = palette[i].b - c[2];
    // Weighted squared distance, with green counting most and blue least. Its maximum, 9 * 255 *
    // 255 = 585225, is well below the starting value, so a non-empty palette always yields a real
    // match; ties go to the lower index.
    int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

bool QuantizeForGif(const Image& image, PaletteImage& out, std::string& error) {
  if (!image.IsValid()) {
    error = "There is no picture to save.";
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
  const std::uint8_t* px = image.bits();
  std::unordered_map<std::uint32_t, std::uint32_t> histogram;
  bool anyTransparent = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = px + i * 4;
    if (p[3] < 128)
      anyTransparent = true;
    else
      ++histogram[Key(p)];
  }
  const bool transparent = anyTransparent || image.transparentIndex() >= 0;
  // One of the 256 entries is set aside for transparency, even when the picture only has a
  // transparent index and no transparent pixel.
  const int room = transparent ? 255 : 256;

  std::vector<Entry> entries;
  entries.reserve(histogram.size());
  for (const auto& [key, n] : histogram)
    entries.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                        static_cast<std::uint8_t>(key)},
                       n});
  // Stable palette order for the same picture: by colour.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return Key(a.c) < Key(b.c); });

  std::vector<Rgba> colors;
  std::unordered_map<std::uint32_t, int> slotOf;  // colour -> index into colors
  if (static_cast<int>(entries.size()) <= room) {
    for (const Entry& e : entries) {
      slotOf[Key(e.c)] = static_cast<int>(colors.size());
      colors.push_back({e.c[0], e.c[1], e.c[2], 255});
    }
  } else {
    // MedianCut reorders its input, so it works on a copy.
    std::vector<Entry> work = entries;
    colors = MedianCut(work, room);
    for (const Entry& e : entries) slotOf[Key(e.c)] = Nearest(colors, e.c);
  }

  const int ncolors = static_cast<int>(colors.size());
  int t = -1;
  if (transparent) t = image.transparentIndex() >= 0 ? image.transparentIndex() : ncolors;
  // Colour slot j sits at palette index j, or j + 1 from the transparent index on.
  auto indexOf = [t](int slot) { return t >= 0 && slot >= t ? slot + 1 : slot; };
  // The palette must reach the transparent index even when few colours are used. Five colours with
  // index 200 need max(6, 201) = 201 entries, so size becomes 256. An index above 255 ends in the
  // error below.
  int needed = std::max(ncolors + (transparent ? 1 : 0), t + 1);
  int size = 2;
  while (size < needed) size *= 2;
  if (size > 256) {
    error = "The picture has too many colours for a GIF palette.";
    return false;
  }

  out.paletteSize = size;
  out.transparentIndex = t;
  for (int i = 0; i < 256; ++i) out.palette[i] = {0, 0, 0, 255};
  // With t = 1, slots 0, 1, 2 go to indices 0, 2, 3. Entries that get no colour stay opaque black.
  for (int j = 0; j < ncolors; ++j) out.palette[indexOf(j)] = colors[j];
  if (t >= 0) {
    Rgba key = image.transparentColor();
    out.palette[t] = {key.r, key.g, key.b, 0};
  }
  out.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = px + i * 4;
    // A pixel below 128 made transparent true earlier, so t is not negative here; the key of any
    // other pixel is already in slotOf.
    out.pixels[i] = static_cast<std::uint8_t>(p[3] < 128 ? t : indexOf(slotOf[Key(p)]));
  }
  return true;
}

}  // namespace ob::imaging
