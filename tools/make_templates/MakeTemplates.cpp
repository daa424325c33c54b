// Writes the templates shipped with the designer: <folder>/templates/<category>/<name>/<name>.pgt
// with the pictures each one uses beside it. Every menu is built with the designer's own model and
// saved with its own writer; every picture is drawn here.
//
//   make_templates <install folder>

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    work_ = (fs::temp_directory_path() / ("ob-make-templates-" + std::to_string(::getpid()))).string();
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
  int Random() override { return (seed_ = seed_ * 1103515245u + 12345u) >> 17 & 0x7FFF; }
  std::int64_t Now() const override { return 1767225600; }
  bool previewEditMode() const override { return false; }

 private:
  std::string install_, work_;
  std::vector<std::string> files_;
  unsigned seed_ = 20261;
};

// ---- pictures ----

Rgba Hex(const char* text, std::uint8_t alpha = 255) {
  unsigned v = 0;
  std::sscanf(text + 1, "%x", &v);
  return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A picture drawn pixel by pixel: paint(x, y) gives each pixel.
Image Draw(int w, int h, const std::function<Rgba(int, int)>& paint) {
  Image image;
  image.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, paint(x, y));
  return image;
}

Image VerticalGradient(int w, int h, Rgba top, Rgba bottom) {
  return Draw(w, h, [&](int, int y) { return Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0); });
}

// A glossy bar: the upper half lighter than the lower one, as a button face.
Image GlossBar(int w, int h, Rgba light, Rgba dark) {
  return Draw(w, h, [&](int, int y) {
    const double t = h > 1 ? double(y) / (h - 1) : 0;
    return t < 0.5 ? Mix(light, Mix(light, dark, 0.35), t * 2) : Mix(dark, Mix(light, dark, 0.6), (t - 0.5) * 2);
  });
}

// A small triangle pointing right (or down), on a transparent ground.
Image Arrow(int size, Rgba color, bool down) {
  const Rgba clear{255, 0, 255, 0};
  Image image = Draw(size, size, [&](int x, int y) {
    const double c = (size - 1) / 2.0;
    const double u = down ? y : x, v = down ? x : y;
    const double left = size * 0.3, right = size * 0.7;
    const double half = (right - u) * 0.55;
    return u >= left && u <= right && std::abs(v - c) <= half ? color : clear;
  });
  image.setTransparentColor({255, 0, 255, 255});
  return image;
}

// A round dot or a square with a light edge: the icons of the templates.
Image Icon(int size, Rgba color, bool round) {
  const Rgba clear{255, 0, 255, 0};
  Image image = Draw(size, size, [&](int x, int y) {
    const double c = (size - 1) / 2.0, r = size * 0.42;
    const double d = round ? std::hypot(x - c, y - c) : std::max(std::abs(x - c), std::abs(y - c));
    if (d > r) return clear;
    return d > r - 1.2 ? Mix(color, Rgba{255, 255, 255, 255}, 0.5) : color;
  });
  image.setTransparentColor({255, 0, 255, 255});
  return image;
}

// Rounded end caps of a pill shaped item: the left or the right half of a capsule.
Image Cap(int w, int h, Rgba light, Rgba dark, bool left) {
  const Image face = GlossBar(w, h, light, dark);
  return Draw(w, h, [&](int x, int y) {
    const double r = h / 2.0;
    const double cx = left ? r : w - r, cy = r - 0.5;
    const bool outside = left ? x < cx && std::hypot(x - cx + 0.5, y - cy) > r : x > cx && std::hypot(x - cx - 0.5, y - cy) > r;
    return outside ? Rgba{255, 255, 255, 0} : face.pixel(x, y);
  });
}

// The frame drawn around a popup: a corner (quarter ring) or an edge strip, shaded from the frame
// colour outside to the popup's colour inside.
Image FramePiece(int piece, int size, Rgba outer, Rgba inner) {
  // piece: 0 left-top, 1 top, 2 right-top, 3 right, 4 right-bottom, 5 bottom, 6 left-bottom, 7 left.
  const bool corner = piece % 2 == 0;
  const int w = corner || piece == 3 || piece == 7 ? size : 8;
  const int h = corner || piece == 1 || piece == 5 ? size : 8;
  return Draw(w, h, [&](int x, int y) {
    double depth;  // 0 at the outer border, 1 inside
    if (corner) {
      const double cx = piece == 0 || piece == 6 ? size : -1, cy = piece == 0 || piece == 2 ? size : -1;
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > size) return Rgba{255, 255, 255, 0};
      depth = 1.0 - d / size;
    } else if (piece == 1) {
      depth = double(y) / size;
    } else if (piece == 5) {
      depth = double(size - 1 - y) / size;
    } else if (piece == 7) {
      depth = double(x) / size;
    } else {
      depth = double(size - 1 - x) / size;
    }
    return Mix(outer, inner, std::min(1.0, depth * 1.4));
  });
}

