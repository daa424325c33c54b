/*
 * Draws small pictures from shapes and colour functions, and gives the drawing programs a
 * temporary work folder. A shape is a test that says whether a point lies inside; shapes combine
 * into new ones by calling each other's tests. Paint samples such a test over the pixels and
 * blends the colour in through Over, which Blit uses as well. Draw and Tile set pixels outright,
 * alpha included, without blending.
 */
#include "tools/common/ToolCanvas.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fs = std::filesystem;

namespace ob::tools {

// The process id in the folder name keeps two runs at the same time apart, so the destructor
// removes only its own run's files.
ToolContext::ToolContext(std::string install, const std::string& name) : install_(std::move(install)) {
  work_ = (fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
  std::error_code ec;
  fs::create_directories(work_, ec);
}

ToolContext::~ToolContext() {
  std::error_code ec;
  fs::remove_all(work_, ec);
}

// The unsigned product wraps at 32 bits, and the top 15 of them are kept, giving 0..32767. The
// fixed start value makes each run draw the same sequence.
int ToolContext::Random() { return (seed_ = seed_ * 1103515245u + 12345u) >> 17 & 0x7FFF; }

// Skips the '#', then cuts the bytes out of one number: "#3A6FC4" gives 58, 111, 196. Text without
// hex digits leaves v at 0, which is black.
Rgba Hex(const char* text, std::uint8_t alpha) {
  unsigned v = 0;
  std::sscanf(text + 1, "%x", &v);
  return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Taking the channels as int lets y - x go negative: 220 to 58 at 0.25 is 179.5, rounded to 180.
  auto m = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

Image Draw(int w, int h, const std::function<Rgba(int, int)>& paint) {
  Image image;
  image.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, paint(x, y));
  return image;
}

Image VerticalGradient(int w, int h, Rgba top, Rgba bottom) {
  // Dividing by h - 1 gives the last row exactly the bottom colour; a single row takes the top
  // colour instead of dividing by zero.
  return Draw(w, h, [&](int, int y) { return Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0); });
}

Image GlossBar(int w, int h, Rgba light, Rgba dark) {
  return Draw(w, h, [&](int, int y) {
    const double t = h > 1 ? double(y) / (h - 1) : 0;
    // The two halves are separate gradients that don't meet: the upper ends 35% of the way to
    // dark, the lower starts at full dark and lightens again. That jump is the gloss line.
    return t < 0.5 ? Mix(light, Mix(light, dark, 0.35), t * 2) : Mix(dark, Mix(light, dark, 0.6), (t - 0.5) * 2);
  });
}

Shape Circle(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Ring(double cx, double cy, double outer, double inner) {
  return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape RoundRect(double x0, double y0, double w, double h, double r) {
  return [=](double x, double y) {
    if (x < x0 || y < y0 || x > x0 + w || y > y0 + h) return false;
    // Finds the nearest point of the box inset by r and measures from there, so only the corners
    // are rounded. The clamp needs w and h of at least 2 * r.
    const double cx = std::clamp(x, x0 + r, x0 + w - r), cy = std::clamp(y, y0 + r, y0 + h - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape Polygon(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // Counts the edges to the right of the point; an odd count means inside. Comparing both ends
      // with the same > skips level edges, so yj - yi is never zero here.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

Shape Stroke(double x1, double y1, double x2, double y2, double width) {
  return [=](double x, double y) {
    const double dx = x2 - x1, dy = y2 - y1, length = dx * dx + dy * dy;
    // t is the nearest place along the line, held to its ends, which makes the ends round. A
    // stroke of no length becomes a disc.
    const double t = length > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / length, 0.0, 1.0) : 0;
    const double px = x1 + t * dx - x, py = y1 + t * dy - y;
    return px * px + py * py <= width * width / 4;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](double x, double y) {
    for (const Shape& part : parts)
      if (part(x, y)) return true;
    return false;
  };
}

Shape Minus(Shape shape, Shape hole) {
  return [shape = std::move(shape), hole = std::move(hole)](double x, double y) { return shape(x, y) && !hole(x, y); };
}

namespace {

Rgba Over(Rgba below, Rgba above) {
  const double a = above.a / 255.0, b = below.a / 255.0;
  const double out = a + b * (1 - a);
  // Two clear pixels have no colour to average, and the division below would be by zero.
  if (out <= 0) return kClear;
  auto channel = [&](int top, int bottom) {
    return std::uint8_t(std::lround((top * a + bottom * b * (1 - a)) / out));
  };
  return {channel(above.r, below.r), channel(above.g, below.g), channel(above.b, below.b), std::uint8_t(std::lround(out * 255))};
}

}  // namespace

void Paint(Image& image, const Shape& shape, const std::function<Rgba(double x, double y)>& color) {
  constexpr int kSamples = 4;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          covered += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
      if (covered == 0) continue;
      Rgba c = color(x + 0.5, y + 0.5);
      // Coverage scales the alpha only: 6 of 16 samples turn 255 into 96. The colour is asked for
      // once, at the pixel's centre.
      c.a = std::uint8_t(std::lround(c.a * double(covered) / (kSamples * kSamples)));
      image.setPixel(x, y, Over(image.pixel(x, y), c));
    }
  }
}

void Paint(Image& image, const Shape& shape, Rgba color) {
  Paint(image, shape, [color](double, double) { return color; });
}

Image ShapePicture(int w, int h, const Shape& shape, const std::function<Rgba(double x, double y)>& color) {
  Image image;
  image.Create(w, h, kClear);
  Paint(image, shape, color);
  return image;
}

void Blit(Image& target, const Image& source, int dx, int dy) {
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const int tx = x + dx, ty = y + dy;
      // Parts that fall outside the target are dropped, so dx and dy may be negative.
      if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
      target.setPixel(tx, ty, Over(target.pixel(tx, ty), source.pixel(x, y)));
    }
}

void Tile(Image& target, const Image& tile, int left, int top, int right, int bottom) {
  // The tile's size is the loop step and must be above zero.
  for (int y = top; y < bottom; y += tile.height())
    for (int x = left; x < right; x += tile.width())
      for (int v = 0; v < tile.height() && y + v < bottom; ++v)
        for (int u = 0; u < tile.width() && x + u < right; ++u) target.setPixel(x + u, y + v, tile.pixel(u, v));
}

bool SavePicture(const Image& image, const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const std::string ext = path.extension().string();
  if (image.Save(path.string(), ext == ".gif" ? kImageGif : ext == ".jpg" ? kImageJpeg : kImagePng)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace ob::tools
