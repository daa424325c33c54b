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
#include "tools/common/ToolCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using namespace ob;
using namespace ob::tools;

namespace {

// Number of failed writes. A failure doesn't stop the run; main turns a count above zero into exit
// code 1.
int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "make_library: cannot write %s\n", what.c_str());
    ++g_failures;
  }
}

// Returns the path even when the write failed, so the caller can carry on and the failure is only
// counted.
std::string Save(const Image& image, const fs::path& path) {
  Check(SavePicture(image, path), path.string());
  return path.string();
}

// One colour pair. The name goes into file names and is what HueNamed looks for; light and dark
// stay as text because both Hex and the style settings' FromText take them.
struct Hue {
  const char* name;
  const char* light;
  const char* dark;
};

// The order matters: a hue's position decides whether its tiles are GIF, PNG or JPEG and which
// kind of separator line it gets. Moving or inserting an entry changes those for the ones after
// it.
const Hue kHues[] = {{"Blue", "#DCE8FA", "#3A6FC4"},   {"Green", "#E2F4DA", "#3F9A3A"},
                     {"Red", "#FBE0DC", "#C23B2E"},    {"Orange", "#FFEBD2", "#E07B12"},
                     {"Purple", "#EDE0F6", "#7A46A8"}, {"Grey", "#F2F2F2", "#6E6E6E"},
                     {"Teal", "#D8F2F0", "#1F8C84"},   {"Gold", "#FFF6D0", "#C49A12"}};

// The name must match exactly, case included; an unknown one gives the first entry, Blue.
const Hue& HueNamed(const char* name) {
  for (const Hue& h : kHues)
    if (std::strcmp(h.name, name) == 0) return h;
  return kHues[0];
}

// The picture a background item shows in the library: its pieces on a white 120 x 30 card, as
// the background item dialog composes it.
Image BackgroundView(const Image* left, const Image& middle, const Image* right) {
  Image view;
  view.Create(120, 30, Rgba{255, 255, 255, 255});
  const int top = (30 - middle.height()) / 2;
  // The card keeps a margin of 7 on both sides, so the item spans 7..113. Ends 10 wide leave
  // 17..103 for the middle, and a missing end lets the middle run up to the margin.
  const int l = left ? 7 + left->width() : 7, r = right ? 113 - right->width() : 113;
  Tile(view, middle, l, top, r, top + middle.height());
  // The ends are blended, not copied, so that the white card shows through their clear corners.
  if (left) Blit(view, *left, 7, top);
  if (right) Blit(view, *right, r, top);
  return view;
}

// The two ends of a rounded face: the face's gradient inside a half round of the face's height.
Image RoundEnd(int w, int h, Rgba top, Rgba bottom, bool left) {
  // The shape is twice as wide as the picture, which holds just one half of it: the right end
  // starts at -w so that its rounded side falls inside. With w 10 and h 24 the radius is 10,
  // leaving 4 pixels of straight side; with w 12 it is a true half circle.
  const double r = std::min<double>(w, h / 2.0);
  return ShapePicture(w, h, RoundRect(left ? 0 : -w, 0, 2.0 * w, h, r),
                      [&](double, double y) { return Mix(top, bottom, y / h); });
}