bool SavePicture(const Image& image, const fs::path& path) {
  const std::string ext = path.extension().string();
  return image.Save(path.string(), ext == ".gif" ? kImageGif : ext == ".jpg" ? kImageJpeg : kImagePng);
}

// ---- menus ----

struct Template {
  std::string category, name, description;
  fs::path folder;
  MenuPagelet document;
  bool ok = true;

  // A picture drawn into the template's folder; the menu names it by its file name, which a menu
  // file finds again beside itself.
  std::string Picture(const std::string& file, const Image& image) {
    if (!SavePicture(image, folder / file)) {
      std::fprintf(stderr, "make_templates: cannot write %s\n", (folder / file).string().c_str());
      ok = false;
    }
    return file;
  }
  MenuNode* root() { return document.GetRootNode(); }
  GlobalSettings& global() { return *document.GetGlobalSettings(); }
};

void Font(ItemSettings& item, const char* face, const char* size, const char* out, const char* over, bool bold = false) {
  for (int s = 0; s < 2; ++s) {
    item.font.face(s).SetValue(face);
    item.font.size(s).Set(size, 0);
    item.font.color(s).FromText(s ? over : out);
    item.font.bold[s].Set(bold);
  }
}

void Colors(ItemSettings& item, const char* out, const char* over) {
  item.background.out_color.FromText(out);
  item.background.over_color.FromText(over);
}

void Arrow(ItemSettings& item, const std::string& out, const std::string& over, int size) {
  item.arrow.out.SetPath(out);
  item.arrow.over.SetPath(over);
  item.arrow.width.Set(size);
  item.arrow.height.Set(size);
}

// The items of a menu, given as lines: a leading '-' per level below the top, "---" alone a
// separator, "Text|link" an item. A line one level deeper than the one before opens that item's
// popup.
void Build(Template& t, std::initializer_list<const char*> lines) {
  MenuModel& model = t.document.model();
  // Start from an empty bar: a new document holds one item.
  while (t.root()->GetChildCount() > 0) model.Remove(t.root()->GetChild(0));
  std::vector<MenuNode*> last{t.root()};
  for (const char* line : lines) {
    std::string text(line);
    std::size_t depth = 0;
    while (depth < text.size() && text[depth] == '>') ++depth;
    text = text.substr(depth);
    last.resize(depth + 1);
    MenuNode* parent = last[depth];
    if (text == "---") {
      model.AppendNew(MenuNode::kSeparator, parent);
      continue;
    }
    MenuNode* node = model.AppendNew(MenuNode::kItem, parent);
    const std::size_t bar = text.find('|');
    node->MutableItemOwn().text.SetValue(text.substr(0, bar));
    node->MutableItemOwn().href.SetValue(bar == std::string::npos ? "#" : text.substr(bar + 1));
    last.push_back(node);
  }
}

// Every item (or every separator / popup) of the menu, with its depth (1 for the top level).
void EachNode(MenuNode* root, const std::function<void(MenuNode&, int)>& visit) {
  std::vector<std::pair<MenuNode*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    visit(*node, depth);
    if (node->popup)
      for (std::size_t i = node->popup->nodes.size(); i-- > 0;) stack.emplace_back(node->popup->nodes[i], depth + 1);
  }
}

const std::initializer_list<const char*> kSiteMenu = {
    "Home|index.htm",
    "Products",
    ">Hardware|hardware.htm",
    ">Software",
    ">>Office Suite|office.htm",
    ">>Graphics|graphics.htm",
    ">---",
    ">Accessories|accessories.htm",
    "Services",
    ">Consulting|consulting.htm",
    ">Training|training.htm",
    ">Support|support.htm",
    "About Us",
    ">Company|company.htm",
    ">Careers|careers.htm",
    ">---",
    ">Contact|contact.htm",
};

