#pragma once

// What the programs that draw the shipped content share: the program context they run the
// designer's classes in, colours, and pictures drawn with smooth (anti-aliased) edges.

#include "platform/AppContext.h"
#include "platform/Image.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ob::tools {

// The designer's classes run with the output folder as their install folder and a work folder of
// their own, removed at the end.
class ToolContext : public AppContext {
 public:
  ToolContext(std::string install, const std::string& name);
  ~ToolContext() override;
  std::string GetInstallFolder() const override { return install_; }
  std::string GetWorkFolder() const override { return work_; }
  std::vector<std::string>& filesToDelete() override { return files_; }
  int launchMode() const override { return 1; }
  int Random() override;
  std::int64_t Now() const override { return 1767225600; }
  bool previewEditMode() const override { return false; }

 private:
  std::string install_, work_;
  std::vector<std::string> files_;
  unsigned seed_ = 20261;
};

inline constexpr Rgba kClear{255, 255, 255, 0};

// "#RRGGBB".
Rgba Hex(const char* text, std::uint8_t alpha = 255);
// a to b by t (0..1), alpha too.
Rgba Mix(Rgba a, Rgba b, double t);
Rgba WithAlpha(Rgba c, std::uint8_t alpha);

// A picture drawn pixel by pixel: paint(x, y) gives each pixel.
Image Draw(int w, int h, const std::function<Rgba(int, int)>& paint);
// Top to bottom.
Image VerticalGradient(int w, int h, Rgba top, Rgba bottom);
// A glossy face: the upper half lighter than the lower one, as a button.
Image GlossBar(int w, int h, Rgba light, Rgba dark);

// A region of the plane, in pixel coordinates (the pixel x covers x .. x + 1).
using Shape = std::function<bool(double x, double y)>;
Shape Circle(double cx, double cy, double r);
Shape Ring(double cx, double cy, double outer, double inner);
Shape RoundRect(double x, double y, double w, double h, double r);
Shape Polygon(std::vector<std::pair<double, double>> points);
// A straight stroke of the given width with round ends.
Shape Stroke(double x1, double y1, double x2, double y2, double width);
Shape Union(std::vector<Shape> parts);
Shape Minus(Shape shape, Shape hole);

// Paints the shape over the picture in `color` (a gradient when it depends on the place), each
// pixel covered in proportion to how much of it the shape takes (4 x 4 samples).
void Paint(Image& image, const Shape& shape, const std::function<Rgba(double x, double y)>& color);
void Paint(Image& image, const Shape& shape, Rgba color);
// A picture of w x h holding only the shape: transparent elsewhere, smooth edges.
Image ShapePicture(int w, int h, const Shape& shape, const std::function<Rgba(double x, double y)>& color);

// Draws source over target at (dx, dy), by its alpha.
void Blit(Image& target, const Image& source, int dx, int dy);
// Repeats the tile over the box, each copy clipped to it (the tile's pixels replace the target's).
void Tile(Image& target, const Image& tile, int left, int top, int right, int bottom);

// Saves by the extension (.gif, .jpg, else PNG), making the folder; false (reported on stderr)
// when it cannot be written.
bool SavePicture(const Image& image, const std::filesystem::path& path);

}  // namespace ob::tools