void MakeBackgrounds(const fs::path& install, const fs::path& work) {
  // Position of the hue, raised once per hue and not per item, so both plain tiles of a hue have
  // the same format: GIF for Blue, PNG for Green, and so on in turn.
  int i = 0;
  for (const Hue& hue : kHues) {
    // Plain: a gradient, and a glossy face, repeated across the item.
    const struct {
      const char* kind;
      Image tile;
    } plain[] = {{"Gradient", VerticalGradient(4, 24, Hex(hue.light), Hex(hue.dark))},
                 {"Gloss", GlossBar(4, 24, Mix(Hex(hue.light), Hex(hue.dark), 0.25), Hex(hue.dark))}};
    for (const auto& p : plain) {
      // The pictures are named without a space, as BlueGradient.gif, while the item file is "Blue
      // Gradient.ini".
      const std::string stem = std::string(hue.name) + p.kind;
      const fs::path dir = work / "normal" / stem;
      const std::string tile = Save(p.tile, dir / (stem + (i % 2 ? ".png" : ".gif")));
      const std::string view = Save(BackgroundView(nullptr, p.tile, nullptr), dir / (stem + "View.png"));
      BackgroundLibItem item((install / "images" / "Normal" / (std::string(hue.name) + " " + p.kind + ".ini")).string());
      // The two empty paths stand where the rounded items below pass their left and right ends; a
      // plain item has only the repeated tile.
      Check(item.SetBackground(view, tile, {}, {}, 1, 0), item.GetFilePath());
    }
    // Rounded corners: left end, middle, right end.
    const Rgba top = Hex(hue.light), bottom = Mix(Hex(hue.light), Hex(hue.dark), 0.7);
    const Image left = RoundEnd(10, 24, top, bottom, true), right = RoundEnd(10, 24, top, bottom, false);
    const Image middle = VerticalGradient(4, 24, top, bottom);
    // Every picture of the library has a name of its own, so that pictures of several items can go
    // into one folder of a site.
    const std::string stem = std::string(hue.name) + "Round";
    const fs::path dir = work / "corner" / hue.name;
    const std::string l = Save(left, dir / (stem + "Left.png"));
    const std::string m = Save(middle, dir / (stem + "Middle.png"));
    const std::string r = Save(right, dir / (stem + "Right.png"));
    const std::string v = Save(BackgroundView(&left, middle, &right), dir / (stem + "View.png"));
    BackgroundLibItem item((install / "images" / "Corner" / (std::string(hue.name) + " Round.ini")).string());
    Check(item.SetBackground(v, m, l, r, 1, 0), item.GetFilePath());
    ++i;
  }
}

// The eight pictures of a surround, in the order of SetSurround: left-top, right-top, left-bottom,
// right-bottom, left, top, right, bottom.
struct Frame {
  // DrawFrame fills these by position, so the order here and in its return statement must change
  // together.
  Image lt, rt, lb, rb, l, t, r, b;
};

// A frame drawn by depth: paint(depth) gives the colour at a distance `depth` (0 outside edge,
// c inside edge) from the popup's outer border; corners are round.
Frame DrawFrame(int c, const std::function<Rgba(double depth)>& paint) {
  auto corner = [&](bool right, bool bottom) {
    // The circle's centre is the corner of the square that touches the popup: (c, c) for left-top,
    // (0, 0) for right-bottom. With radius c the arc just reaches the two outer sides and meets
    // the straight edges there.
    const double cx = right ? 0 : c, cy = bottom ? 0 : c;
    Image image;
    image.Create(c, c, kClear);
    // Distance from the centre is turned into depth, 0 on the arc and c at the popup's corner, so
    // the bands of colour run on from the edges round the corner.
    Paint(image, Circle(cx, cy, c), [&](double x, double y) { return paint(c - std::hypot(x - cx, y - cy)); });
    return image;
  };
  auto edge = [&](bool vertical, bool far) {
    // The colour depends only on the direction across the edge, so the 4 pixels along it are alike
    // and the piece repeats without a seam.
    return Draw(vertical ? c : 4, vertical ? 4 : c, [&](int x, int y) {
      const int across = vertical ? x : y;
      // Depth is taken at pixel centres. For the right and bottom edges it counts backwards: with
      // c 10, pixel 9 is the outermost at 0.5 and pixel 0 the innermost at 9.5.
      return paint(far ? c - across - 0.5 : across + 0.5);
    });
  };
  return {corner(false, false), corner(true, false), corner(false, true), corner(true, true),
          edge(true, false),    edge(false, false),  edge(true, true),    edge(false, true)};
}