// A plain two-level look: the given colours on every item, vertical popups with a border.
void PlainLook(Template& t, bool horizontal, const char* bar, const char* barOver, const char* text,
               const char* textOver, const char* border, const std::string& arrowRight, const std::string& arrowDown) {
  t.root()->MutablePopup().display.Set(horizontal ? 0 : 1);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup) {
      PopupSettings& p = node.MutablePopup();
      p.border_color.FromText(border);
      p.bg_color.FromText(bar);
      if (node.parent) p.display.Set(1);
    }
    if (node.separator) {
      node.MutableSeparator().bg_color.FromText(border);
      return;
    }
    if (!node.parent) return;
    ItemSettings& item = node.MutableItem();
    Colors(item, bar, barOver);
    Font(item, "Verdana, Arial, sans-serif", "9", text, textOver, depth == 1);
    item.border.out_color.FromText(bar);
    item.border.over_color.FromText(border);
    item.general.width.Set(depth == 1 && horizontal ? 0 : 150);
    item.general.height.Set(24);
    if (node.popup) Arrow(item, depth == 1 && horizontal ? arrowDown : arrowRight, depth == 1 && horizontal ? arrowDown : arrowRight, 11);
  });
}

using Maker = void (*)(Template&);

void SimpleBlue(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#1F3F7A"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#1F3F7A"), true));
  PlainLook(t, true, "#DCE8F8", "#9EC2F0", "#1F3F7A", "#0A1F44", "#6F93C8", right, down);
}

void SimpleGrey(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#333333"), false));
  PlainLook(t, false, "#F2F2F2", "#D4D4D4", "#333333", "#000000", "#999999", right, right);
}

void BusinessNavy(Template& t) {
  Build(t, kSiteMenu);
  const std::string face = t.Picture("bar.png", GlossBar(4, 26, Hex("#3A5C8C"), Hex("#1B2F4F")));
  const std::string faceOver = t.Picture("bar_over.png", GlossBar(4, 26, Hex("#5D86BF"), Hex("#2B4A78")));
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#FFFFFF"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#FFFFFF"), true));
  PlainLook(t, true, "#1B2F4F", "#2B4A78", "#FFFFFF", "#FFE9A8", "#0E1A2E", right, down);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      PopupSettings& p = node.MutablePopup();
      p.shadow_type.Set(1);
      p.shadow_size.Set(4);
      p.shadow_color.FromText("#777777");
    }
    if (depth == 1 && node.item) {
      ItemSettings& item = node.MutableItem();
      item.background.out_image.SetPath(face);
      item.background.over_image.SetPath(faceOver);
      item.background.out_tile.Set(1);
      item.background.over_tile.Set(1);
      item.general.align_h.Set(1);
      item.general.width.Set(110);
      item.general.height.Set(26);
    }
  });
}

void BusinessSlate(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#2E3A45"), false));
  const std::string dot = t.Picture("icon_dot.gif", Icon(12, Hex("#4C7A9C"), true));
  const std::string dotOver = t.Picture("icon_dot_over.gif", Icon(12, Hex("#E0861A"), true));
  PlainLook(t, false, "#E9EEF2", "#C9D6E0", "#2E3A45", "#12191F", "#8397A8", right, right);
  EachNode(t.root(), [&](MenuNode& node, int) {
    if (!node.item || !node.parent) return;
    ItemSettings& item = node.MutableItem();
    item.icon.out.SetPath(dot);
    item.icon.over.SetPath(dotOver);
    item.icon.width.Set(12);
    item.icon.height.Set(12);
    item.general.width.Set(170);
  });
}

