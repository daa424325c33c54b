// Writes the library content shipped with the designer beside its library:
//   images/Normal, images/Corner (background items), images/surround (surround items),
//   "Item Styles" (item styles), images/Icon, Arrow, Background, Separator (pictures).
// Every picture is drawn here; every item file is written by the library's own classes.
//
//   make_library <install folder>

#include "library/BackgroundLibItem.h"
#include "library/ItemStyle.h"
#include "library/SurroundLibItem.h"
#include "model/ItemSettings.h"
#include "platform/AppContext.h"
#include "platform/Image.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ob;

namespace {

class ToolContext : public AppContext {
 public:
  explicit ToolContext(std::string install) : install_(std::move(install)) {
    work_ = (fs::temp_directory_path() / ("ob-make-library-" + std::to_string(::getpid()))).string();
    fs::create_directories(work_);
  }
  ~ToolContext() override {
    std::error_code ec;
    fs::remove_all(work_, ec);
  }
  std::string GetInstallFolder() const override { return install_; }
  std::string GetWorkFolder() const override { return work_; }
  std::vector<std::string>& filesToDelete() override { return files_; }
  int launchMode() const override { return 1; }
  int Random() override { return 0; }
  std::int64_t Now() const override { return 1767225600; }
  bool previewEditMode() const override { return false; }

 private:
  std::string install_, work_;
  std::vector<std::string> files_;
};

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "make_library: cannot write %s\n", what.c_str());
    ++g_failures;
  }
}

Rgba Hex(const char* text, std::uint8_t alpha = 255) {
  unsigned v = 0;
  std::sscanf(text + 1, "%x", &v);
  return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Image Draw(int w, int h, const std::function<Rgba(int, int)>& paint) {
  Image image;
  image.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, paint(x, y));
  return image;
}

Image Gradient(int w, int h, Rgba top, Rgba bottom) {
  return Draw(w, h, [&](int, int y) { return Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0); });
}

void Blit(Image& target, const Image& source, int dx, int dy) {
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const int tx = x + dx, ty = y + dy;
      if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
      const Rgba s = source.pixel(x, y);
      if (s.a == 0) continue;
      target.setPixel(tx, ty, s.a == 255 ? s : Mix(target.pixel(tx, ty), Rgba{s.r, s.g, s.b, 255}, s.a / 255.0));
    }
}

void Tile(Image& target, const Image& tile, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; y += tile.height())
    for (int x = left; x < right; x += tile.width())
      for (int v = 0; v < tile.height() && y + v < bottom; ++v)
        for (int u = 0; u < tile.width() && x + u < right; ++u) target.setPixel(x + u, y + v, tile.pixel(u, v));
}

std::string Save(const Image& image, const fs::path& path, ImageFormat format) {
  fs::create_directories(path.parent_path());
  Check(image.Save(path.string(), format), path.string());
  return path.string();
}

struct Hue {
  const char* name;
  const char* light;
  const char* dark;
};

const Hue kHues[] = {{"Blue", "#DCE8FA", "#3A6FC4"},   {"Green", "#E2F4DA", "#3F9A3A"},
                     {"Red", "#FBE0DC", "#C23B2E"},    {"Orange", "#FFEBD2", "#E07B12"},
                     {"Purple", "#EDE0F6", "#7A46A8"}, {"Grey", "#F2F2F2", "#6E6E6E"},
                     {"Teal", "#D8F2F0", "#1F8C84"},   {"Gold", "#FFF6D0", "#C49A12"}};

// A rounded end piece: the gradient inside a quarter circle on the outer side.
Image EndPiece(int w, int h, Rgba top, Rgba bottom, bool left) {
  const double r = w;
  return Draw(w, h, [&](int x, int y) {
    const Rgba c = Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0);
    const double cx = left ? r : -1, dx = x - cx;
    double dy = 0;
    if (y < r) dy = r - y;
    else if (y > h - 1 - r) dy = y - (h - 1 - r);
    const bool inside = dx * dx + dy * dy <= r * r || (y >= r && y <= h - 1 - r);
    return inside ? c : Rgba{255, 255, 255, 0};
  });
}