void MakeSurround(const fs::path& install, const fs::path& work, const std::string& name, int c, const Frame& f,
                  Rgba inside) {
  const fs::path dir = work / "surround" / name;
  std::string stem = name;
  // Picture names lose their spaces, as in BlueFrameLeftTop.png, while the folder and the item
  // file keep the name as given.
  stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
  const auto piece = [&](const Image& image, const char* which) { return Save(image, dir / (stem + which + ".png")); };
  const std::string lt = piece(f.lt, "LeftTop"), rt = piece(f.rt, "RightTop");
  const std::string lb = piece(f.lb, "LeftBottom"), rb = piece(f.rb, "RightBottom");
  const std::string l = piece(f.l, "Left"), r = piece(f.r, "Right");
  const std::string t = piece(f.t, "Top"), b = piece(f.b, "Bottom");
  // The view: the frame around a popup of the inside colour, on white.
  Image view;
  view.Create(100, 80, Rgba{255, 255, 255, 255});
  // The popup takes 20..80 by 20..60 and the frame lies outside it: c of 10 gives 10..90 by
  // 10..70. The card leaves room for a c of up to 20.
  const int x0 = 20 - c, y0 = 20 - c, x1 = 80 + c, y1 = 60 + c;
  // A single pixel used as a tile fills the whole box with the inside colour.
  Tile(view, Draw(1, 1, [&](int, int) { return inside; }), 20, 20, 80, 60);
  Tile(view, f.l, x0, 20, 20, 60);
  Tile(view, f.r, 80, 20, x1, 60);
  Tile(view, f.t, 20, y0, 80, 20);
  Tile(view, f.b, 20, 60, 80, y1);
  // The corners are blended over the card, so what lies outside their arc stays white.
  Blit(view, f.lt, x0, y0);
  Blit(view, f.rt, 80, y0);
  Blit(view, f.lb, x0, 60);
  Blit(view, f.rb, 80, 60);
  const std::string v = piece(view, "View");
  SurroundLibItem item((install / "images" / "surround" / (name + ".ini")).string());
  // c goes along as the frame's thickness and must be the size the pieces were drawn with.
  Check(item.SetSurround(v, lt, rt, lb, rb, l, t, r, b, c), item.GetFilePath());
}

void MakeSurrounds(const fs::path& install, const fs::path& work) {
  for (const Hue& hue : kHues) {
    // A ring of the dark colour with the light colour inside it.
    const Rgba edge = Hex(hue.dark), fill = Hex(hue.light);
    // Of the 10 pixels of depth the outer 3 are dark and the other 7 light, the same light as the
    // popup, so no line shows between frame and popup.
    MakeSurround(install, work, std::string(hue.name) + " Frame", 10,
                 DrawFrame(10, [&](double d) { return d < 3 ? edge : fill; }), fill);
  }
  // A soft shadow that fades out around a white popup.
  MakeSurround(install, work, "Soft Shadow", 8, DrawFrame(8, [](double d) {
                 // Along a straight edge this gives, from the outside in, five shadow pixels with
                 // alpha 6, 18, 30, 42 and 54, one grey line, then two white pixels that join the
                 // popup.
                 if (d >= 6) return Rgba{255, 255, 255, 255};
                 if (d >= 5) return Rgba{190, 190, 190, 255};
                 return Rgba{0, 0, 0, std::uint8_t(std::lround(60 * d / 5))};
               }),
               Rgba{255, 255, 255, 255});
}