void CloneTabs(Template& t) {
  Build(t, {"Home|index.htm", ">Welcome|welcome.htm", ">What is new|news.htm", ">Site map|sitemap.htm",
            "Products", ">Hardware|hardware.htm", ">Software|software.htm", ">Accessories|accessories.htm",
            "Support", ">Downloads|downloads.htm", ">Questions|faq.htm", ">Contact|contact.htm"});
  GlobalSettings& g = t.global();
  g.type.Set(kMenuTab);
  g.tab_bg_color.FromText("#FFFFFF");
  g.tab_border_color.FromText("#7A9CC6");
  g.tab_spacing.Set(3);
  const std::string tab = t.Picture("tab.png", VerticalGradient(4, 24, Hex("#F4F8FD"), Hex("#C9D9EE")));
  const std::string tabOver = t.Picture("tab_over.png", VerticalGradient(4, 24, Hex("#FFFFFF"), Hex("#9EBDE6")));
  t.root()->MutablePopup().display.Set(0);
  t.root()->MutablePopup().border_color.FromText("#7A9CC6");
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      // A tab shows its row below the tabs: no arrow on the tab.
      node.MutableItem().arrow.out.SetPath("");
      node.MutableItem().arrow.over.SetPath("");
      PopupSettings& p = node.MutablePopup();
      p.display.Set(0);
      p.bg_color.FromText("#E8F0FA");
      p.border_color.FromText("#7A9CC6");
    }
    if (!node.item || !node.parent) return;
    ItemSettings& item = node.MutableItem();
    Font(item, "Tahoma, Verdana, sans-serif", "9", "#1E3A5F", depth == 1 ? "#000000" : "#C0392B", depth == 1);
    Colors(item, depth == 1 ? "#DDE7F4" : "#E8F0FA", depth == 1 ? "#FFFFFF" : "#E8F0FA");
    item.border.out_color.FromText(depth == 1 ? "#7A9CC6" : "#E8F0FA");
    item.border.over_color.FromText("#7A9CC6");
    item.general.align_h.Set(1);
    item.general.width.Set(depth == 1 ? 100 : 0);
    item.general.height.Set(24);
    if (depth == 1) {
      item.background.out_image.SetPath(tab);
      item.background.over_image.SetPath(tabOver);
      item.background.out_tile.Set(1);
      item.background.over_tile.Set(1);
    }
  });
}

void ClonePills(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#FFFFFF"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#FFFFFF"), true));
  PlainLook(t, true, "#2E8B57", "#3CB371", "#FFFFFF", "#FFFFFF", "#1E5E3A", right, down);
  const std::string left = t.Picture("pill_left.png", Cap(12, 26, Hex("#5FC48A"), Hex("#23744A"), true));
  const std::string rightCap = t.Picture("pill_right.png", Cap(12, 26, Hex("#5FC48A"), Hex("#23744A"), false));
  const std::string middle = t.Picture("pill_middle.png", GlossBar(4, 26, Hex("#5FC48A"), Hex("#23744A")));
  const std::string leftOver = t.Picture("pill_left_over.png", Cap(12, 26, Hex("#8EE0B0"), Hex("#2F9A62"), true));
  const std::string rightOver = t.Picture("pill_right_over.png", Cap(12, 26, Hex("#8EE0B0"), Hex("#2F9A62"), false));
  const std::string middleOver = t.Picture("pill_middle_over.png", GlossBar(4, 26, Hex("#8EE0B0"), Hex("#2F9A62")));
  t.root()->MutablePopup().bg_transparent.Set(true);
  t.root()->MutablePopup().border_width.Set(0);
  t.root()->MutablePopup().spacing.Set(4);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (depth != 1 || !node.item) return;
    ItemSettings& item = node.MutableItem();
    auto& bg = item.background;
    bg.out_transparent.Set(true);
    bg.over_transparent.Set(true);
    bg.out_image_left.SetPath(left);
    bg.out_image.SetPath(middle);
    bg.out_image_right.SetPath(rightCap);
    bg.over_image_left.SetPath(leftOver);
    bg.over_image.SetPath(middleOver);
    bg.over_image_right.SetPath(rightOver);
    bg.left_image_max_with.Set(12);
    bg.right_image_max_with.Set(12);
    bg.image_max_height.Set(26);
    bg.out_tile.Set(1);
    bg.over_tile.Set(1);
    item.border.width.Set(0);
    item.general.align_h.Set(1);
    item.general.width.Set(110);
    item.general.height.Set(26);
  });
}

void OsClassic(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(9, Hex("#000000"), false));
  PlainLook(t, true, "#D4D0C8", "#0A246A", "#000000", "#FFFFFF", "#808080", right, right);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      PopupSettings& p = node.MutablePopup();
      p.border_style.Set(7);  // outset
      p.border_width.Set(2);
      p.border_color.FromText("#FFFFFF #404040 #404040 #FFFFFF");
      p.padding.Set(2);
    }
    if (!node.item || !node.parent) return;
    ItemSettings& item = node.MutableItem();
    Font(item, "Tahoma, MS Sans Serif, sans-serif", "8", "#000000", "#FFFFFF");
    item.border.width.Set(0);
    item.general.height.Set(20);
    if (node.popup && depth == 1) item.arrow.out.SetPath(""), item.arrow.over.SetPath("");
  });
}