void MakeBackgrounds(const fs::path& install, const fs::path& work) {
  int i = 0;
  for (const Hue& hue : kHues) {
    // Plain: a gradient repeated across the item.
    const Image bar = Gradient(4, 24, Hex(hue.light), Hex(hue.dark));
    const std::string pic = Save(bar, work / "normal" / (std::string(hue.name) + "bar" + (i % 2 ? ".png" : ".gif")),
                                 i % 2 ? kImagePng : kImageGif);
    {
      BackgroundLibItem item((install / "images" / "Normal" / (std::string(hue.name) + " Gradient.ini")).string());
      Check(item.SetBackground(pic, pic, {}, {}, 1, 0), item.GetFilePath());
    }
    // Rounded corners: left end, middle, right end and a view of the three.
    const Rgba top = Hex(hue.light), bottom = Mix(Hex(hue.light), Hex(hue.dark), 0.7);
    const Image left = EndPiece(8, 24, top, bottom, true), right = EndPiece(8, 24, top, bottom, false);
    const Image middle = Gradient(4, 24, top, bottom);
    const fs::path dir = work / "corner" / hue.name;
    const std::string l = Save(left, dir / "left.png", kImagePng);
    const std::string m = Save(middle, dir / "middle.png", kImagePng);
    const std::string r = Save(right, dir / "right.png", kImagePng);
    Image view;
    view.Create(120, 30, Rgba{255, 255, 255, 255});
    Blit(view, left, 7, 3);
    Tile(view, middle, 15, 3, 105, 27);
    Blit(view, right, 105, 3);
    const std::string v = Save(view, dir / "view.png", kImagePng);
    BackgroundLibItem item((install / "images" / "Corner" / (std::string(hue.name) + " Round.ini")).string());
    Check(item.SetBackground(v, m, l, r, 1, 0), item.GetFilePath());
    ++i;
  }
}

void MakeSurrounds(const fs::path& install, const fs::path& work) {
  const int c = 10;
  for (const Hue& hue : kHues) {
    const Rgba edge = Hex(hue.dark), fill = Hex(hue.light);
    const fs::path dir = work / "surround" / hue.name;
    // Corners: a quarter ring; edges: a band with a lighter inner line.
    auto corner = [&](bool right, bool bottomSide) {
      return Draw(c, c, [&](int x, int y) {
        const double cx = right ? -0.5 : c - 0.5, cy = bottomSide ? -0.5 : c - 0.5;
        const double d = std::hypot(x - cx, y - cy);
        if (d > c - 0.5) return Rgba{255, 255, 255, 0};
        return d > c - 3.5 ? edge : fill;
      });
    };
    auto band = [&](bool vertical, bool far) {
      const int w = vertical ? c : 4, h = vertical ? 4 : c;
      return Draw(w, h, [&](int x, int y) {
        const int across = vertical ? x : y;
        const int fromOuter = far ? across : c - 1 - across;
        return fromOuter < 3 ? edge : fill;
      });
    };
    const std::string lt = Save(corner(false, false), dir / "lefttop.png", kImagePng);
    const std::string rt = Save(corner(true, false), dir / "righttop.png", kImagePng);
    const std::string lb = Save(corner(false, true), dir / "leftbottom.png", kImagePng);
    const std::string rb = Save(corner(true, true), dir / "rightbottom.png", kImagePng);
    const Image leftE = band(true, false), rightE = band(true, true), topE = band(false, false),
                bottomE = band(false, true);
    const std::string l = Save(leftE, dir / "left.png", kImagePng);
    const std::string r = Save(rightE, dir / "right.png", kImagePng);
    const std::string t = Save(topE, dir / "top.png", kImagePng);
    const std::string b = Save(bottomE, dir / "bottom.png", kImagePng);
    Image view;
    view.Create(100, 80, Rgba{255, 255, 255, 255});
    Tile(view, Draw(1, 1, [&](int, int) { return fill; }), 20, 20, 80, 60);
    Image lti, rti, lbi, rbi;
    lti.Load(lt), rti.Load(rt), lbi.Load(lb), rbi.Load(rb);
    Blit(view, lti, 10, 10);
    Blit(view, rti, 80, 10);
    Blit(view, lbi, 10, 60);
    Blit(view, rbi, 80, 60);
    Tile(view, leftE, 10, 20, 20, 60);
    Tile(view, rightE, 80, 20, 90, 60);
    Tile(view, topE, 20, 10, 80, 20);
    Tile(view, bottomE, 20, 60, 80, 70);
    const std::string v = Save(view, dir / "view.png", kImagePng);
    SurroundLibItem item((install / "images" / "surround" / (std::string(hue.name) + " Frame.ini")).string());
    Check(item.SetSurround(v, lt, rt, lb, rb, l, t, r, b, c), item.GetFilePath());
  }
}