void MakeStyles(const fs::path& install, const fs::path& work) {
  struct Look {
    const char* name;
    const char* description;
    const char* hue;
    // Handed on as the border style, and it also picks the width below. The looks with a picture
    // face have 0, so no frame is drawn round their pictures.
    int border;
    bool bold;
    int face;  // 0 flat colours, 1 glossy picture, 2 rounded ends
  } looks[] = {{"Blue Button", "Blue face, dark frame, white text on hover", "Blue", 1, false, 0},
               {"Green Tab", "Soft green with a ridge border", "Green", 6, true, 0},
               {"Red Alert", "Strong red text that turns white on hover", "Red", 1, true, 0},
               {"Orange Dashed", "Warm face with a dashed frame", "Orange", 4, false, 0},
               {"Purple Double", "Double frame in purple", "Purple", 2, false, 0},
               {"Grey Classic", "Raised grey face", "Grey", 7, false, 0},
               {"Teal Dotted", "Teal face with a dotted frame", "Teal", 3, false, 0},
               {"Gold Inset", "Golden face that looks pressed in", "Gold", 8, true, 0},
               {"Blue Gloss", "A glossy blue button that lights up on hover", "Blue", 0, true, 1},
               {"Orange Pill", "A rounded orange pill with white text", "Orange", 0, true, 2}};
  for (const Look& look : looks) {
    const Hue& hue = HueNamed(look.hue);
    ItemStyle style;
    style.settings = std::make_unique<ItemSettings>();
    // Refers into the settings object that the style owns, so the object has to exist first and
    // must not be replaced while s is in use.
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
      // The states differ here in underlining alone: state 1 is underlined when the look is
      // neither bold nor made of pictures. Blue Button gets it, Green Tab and Blue Gloss don't.
      s.font.underline[state].Set(state == 1 && !look.bold && look.face == 0);
    }
    // Flat looks put dark text on the light colour; picture faces are dark enough to need white.
    // Under the mouse both have white text on the dark colour.
    s.font.out_color.FromText(look.face ? "#FFFFFF" : hue.dark);
    s.font.over_color.FromText("#FFFFFF");
    s.background.out_color.FromText(look.face ? hue.dark : hue.light);
    s.background.over_color.FromText(hue.dark);
    s.border.style.Set(look.border);
    // Style 0 has no width, style 1 a single pixel, and the rest get 3.
    s.border.width.Set(look.border == 0 ? 0 : look.border == 1 ? 1 : 3);
    s.border.out_color.FromText(hue.dark);
    s.border.over_color.FromText("#333333");
    std::string stem = look.name;
    stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
    const fs::path dir = work / "styles" / stem;
    const auto picture = [&](const Image& image, const char* which) { return Save(image, dir / (stem + which + ".png")); };
    const Rgba light = Hex(hue.light), dark = Hex(hue.dark);
    if (look.face == 1) {
      // The normal face is darker than the one for the mouse over it, which is what makes the
      // button light up. Its dark end is mixed 20% with black: Blue goes from 58, 111, 196 to 46,
      // 89, 157.
      s.background.out_image.SetPath(picture(GlossBar(4, 24, Mix(light, dark, 0.45), Mix(dark, Rgba{0, 0, 0, 255}, 0.2)), "Face"));
      s.background.over_image.SetPath(picture(GlossBar(4, 24, Mix(light, dark, 0.2), dark), "FaceOver"));
      s.background.out_tile.Set(1);
      s.background.over_tile.Set(1);
      // The same 24 as the height of the pictures above; change them together.
      s.background.image_max_height.Set(24);
      s.general.height.Set(24);
    } else if (look.face == 2) {
      const Rgba top = Mix(light, dark, 0.55), bottom = dark;
      const Rgba topOver = Mix(light, dark, 0.3), bottomOver = Mix(light, dark, 0.8);
      // The end pictures have clear corners, and the face colour set above would fill them in
      // behind the picture.
      s.background.out_transparent.Set(true);
      s.background.over_transparent.Set(true);
      s.background.out_image_left.SetPath(picture(RoundEnd(12, 24, top, bottom, true), "Left"));
      s.background.out_image.SetPath(picture(VerticalGradient(4, 24, top, bottom), "Middle"));
      s.background.out_image_right.SetPath(picture(RoundEnd(12, 24, top, bottom, false), "Right"));
      s.background.over_image_left.SetPath(picture(RoundEnd(12, 24, topOver, bottomOver, true), "LeftOver"));
      s.background.over_image.SetPath(picture(VerticalGradient(4, 24, topOver, bottomOver), "MiddleOver"));
      s.background.over_image_right.SetPath(picture(RoundEnd(12, 24, topOver, bottomOver, false), "RightOver"));
      // The 12 here and on the next line is the width of the end pictures drawn above.
      s.background.left_image_max_with.Set(12);
      s.background.right_image_max_with.Set(12);
      s.background.image_max_height.Set(24);
      s.background.out_tile.Set(1);
      s.background.over_tile.Set(1);
      s.general.height.Set(24);
    }
    // Stays after the last setting and before the save, so that it works on the finished settings.
    style.UpdateTextFormat();
    const fs::path path = install / "Item Styles" / (std::string(look.name) + ".ini");
    Check(style.SaveToFile(path.string()), path.string());
  }
}

// ---- the picture library ----

using ColorAt = std::function<Rgba(double x, double y)>;

// The icon shapes, 16 x 16: the shape's body and the details cut out of it or drawn over it.
struct IconShape {
  const char* name;
  Shape body;
  Shape detail;  // drawn in the detail colour over the body
};