void OsDark(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#C8C8C8"), false));
  const std::string rightOver = t.Picture("arrow_right_over.gif", ::Arrow(11, Hex("#FFFFFF"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#C8C8C8"), true));
  PlainLook(t, true, "#2B2B2B", "#3D6FB6", "#E0E0E0", "#FFFFFF", "#111111", right, down);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      PopupSettings& p = node.MutablePopup();
      p.transparency.Set(8);
      p.shadow_type.Set(2);
      p.shadow_size.Set(5);
      p.shadow_color.FromText("#000000");
    }
    if (node.item && node.parent && node.popup && depth > 1) node.MutableItem().arrow.over.SetPath(rightOver);
  });
}

// A frame of eight pictures around every popup.
void Frame(Template& t, const char* outer, const char* inner, int size, const char* prefix) {
  const char* names[8] = {"lt", "t", "rt", "r", "rb", "b", "lb", "l"};
  std::string pictures[8];
  for (int k = 0; k < 8; ++k)
    pictures[k] = t.Picture(std::string(prefix) + names[k] + ".png", FramePiece(k, size, Hex(outer), Hex(inner)));
  EachNode(t.root(), [&](MenuNode& node, int) {
    if (!node.popup || !node.parent) return;
    PopupSettings& p = node.MutablePopup();
    p.enable_decoration.Set(true);
    for (int k = 0; k < 8; ++k) p.decorationImage[std::size_t(k)].SetPath(pictures[k]);
    for (int c = 0; c < 4; ++c) {
      p.cornerSizes[std::size_t(c)].Set(size);
      p.cornerSizes[std::size_t(4 + c)].Set(size);
    }
    for (auto& edge : p.edges) {
      edge.bg_color.FromText(inner);
      edge.bg_tile.Set(3);
    }
    p.border_width.Set(0);
  });
}

void ArtSunset(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#7A2E0E"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#7A2E0E"), true));
  PlainLook(t, true, "#FFE2B8", "#FFB36B", "#7A2E0E", "#3B1303", "#D9772B", right, down);
  const std::string sky = t.Picture("sunset.png", VerticalGradient(4, 28, Hex("#FFD28A"), Hex("#F08A4B")));
  t.root()->MutablePopup().bg_image.SetPath(sky);
  t.root()->MutablePopup().bg_tile.Set(1);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (depth == 1 && node.item) {
      node.MutableItem().background.out_transparent.Set(true);
      node.MutableItem().general.height.Set(28);
    }
    if (node.item && node.parent) Font(node.MutableItem(), "Georgia, Times New Roman, serif", "10", "#7A2E0E", "#3B1303", depth == 1);
  });
  Frame(t, "#B5561F", "#FFE2B8", 8, "sunset_");
}

void ArtParchment(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#5B4321"), false));
  PlainLook(t, false, "#F5ECD7", "#E6D3A8", "#5B4321", "#2E200C", "#A88A58", right, right);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.item && node.parent) {
      Font(node.MutableItem(), "Palatino Linotype, Book Antiqua, serif", "10", "#5B4321", "#2E200C", depth == 1);
      node.MutableItem().font.italic[1].Set(true);
    }
  });
  Frame(t, "#6B4F2A", "#F5ECD7", 10, "frame_");
}