void MakeStyles(const fs::path& install) {
  struct Look {
    const char* name;
    const char* description;
    const char* hue;
    int border;
    bool bold;
  } looks[] = {{"Blue Button", "Blue face, dark frame, white text on hover", "Blue", 1, false},
               {"Green Tab", "Soft green with a ridge border", "Green", 6, true},
               {"Red Alert", "Strong red text that turns white on hover", "Red", 1, true},
               {"Orange Dashed", "Warm face with a dashed frame", "Orange", 4, false},
               {"Purple Double", "Double frame in purple", "Purple", 2, false},
               {"Grey Classic", "Raised grey face", "Grey", 7, false},
               {"Teal Dotted", "Teal face with a dotted frame", "Teal", 3, false},
               {"Gold Inset", "Golden face that looks pressed in", "Gold", 8, true}};
  for (const Look& look : looks) {
    const Hue* hue = &kHues[0];
    for (const Hue& h : kHues)
      if (std::strcmp(h.name, look.hue) == 0) hue = &h;
    ItemStyle style;
    style.settings = std::make_unique<ItemSettings>();
    ItemSettings& s = *style.settings;
    style.name = look.name;
    style.description = look.description;
    style.padding = 4;
    s.general.align_h.Set(1);
    s.general.align_v.Set(1);
    for (int state = 0; state < 2; ++state) {
      s.font.face(state).FromText("Arial, Helvetica, sans-serif");
      s.font.size(state).Set("9", 0);
      s.font.bold[state].Set(look.bold);
      s.font.underline[state].Set(state == 1 && !look.bold);
    }
    s.font.out_color.FromText(hue->dark);
    s.font.over_color.FromText("#FFFFFF");
    s.background.out_color.FromText(hue->light);
    s.background.over_color.FromText(hue->dark);
    s.border.style.Set(look.border);
    s.border.width.Set(look.border == 1 ? 1 : 3);
    s.border.out_color.FromText(hue->dark);
    s.border.over_color.FromText("#333333");
    style.UpdateTextFormat();
    const fs::path path = install / "Item Styles" / (std::string(look.name) + ".ini");
    Check(style.SaveToFile(path.string()), path.string());
  }
}

void MakePictures(const fs::path& install) {
  const fs::path images = install / "images";
  int i = 0;
  for (const Hue& hue : kHues) {
    const Rgba dark = Hex(hue.dark), light = Hex(hue.light), clear{255, 0, 255, 0};
    // Icons: a round badge with a light dot.
    Image icon = Draw(16, 16, [&](int x, int y) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d > 7.5) return clear;
      if (std::hypot(x - 6, y - 6) < 2.5) return light;
      return Mix(dark, light, d / 15);
    });
    icon.setTransparentColor({255, 0, 255, 255});
    Save(icon, images / "Icon" / (std::string(hue.name) + "Dot" + (i % 2 ? ".gif" : ".png")), i % 2 ? kImageGif : kImagePng);
    // Arrows: right-pointing triangles, every second one pointing down.
    const bool down = i % 2 == 1;
    Image arrow = Draw(9, 9, [&](int x, int y) {
      const double u = down ? y : x, v = down ? x : y;
      const double half = (6.5 - u) * 0.6;
      return u >= 2 && u <= 6.5 && std::abs(v - 4) <= half ? dark : clear;
    });
    arrow.setTransparentColor({255, 0, 255, 255});
    Save(arrow, images / "Arrow" / (std::string(hue.name) + (down ? "Down.gif" : "Right.gif")), kImageGif);
    // Backgrounds: gradient tiles.
    Save(Gradient(40, 24, light, dark), images / "Background" / (std::string(hue.name) + (i % 2 ? "Tile.jpg" : "Tile.png")),
         i % 2 ? kImageJpeg : kImagePng);
    // Separators: lines of several kinds.
    Image line = Draw(120, 3, [&](int x, int y) {
      switch (i % 4) {
        case 0: return y == 1 ? dark : clear;
        case 1: return y == 1 && (x / 3) % 2 == 0 ? dark : clear;
        case 2: return y != 1 ? dark : light;
        default: return Mix(light, dark, 1 - std::abs(x - 60) / 60.0);
      }
    });
    line.setTransparentColor({255, 0, 255, 255});
    Save(line, images / "Separator" / (std::string(hue.name) + "Line.gif"), kImageGif);
    ++i;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_library <install folder>\n");
    return 2;
  }
  const fs::path install = argv[1];
  ToolContext context(install.string());
  SetApp(&context);
  std::error_code ec;
  for (const char* sub : {"images/Normal", "images/Corner", "images/surround", "Item Styles", "images/Icon",
                          "images/Arrow", "images/Background", "images/Separator"}) {
    fs::remove_all(install / sub, ec);
    fs::create_directories(install / sub, ec);
  }
  const fs::path work = context.GetWorkFolder();
  MakeBackgrounds(install, work);
  MakeSurrounds(install, work);
  MakeStyles(install);
  MakePictures(install);
  SetApp(nullptr);
  return g_failures == 0 ? 0 : 1;
}