// Coordinates run over the 16 x 16 picture with y downwards. A circle of radius 0 stands for no
// detail: it holds only its centre, which none of Paint's sample points hits, so nothing is drawn.
// The User icon's shoulders are a large circle cut off below 15.2.
std::vector<IconShape> IconShapes() {
  return {
      {"Home", Polygon({{8, 1.2}, {15.2, 8}, {13, 8}, {13, 14.8}, {3, 14.8}, {3, 8}, {0.8, 8}}),
       RoundRect(6.6, 9.6, 2.8, 5.2, 0.6)},
      {"Page", RoundRect(2.8, 1, 10.4, 14, 1.2),
       Union({Stroke(5, 5, 11, 5, 1.1), Stroke(5, 8, 11, 8, 1.1), Stroke(5, 11, 9.5, 11, 1.1)})},
      {"Folder", Union({RoundRect(1, 2.5, 6.5, 4, 1.2), RoundRect(1, 4.5, 14, 10, 1.4)}), Stroke(1.5, 6.3, 14.5, 6.3, 1)},
      {"Mail", RoundRect(1, 3.5, 14, 9.5, 1.4), Union({Stroke(2, 4.6, 8, 9.2, 1.2), Stroke(8, 9.2, 14, 4.6, 1.2)})},
      {"Star", Polygon({{8, 0.8}, {10.1, 5.6}, {15.2, 6}, {11.3, 9.4}, {12.5, 14.6}, {8, 11.9}, {3.5, 14.6}, {4.7, 9.4},
                        {0.8, 6}, {5.9, 5.6}}),
       Circle(8, 8.2, 0)},
      {"Info", Circle(8, 8, 7.2), Union({Circle(8, 4.6, 1.3), Stroke(8, 7.4, 8, 11.8, 2)})},
      {"Search", Union({Ring(6.5, 6.5, 5.4, 3.3), Stroke(10.2, 10.2, 14.6, 14.6, 2.6)}), Circle(6.5, 6.5, 0)},
      {"User", Union({Circle(8, 5, 3.6), Minus(Circle(8, 16.5, 7), [](double, double y) { return y > 15.2; })}),
       Circle(8, 5, 0)},
  };
}