void EffectColumns(Template& t) {
  Build(t, {"Home|index.htm", "Catalogue", ">Books|books.htm", ">Music|music.htm", ">Films|films.htm",
            ">Games|games.htm", ">Toys|toys.htm", ">Garden|garden.htm", ">Kitchen|kitchen.htm", ">Sports|sports.htm",
            "Offers", ">This week|week.htm", ">Clearance|clearance.htm", ">Gift cards|gifts.htm", ">Bundles|bundles.htm",
            "Account", ">Sign in|signin.htm", ">Orders|orders.htm", ">Wish list|wishlist.htm"});
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#FFFFFF"), false));
  const std::string down = t.Picture("arrow_down.gif", ::Arrow(11, Hex("#FFFFFF"), true));
  PlainLook(t, true, "#6A1B9A", "#8E24AA", "#FFFFFF", "#FFFFFF", "#4A148C", right, down);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      PopupSettings& p = node.MutablePopup();
      p.effect_show.Set(1);  // fade
      p.effect_hide.Set(1);
      p.effect_speed.Set(60);
      p.mc_enable.Set(p.nodes.size() > 4);
      p.mc_number.Set(2);
      p.sepa_color.FromText("#CE93D8");
      p.sepa_thickness.Set(1);
      p.bg_color.FromText("#F3E5F5");
    }
    if (depth > 1 && node.item) {
      ItemSettings& item = node.MutableItem();
      Colors(item, "#F3E5F5", "#CE93D8");
      Font(item, "Verdana, Arial, sans-serif", "9", "#4A148C", "#FFFFFF");
      item.border.out_color.FromText("#F3E5F5");
      item.general.width.Set(120);
    }
  });
}

void EffectSlide(Template& t) {
  Build(t, kSiteMenu);
  const std::string right = t.Picture("arrow_right.gif", ::Arrow(11, Hex("#004D40"), false));
  const std::string face = t.Picture("teal.png", GlossBar(4, 24, Hex("#B2DFDB"), Hex("#4DB6AC")));
  PlainLook(t, false, "#E0F2F1", "#80CBC4", "#004D40", "#00251A", "#00796B", right, right);
  EachNode(t.root(), [&](MenuNode& node, int depth) {
    if (node.popup && node.parent) {
      PopupSettings& p = node.MutablePopup();
      p.effect_show.Set(depth == 1 ? 21 : 1);
      p.effect_hide.Set(1);
      p.effect_speed.Set(40);
      p.shadow_type.Set(1);
      p.shadow_size.Set(3);
      p.direction.Set(2);
    }
    if (depth == 1 && node.item) {
      node.MutableItem().background.over_image.SetPath(face);
      node.MutableItem().background.over_tile.Set(1);
    }
  });
}

struct Recipe {
  const char* category;
  const char* name;
  const char* description;
  Maker make;
};

const Recipe kRecipes[] = {
    {"Simple", "Light Blue Bar", "A horizontal bar in light blue with plain drop-down lists.", SimpleBlue},
    {"Simple", "Grey Column", "A vertical menu in quiet greys; popups open to the right.", SimpleGrey},
    {"Business", "Navy Bar", "A glossy navy bar with shadowed drop-down lists.", BusinessNavy},
    {"Business", "Slate Side Menu", "A vertical slate menu with a round marker before every item.", BusinessSlate},
    {"Clone", "Folder Tabs", "A Tab menu: each tab shows its own row of links below the tabs.", CloneTabs},
    {"Clone", "Green Pills", "Rounded pill buttons drawn from left, middle and right pictures.", ClonePills},
    {"OS", "Classic Desktop", "The grey look of a classic desktop program menu with raised popups.", OsClassic},
    {"OS", "Dark Desktop", "A dark bar with slightly see-through popups and soft shadows.", OsDark},
    {"Art", "Sunset Frame", "Warm colours; every popup sits in a shaded frame of eight pictures.", ArtSunset},
    {"Art", "Parchment", "A vertical menu on parchment tones inside a brown frame.", ArtParchment},
    {"Effect", "Fading Columns", "Popups fade in and long lists open in two columns.", EffectColumns},
    {"Effect", "Sliding Teal", "A vertical teal menu whose popups slide open with a shadow.", EffectSlide},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_templates <install folder>\n");
    return 2;
  }
  const fs::path install = argv[1];
  ToolContext context(install.string());
  SetApp(&context);
  int failures = 0;
  for (const Recipe& recipe : kRecipes) {
    Template t;
    t.category = recipe.category;
    t.name = recipe.name;
    t.folder = install / "templates" / recipe.category / recipe.name;
    std::error_code ec;
    fs::remove_all(t.folder, ec);
    fs::create_directories(t.folder, ec);
    recipe.make(t);
    t.global().name.SetValue("menu_" + std::string(recipe.category));
    t.document.SetTitle(recipe.name);
    t.document.SetDescription(recipe.description);
    const fs::path file = t.folder / (std::string(recipe.name) + ".pgt");
    if (!t.ok || !SaveFile(t.document, file.string(), false)) {
      std::fprintf(stderr, "make_templates: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  SetApp(nullptr);
  return failures == 0 ? 0 : 1;
}