void MakePictures(const fs::path& install) {
  const fs::path images = install / "images";
  const Rgba white{255, 255, 255, 255};

  // Icons: each shape in blue and in gold with white details, and all white for dark bars.
  for (const IconShape& icon : IconShapes()) {
    // The blue tone has an empty name, so each shape gives Home.png, HomeGold.png and, from the
    // code after this loop, HomeWhite.png.
    for (const auto& [tone, top, bottom] : {std::tuple{"", Hex("#5B8FDB"), Hex("#2A559E")},
                                            std::tuple{"Gold", Hex("#E9C45A"), Hex("#A87B12")}}) {
      Image coloured = ShapePicture(16, 16, icon.body, [&](double, double y) { return Mix(top, bottom, y / 16); });
      Paint(coloured, icon.detail, white);
      Save(coloured, images / "Icon" / (std::string(icon.name) + tone + ".png"));
    }
    Image plain = ShapePicture(16, 16, icon.body, [&](double, double) { return white; });
    // White details would vanish on the white body, so they are grey here.
    Paint(plain, icon.detail, Hex("#6E6E6E"));
    Save(plain, images / "Icon" / (std::string(icon.name) + "White.png"));
  }
  int i = 0;
  for (const Hue& hue : kHues) {
    const Rgba dark = Hex(hue.dark), light = Hex(hue.light);
    // A round badge with a light spot.
    Image dot = ShapePicture(16, 16, Circle(8, 8, 7.2), [&](double x, double y) {
      // The spot's centre lies up and left of the badge's. It starts 35% of the way to dark and
      // reaches full dark 5.85 pixels away, where min stops it.
      return Mix(light, dark, std::min(1.0, 0.35 + std::hypot(x - 6, y - 6) / 9));
    });
    Save(dot, images / "Icon" / (std::string(hue.name) + "Dot.png"));

    // Arrows: a triangle and a chevron, pointing right and down.
    for (bool down : {false, true}) {
      // Swapping x and y mirrors a point on the diagonal, so one set of coordinates serves both
      // directions: the triangle's tip at (8.6, 5.5) moves to (5.5, 8.6) and points down.
      auto turn = [down](double x, double y) { return down ? std::pair{y, x} : std::pair{x, y}; };
      const auto p = [&](double x, double y) { return turn(x, y); };
      const Shape triangle = Polygon({p(3.5, 1.8), p(8.6, 5.5), p(3.5, 9.2)});
      // Both strokes share the point (7.4, 5.5), where their round ends close the bend.
      const Shape chevron = Union({Stroke(p(3.6, 2.2).first, p(3.6, 2.2).second, p(7.4, 5.5).first, p(7.4, 5.5).second, 2),
                                   Stroke(p(7.4, 5.5).first, p(7.4, 5.5).second, p(3.6, 8.8).first, p(3.6, 8.8).second, 2)});
      const char* way = down ? "Down" : "Right";
      Save(ShapePicture(11, 11, triangle, [&](double, double) { return dark; }),
           images / "Arrow" / (std::string("Triangle") + way + hue.name + ".png"));
      Save(ShapePicture(11, 11, chevron, [&](double, double) { return dark; }),
           images / "Arrow" / (std::string("Chevron") + way + hue.name + ".png"));
      // White and black arrows don't depend on the hue, so they are drawn in the first round only,
      // once for each direction.
      if (i == 0) {
        for (const auto& [name, colour] : {std::pair{"White", white}, std::pair{"Black", Rgba{34, 34, 34, 255}}}) {
          // colour is a structured binding, which a C++17 lambda can't capture by its own name, so
          // it is copied into c.
          Save(ShapePicture(11, 11, triangle, [c = colour](double, double) { return c; }),
               images / "Arrow" / (std::string("Triangle") + way + name + ".png"));
          Save(ShapePicture(11, 11, chevron, [c = colour](double, double) { return c; }),
               images / "Arrow" / (std::string("Chevron") + way + name + ".png"));
        }
      }
    }

    // Backgrounds: gradient and glossy tiles.
    Save(VerticalGradient(40, 24, light, dark), images / "Background" / (std::string(hue.name) + (i % 2 ? "Tile.jpg" : "Tile.png")));
    Save(GlossBar(40, 24, Mix(light, dark, 0.3), dark), images / "Background" / (std::string(hue.name) + "Gloss.png"));

    // Separators: lines of several kinds, each at least two pixels of the dark colour thick.
    Image line = Draw(120, 4, [&](int x, int y) {
      // The kind goes by position: Blue and Purple solid, Green and Grey dashed, Red and Teal
      // double, Orange and Gold fading.
      switch (i % 4) {
        case 0: return y == 1 || y == 2 ? dark : kClear;                                      // solid
        // Dashes and gaps are 4 pixels each; 120 holds 15 whole pairs, so the line can repeat
        // without a broken dash.
        case 1: return (y == 1 || y == 2) && (x / 4) % 2 == 0 ? dark : kClear;                // dashed
        case 2: return y == 0 || y == 3 ? dark : kClear;                                      // double
        // The middle of the 120 pixels is 59.5. Alpha falls from 252 there to 2 at both ends, so
        // the factor never goes below zero.
        default: return y == 1 || y == 2 ? WithAlpha(dark, std::uint8_t(255 * (1 - std::abs(x - 59.5) / 60))) : kClear;  // fading
      }
    });
    Save(line, images / "Separator" / (std::string(hue.name) + "Line.png"));
    ++i;
  }
}

}  // namespace

// Exits with 2 for a wrong call, 1 when something could not be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_library <install folder>\n");
    return 2;
  }
  const fs::path install = argv[1];
  ToolContext context(install.string(), "ob-make-library");
  // Has to come before the first library item or style is made, since those classes run in this
  // context.
  SetApp(&context);
  std::error_code ec;
  for (const char* sub : {"images/Normal", "images/Corner", "images/surround", "Item Styles", "images/Icon",
                          "images/Arrow", "images/Background", "images/Separator"}) {
    // Old content goes first, so files of hues or looks that no longer exist don't stay behind.
    // Whatever was added to these folders by hand is lost too; the rest of the install folder is
    // left alone.
    fs::remove_all(install / sub, ec);
    fs::create_directories(install / sub, ec);
  }
  // Pictures for items and styles are drawn into this folder and passed on by path, while the
  // plain picture library is saved straight into the install folder. The folder must last until
  // the styles are written.
  const fs::path work = context.GetWorkFolder();
  MakeBackgrounds(install, work);
  MakeSurrounds(install, work);
  MakeStyles(install, work);
  MakePictures(install);
  // The context is destroyed when main returns, so the global pointer to it is cleared first.
  SetApp(nullptr);
  return g_failures == 0 ? 0 : 1;
}
