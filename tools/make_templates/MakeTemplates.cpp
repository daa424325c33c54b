// Writes the templates shipped with the designer: <folder>/templates/<category>/<name>/<name>.pgt
// with the pictures each one uses beside it. Every menu is built with the designer's own model and
// saved as the designer's Save as Template saves one (every picture copied beside the file). The
// icons, arrows, backgrounds and frames come from the shipped picture library; what is drawn for a
// single design is drawn here.
//
//   make_templates <install folder>   (after make_library has written <install folder>/images)

#include "library/LibraryItem.h"
#include "library/TemplateStore.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "script/ResourceFiles.h"
#include "settings/SurroundEditing.h"
#include "tools/common/ToolCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ob;
using namespace ob::tools;

namespace {

// Counts what went wrong over the whole run. A failure does not stop the tool, so one run can
// report several missing pictures, and main turns any count above zero into exit status 1.
int g_failures = 0;
// Both are set by main before the first recipe runs. Library and LibrarySurround build their paths
// from g_install, Drawn and OwnDesignerPictures from g_work, so none of these may be called
// earlier.
fs::path g_install, g_work;

// Reports and returns, so the caller goes on with what it has: a path to a missing file, a null
// node or a menu without its frame. The error shows up again in the exit status.
void Fail(const std::string& what) {
  std::fprintf(stderr, "make_templates: %s\n", what.c_str());
  ++g_failures;
}

// A picture of the shipped library (images/<tab>/<name>).
std::string Library(const char* tab, const std::string& name) {
  const fs::path path = g_install / "images" / tab / name;
  // The overload with an error code reports a missing or unreadable path as false instead of
  // throwing, so the problem is counted by Fail and the remaining designs are still made.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) Fail("the library has no " + path.string());
  return path.string();
}

// A picture drawn for one design; the template gets a copy of it. Its file name starts with the
// design's, so that the pictures of any two templates can lie in one folder of a site.
std::string Drawn(const std::string& design, const std::string& name, const Image& image) {
  // Design "navy" with "bar.png" gives navy/navy-bar.png in the work folder. A second picture with
  // the same design and name would go to the same file, so names must differ within a design, as
  // "bar.png" and "bar_over.png" do.
  const fs::path path = g_work / design / (design + "-" + name);
  if (!SavePicture(image, path)) Fail("cannot write " + path.string());
  return path.string();
}

// ---- building menus ----

// The items of a menu, given as lines: a leading '>' per level below the top, "---" alone a
// separator, "Text|link" an item. A line one level deeper than the one before opens that item's
// popup.
void Build(MenuPagelet& menu, std::initializer_list<const char*> lines) {
  MenuModel& model = menu.model();
  MenuNode* root = menu.GetRootNode();
  // Start from an empty bar: a new document holds one item.
  while (root->GetChildCount() > 0) model.Remove(root->GetChild(0));
  // The parent for a line with d markers is last[d], and last[0] is the root. After "Products" and
  // ">Software" it holds root, Products, Software, so ">>Office Suite" goes under Software; a
  // following ">Accessories" cuts it back to root, Products.
  std::vector<MenuNode*> last{root};
  for (const char* line : lines) {
    std::string text(line);
    std::size_t depth = 0;
    while (depth < text.size() && text[depth] == '>') ++depth;
    text = text.substr(depth);
    // Forgets items deeper than this line's parent. When the line is deeper than the entries held,
    // resize fills the gap with null instead, so a line may go only one level below the last item.
    last.resize(depth + 1);
    MenuNode* parent = last[depth];
    // A separator is not put on the list of possible parents, so the line after it must stay at
    // its level or come back up.
    if (text == "---") {
      model.AppendNew(MenuNode::kSeparator, parent);
      continue;
    }
    MenuNode* node = model.AppendNew(MenuNode::kItem, parent);
    // "Home|index.htm" splits into the text Home and the link index.htm. Without a bar, find
    // returns npos and substr(0, npos) takes the whole text, so "Products" keeps its name and gets
    // the link "#".
    const std::size_t bar = text.find('|');
    node->MutableItemOwn().text.SetValue(text.substr(0, bar));
    node->MutableItemOwn().href.SetValue(bar == std::string::npos ? "#" : text.substr(bar + 1));
    last.push_back(node);
  }
}

// Every node below the root with its depth (1 for the top level), in tree order.
void EachNode(MenuNode* root, const std::function<void(MenuNode&, int)>& visit) {
  // An explicit stack takes the place of recursion. Children are pushed last to first, so the
  // first child is popped first and a node's whole subtree comes before its next sibling. The root
  // itself is not visited, which is why the bar is set through Bar.
  std::vector<std::pair<MenuNode*, int>> stack;
  if (root->popup)
    for (std::size_t i = root->popup->nodes.size(); i-- > 0;) stack.emplace_back(root->popup->nodes[i], 1);
  while (!stack.empty()) {
    // The pair is copied out of the stack, so it stays valid after the pop and while new entries
    // are pushed.
    auto [node, depth] = stack.back();
    stack.pop_back();
    visit(*node, depth);
    // The children are looked up after the visit, so a popup or nodes the visitor adds to this
    // node would be walked as well.
    if (node->popup)
      for (std::size_t i = node->popup->nodes.size(); i-- > 0;) stack.emplace_back(node->popup->nodes[i], depth + 1);
  }
}

// Visits the items of all levels in tree order and passes over separators. The designs use depth 1
// to tell the entries of the bar from those of the lists, and some count items in this order to
// hand out icons.
void EachItem(MenuPagelet& menu, const std::function<void(MenuNode&, ItemSettings&, int)>& visit) {
  EachNode(menu.GetRootNode(), [&](MenuNode& node, int depth) {
    if (node.item) visit(node, node.MutableItem(), depth);
  });
}

// Every popup below the top level (the drop-down lists), with the depth of its owner.
void EachPopup(MenuPagelet& menu, const std::function<void(PopupSettings&, int)>& visit) {
  // A list opened from the bar comes with depth 1, one opened from an entry of that list with
  // depth 2. The bar's own popup is not among them.
  EachNode(menu.GetRootNode(), [&](MenuNode& node, int depth) {
    if (node.popup) visit(node.MutablePopup(), depth);
  });
}

void EachSeparator(MenuPagelet& menu, const std::function<void(SeparatorSettings&)>& visit) {
  EachNode(menu.GetRootNode(), [&](MenuNode& node, int) {
    if (node.separator) visit(node.MutableSeparator());
  });
}

// Compares the exact text given in Build, at any level, and keeps the first match in tree order.
// The result is null when nothing matches; that is already counted as a failure, so the caller
// only has to skip its work.
MenuNode* Find(MenuPagelet& menu, const std::string& text) {
  MenuNode* found = nullptr;
  EachNode(menu.GetRootNode(), [&](MenuNode& node, int) {
    if (!found && node.item && node.item->a.text.Value() == text) found = &node;
  });
  if (!found) Fail("no item " + text);
  return found;
}

// The bar is the popup of the root node, so it takes the same settings as a drop-down list:
// colour, picture, padding, spacing and border.
PopupSettings& Bar(MenuPagelet& menu) { return menu.GetRootNode()->MutablePopup(); }

// State 0 is the item at rest and state 1 the item under the mouse. Face, size and weight are the
// same in both, so text keeps its width on hover and only its colour changes. Italic and underline
// are left alone; designs that want them set them separately.
void Font(ItemSettings& item, const char* face, const char* size, const char* out, const char* over, bool bold = false) {
  for (int s = 0; s < 2; ++s) {
    item.font.face(s).SetValue(face);
    item.font.size(s).Set(size, 0);
    item.font.color(s).FromText(s ? over : out);
    item.font.bold[s].Set(bold);
  }
}

// Changes the two colours only. Whether the background is transparent or covered by a picture is
// set elsewhere, so this can be combined with Face.
void Colors(ItemSettings& item, const char* out, const char* over) {
  item.background.out_color.FromText(out);
  item.background.over_color.FromText(over);
}

// A width of 0 also switches the style to 0, so that no border remains; the colours are stored all
// the same. One width and one style serve both states, so hovering does not change the item's
// size.
void Border(ItemSettings& item, int width, const char* out, const char* over) {
  item.border.style.Set(width > 0 ? 1 : 0);
  item.border.width.Set(width);
  item.border.out_color.FromText(out);
  item.border.over_color.FromText(over);
}

// An empty `over` repeats the resting arrow, which suits designs whose arrow stays readable on the
// hover colour. The arrow is square; most designs set one just where the item opens a popup.
void Arrow(ItemSettings& item, const std::string& out, const std::string& over, int size = 11) {
  item.arrow.out.SetPath(out);
  item.arrow.over.SetPath(over.empty() ? out : over);
  item.arrow.width.Set(size);
  item.arrow.height.Set(size);
}

// Works like Arrow: an empty `over` keeps the same picture in both states. The default of 16 is
// for the full icons; the small dots are given sizes from 8 to 12.
void Icon(ItemSettings& item, const std::string& out, const std::string& over = {}, int size = 16) {
  item.icon.out.SetPath(out);
  item.icon.over.SetPath(over.empty() ? out : over);
  item.icon.width.Set(size);
  item.icon.height.Set(size);
}

// A face picture repeated across the item, one for each state.
void Face(ItemSettings& item, const std::string& out, const std::string& over) {
  // An empty path leaves that state without a picture. Designs with a picture on the bar pass ""
  // for the resting state and make it transparent, so the bar shows through and the item brings in
  // a picture only on hover.
  item.background.out_image.SetPath(out);
  item.background.over_image.SetPath(over);
  item.background.out_tile.Set(1);
  item.background.over_tile.Set(1);
}

// A face of three pictures: rounded ends and a middle repeated between them.
void ThreePieceFace(ItemSettings& item, const std::string (&out)[3], const std::string (&over)[3], int endWidth,
                    int height) {
  // In both arrays index 0 is the left end, 1 the middle and 2 the right end. The middle sits in
  // the same field that Face fills, so calling Face on the same item afterwards would replace it.
  auto& bg = item.background;
  // Without a colour behind the pictures, the cut corners show what lies behind the item; a filled
  // background would make the rounded ends square again.
  bg.out_transparent.Set(true);
  bg.over_transparent.Set(true);
  bg.out_image_left.SetPath(out[0]);
  bg.out_image.SetPath(out[1]);
  bg.out_image_right.SetPath(out[2]);
  bg.over_image_left.SetPath(over[0]);
  bg.over_image.SetPath(over[1]);
  bg.over_image_right.SetPath(over[2]);
  // These limits have to agree with the pictures drawn: the tabs pass 8 and 26 for ends of 8 by 26
  // pixels, the pills 14 and 28 for ends of 14 by 28.
  bg.left_image_max_with.Set(endWidth);
  bg.right_image_max_with.Set(endWidth);
  bg.image_max_height.Set(height);
  bg.out_tile.Set(1);
  bg.over_tile.Set(1);
}

void Shadow(PopupSettings& p, int type, int size, const char* colour) {
  p.shadow_type.Set(type);
  p.shadow_size.Set(size);
  p.shadow_color.FromText(colour);
}

// A surround of the shipped library around every drop-down list.
void LibrarySurround(MenuPagelet& menu, const std::string& name) {
  const std::string path = (g_install / "images" / "surround" / (name + ".ini")).string();
  // The kind of item is read from the file first, because creating the item needs it. If that
  // fails the lists keep the plain border they had, and the failure is counted.
  std::unique_ptr<LibraryItem> item = CreateLibraryItem(path, ReadLibraryItemType(path));
  if (!item) {
    Fail("the library has no surround " + path);
    return;
  }
  // All lists are collected first and given the surround in one call. The pointers stay good
  // because no node is added or removed in between. Only lists that exist by now are reached, so
  // this must come after Build.
  std::vector<PopupSettings*> popups;
  EachPopup(menu, [&](PopupSettings& p, int) { popups.push_back(&p); });
  ApplySurround(popups, PicturesOf(*item), nullptr);
  // The list's own border is set to 0, leaving the frame pictures as its only edge. A design that
  // sets a list border width after this call would put a line back inside the frame.
  for (PopupSettings* p : popups) {
    p->enable_decoration.Set(true);
    p->border_width.Set(0);
  }
}

// ---- pictures drawn for single designs ----

// Round ends of a face of the given height: its gradient inside a half round.
Image RoundEnd(int w, int h, Rgba top, Rgba bottom, bool left, bool topOnly = false) {
  // A full end takes the smaller of its width and half its height as radius. A tab end takes three
  // quarters of its shorter side: 8 by 26 gives 8 * 0.75 = 6.
  const double r = topOnly ? std::min(w, h) * 0.75 : std::min<double>(w, h / 2.0);
  // The shape is twice as wide as the picture, so just one rounded side falls inside: for width 8,
  // a left end sees 0 to 8 of 0..16 and a right end sees the last half of -8..8. With topOnly the
  // shape runs r further down, 26 + 6 = 32 for a tab, which puts the bottom curves below the
  // picture and leaves its lower corners square.
  const Shape shape = topOnly ? Shape(RoundRect(left ? 0 : -w, 0, 2.0 * w, h + r, r)) : Shape(RoundRect(left ? 0 : -w, 0, 2.0 * w, h, r));
  // The shade runs over h, the height of the picture, and not over the taller shape used for tabs,
  // so an end reaches its bottom colour at the same row as the middle piece beside it.
  return ShapePicture(w, h, shape, [&](double, double y) { return Mix(top, bottom, y / h); });
}

// The three pictures of a pill of height h: round ends of h/2 and the glossy middle.
void PillPictures(const std::string& design, const char* name, int h, Rgba light, Rgba dark, std::string (&out)[3]) {
  // The middle is drawn first because both ends read their colour from its first column, row by
  // row. That way the gloss runs on across the joints without a visible seam.
  const Image middle = GlossBar(4, h, light, dark);
  // The height comes in as a fraction and may lie at or beyond the edge; the clamp keeps the row
  // between 0 and h - 1, so no pixel outside the picture is read.
  auto glossAt = [&](double y) { return middle.pixel(0, std::clamp(int(y), 0, h - 1)); };
  // This division rounds down while the radius h / 2.0 does not, so an even height is needed for
  // an end exactly as wide as its curve. A height of 28 gives 14 for both.
  const int end = h / 2;
  // For height 28 the shape is 30 wide with radius 14, and the 14 pixel picture holds its left
  // half round. The right end starts the same shape at -16, so that it stops at 14, the right edge
  // of its picture.
  const Image left = ShapePicture(end, h, RoundRect(0, 0, 2.0 * end + 2, h, h / 2.0), [&](double, double y) { return glossAt(y); });
  const Image right = ShapePicture(end, h, RoundRect(-end - 2, 0, 2.0 * end + 2, h, h / 2.0), [&](double, double y) { return glossAt(y); });
  // The name becomes part of the file name, as in pills-pill_left.png, so the two states of a pill
  // need different names or the second set would overwrite the first.
  out[0] = Drawn(design, std::string(name) + "_left.png", left);
  out[1] = Drawn(design, std::string(name) + "_middle.png", middle);
  out[2] = Drawn(design, std::string(name) + "_right.png", right);
}

// The eight pictures of a frame around a popup, shaded from `outer` at the border to `inner`, with
// round corners; decoration order: left-top, top, right-top, right, right-bottom, bottom,
// left-bottom, left.
void FramePictures(MenuPagelet& menu, const std::string& design, int size, Rgba outer, Rgba inner) {
  // The depth is counted in pixels from the outer edge. The factor 1.4 reaches the inner colour
  // before the frame ends, at about 6.4 of 9 pixels, and min holds it there. When `inner` is the
  // list's background colour, the frame runs into the list without an edge.
  auto colourAt = [&](double depth) { return Mix(outer, inner, std::min(1.0, depth / size * 1.4)); };
  std::string pictures[8];
  // Even places are corners and odd places are sides, which the loop relies on. The same index
  // picks the slot in decorationImage further down, so this order cannot be changed alone.
  const char* names[8] = {"lt", "t", "rt", "r", "rb", "b", "lb", "l"};
  for (int k = 0; k < 8; ++k) {
    const bool corner = k % 2 == 0;
    Image image;
    if (corner) {
      // The circle's centre is the corner of the picture that touches the list: (size, size) for
      // left-top, (0, size) for right-top, (0, 0) for right-bottom and (size, 0) for left-bottom.
      const double cx = k == 0 || k == 6 ? size : 0, cy = k == 0 || k == 2 ? size : 0;
      // Starts from a clear picture, because what lies outside the quarter circle stays unpainted
      // and forms the round outer corner.
      image.Create(size, size, kClear);
      // Distance from the centre is turned into depth from the border: 0 on the arc, `size` at the
      // centre. The sides measure depth from the border too, so the shading meets where a corner
      // joins a side.
      Paint(image, Circle(cx, cy, size), [&](double x, double y) { return colourAt(size - std::hypot(x - cx, y - cy)); });
    } else {
      const bool vertical = k == 3 || k == 7;
      // A side has the same colour along its length, so 4 pixels in that direction are enough to
      // repeat.
      image = Draw(vertical ? size : 4, vertical ? 4 : size, [&](int x, int y) {
        const int across = vertical ? x : y;
        // On the right and bottom sides the outer border lies at the high end of the picture, so
        // the depth is counted backwards. With size 9, pixel 8 has depth 0.5 and pixel 0 has 8.5;
        // on the left and top it is the other way round. The half measures from the middle of a
        // pixel.
        const bool far = k == 3 || k == 5;
        return colourAt(far ? size - 0.5 - across : across + 0.5);
      });
    }
    pictures[k] = Drawn(design, std::string("frame_") + names[k] + ".png", image);
  }
  EachPopup(menu, [&](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.enable_decoration.Set(true);
    for (int k = 0; k < 8; ++k) p.decorationImage[std::size_t(k)].SetPath(pictures[k]);
    // The corner squares get the size the pictures were drawn at, so they need no scaling.
    for (auto& c : p.cornerSizes) c.Set(size);
    for (auto& edge : p.edges) {
      edge.bg_color.FromText("#FFFFFF");
      edge.bg_transparent.Set(true);
      edge.bg_tile.Set(3);
    }
    // As with a library surround, the plain border has to go, or it would draw a second edge
    // beside the frame.
    p.border_width.Set(0);
  });
}

// ---- the designs ----

// Light blue gradient bar, white drop-down lists with a soft shadow, blue chevrons.
void SimpleBlue(MenuPagelet& m) {
  // Build comes first in each design, because the helpers that walk the menu reach only nodes that
  // already exist. An entry that just opens a list has no link here and gets "#".
  Build(m, {"Home|index.htm", "Products", ">Hardware|hardware.htm", ">Software", ">>Office Suite|office.htm",
            ">>Graphics|graphics.htm", ">---", ">Accessories|accessories.htm", "Services", ">Consulting|consulting.htm",
            ">Training|training.htm", ">Support|support.htm", "About Us", ">Company|company.htm", ">Careers|careers.htm",
            "Contact|contact.htm"});
  // The horizontal designs give the bar display 0 and the side menus 1.
  Bar(m).display.Set(0);
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(0);
  Bar(m).padding.Set(0);
  Bar(m).bg_color.FromText("#CFE0F7");
  // A strip 4 pixels wide is enough because it is repeated across. Its height equals the item
  // height of 30 set below, so the two must be changed together.
  const std::string face = Drawn("blue", "bar.png", VerticalGradient(4, 30, Hex("#F4F8FE"), Hex("#C3D7F2")));
  const std::string faceOver = Drawn("blue", "bar_over.png", VerticalGradient(4, 30, Hex("#FFFFFF"), Hex("#9FC0EC")));
  // The resting gradient belongs to the bar and not to its items, so it also covers any part of
  // the bar that no item fills.
  Bar(m).bg_image.SetPath(face);
  Bar(m).bg_tile.Set(1);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#FFFFFF");
    p.border_color.FromText("#9DB8DE");
    p.padding.Set(4);
    p.spacing.Set(0);
    Shadow(p, 1, 3, "#B9C6D8");
  });
  EachSeparator(m, [](SeparatorSettings& s) { s.bg_color.FromText("#D5E1F2"); });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    // On the bar the hover face is pale, so the text turns darker; in the lists the hover colour
    // is a strong blue, so the text turns white.
    Font(item, "Verdana, Arial, sans-serif", "9", "#1F3F7A", depth == 1 ? "#0A1F44" : "#FFFFFF", depth == 1);
    Border(item, 0, "#FFFFFF", "#FFFFFF");
    if (depth == 1) {
      item.background.out_transparent.Set(true);
      Face(item, face, faceOver);
      // Has to come after Face, which has just set this picture. With no picture and a transparent
      // background at rest, the item shows the bar's gradient, and only the hover picture is its
      // own.
      item.background.out_image.SetPath("");
      item.general.height.Set(30);
      item.general.align_h.Set(1);
      item.general.width.Set(104);
      if (node.popup) Arrow(item, Library("Arrow", "ChevronDownBlue.png"), Library("Arrow", "ChevronDownBlue.png"));
    } else {
      Colors(item, "#FFFFFF", "#3A6FC4");
      item.general.width.Set(160);
      item.general.height.Set(24);
      // The chevron changes to white together with the text, since a blue one would be hard to see
      // on the blue hover colour.
      if (node.popup) Arrow(item, Library("Arrow", "ChevronRightBlue.png"), Library("Arrow", "ChevronRightWhite.png"));
    }
  });
}

// A quiet side column of a documentation site: pages and folders marked, a green accent on hover.
void SimpleGrey(MenuPagelet& m) {
  Build(m, {"Start here|index.htm", "Guides", ">Installation|install.htm", ">First steps|first.htm",
            ">Working with files|files.htm", ">---", ">Troubleshooting|trouble.htm", "Reference", ">Commands|commands.htm",
            ">Settings|settings.htm", ">Shortcuts|keys.htm", "Blog", ">This year|blog.htm", ">Archive|archive.htm",
            "Contact|contact.htm"});
  Bar(m).display.Set(1);
  Bar(m).bg_color.FromText("#F2F2F2");
  Bar(m).border_color.FromText("#D0D0D0");
  Bar(m).padding.Set(6);
  Bar(m).spacing.Set(2);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#FAFAFA");
    p.border_color.FromText("#C8C8C8");
    p.padding.Set(4);
    Shadow(p, 1, 2, "#D8D8D8");
  });
  EachSeparator(m, [](SeparatorSettings& s) { s.bg_color.FromText("#DDDDDD"); });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Font(item, "Segoe UI, Tahoma, Arial, sans-serif", "9", "#333333", "#1B5E20", depth == 1);
    // The resting colour repeats the background of the bar or of the list the item is in, so an
    // item stands out only while the mouse is on it.
    Colors(item, depth == 1 ? "#F2F2F2" : "#FAFAFA", "#E4F1E4");
    // A green bar on the left of the item under the mouse.
    item.border.style.Set(1);
    item.border.width.Set(3);
    // At rest the border has the colour of the item's background. It takes up its 3 pixels unseen,
    // so the text does not move when the green mark appears.
    item.border.out_color.FromText(depth == 1 ? "#F2F2F2" : "#FAFAFA");
    // Four colours stand for top, right, bottom and left. The first three equal the hover
    // background and vanish in it, leaving the last one as the visible mark.
    item.border.over_color.FromText("#E4F1E4 #E4F1E4 #E4F1E4 #2E7D32");
    item.border.over_synchronize.Set(false);
    item.general.width.Set(depth == 1 ? 170 : 180);
    item.general.height.Set(26);
    // The icon follows from the structure: an entry that opens a list gets the folder, any other
    // the page. A new entry needs no further setting.
    Icon(item, Library("Icon", node.popup ? "Folder.png" : "Page.png"));
    if (node.popup) Arrow(item, Library("Arrow", "TriangleRightGrey.png"), Library("Arrow", "TriangleRightGreen.png"));
  });
}

// Corporate: a glossy navy bar with gold text on hover, white lists with blue icons and a shadow.
void BusinessNavy(MenuPagelet& m) {
  Build(m, {"Company", ">About Us|about.htm", ">Leadership|leadership.htm", ">Careers|careers.htm", ">---",
            ">Contact|contact.htm", "Solutions", ">Consulting|consulting.htm", ">Outsourcing|outsourcing.htm",
            ">Cloud Services", ">>Hosting|hosting.htm", ">>Backup|backup.htm", ">>Security|security.htm", "Investors",
            ">Annual Reports|reports.htm", ">Share Price|shares.htm", ">Calendar|calendar.htm", "News|news.htm"});
  // Both glossy strips are 32 high, the height given to the bar's items below; a different item
  // height would no longer fit the gloss.
  const std::string face = Drawn("navy", "bar.png", GlossBar(4, 32, Hex("#40659C"), Hex("#152849")));
  const std::string faceOver = Drawn("navy", "bar_over.png", GlossBar(4, 32, Hex("#6189C4"), Hex("#24406E")));
  Bar(m).display.Set(0);
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(0);
  Bar(m).padding.Set(0);
  // The resting face is laid on the bar, and the items below pass "" for theirs, so the gloss runs
  // on unbroken from item to item.
  Bar(m).bg_image.SetPath(face);
  Bar(m).bg_tile.Set(1);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#FFFFFF");
    p.border_color.FromText("#152849");
    p.padding.Set(3);
    Shadow(p, 2, 4, "#55667F");
  });
  EachSeparator(m, [](SeparatorSettings& s) {
    s.size = 1;
    s.bg_color.FromText("#C9D3E3");
  });
  // Seven pictures are dealt out in turn, and the 7 in the index below has to match this count.
  const char* icons[] = {"Info.png", "User.png", "Star.png", "Mail.png", "Page.png", "Folder.png", "Search.png"};
  // Shared by all lists and advanced only for their entries, in tree order. About Us takes
  // Info.png, Contact the fourth, Mail.png, and Hosting, the eighth entry, starts over with 7 % 7
  // = 0. Adding or moving an entry therefore changes the icons of those after it.
  int next = 0;
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#FFFFFF", "#FFFFFF");
    if (depth == 1) {
      Font(item, "Trebuchet MS, Arial, sans-serif", "10", "#FFFFFF", "#FFD66B", true);
      item.background.out_transparent.Set(true);
      Face(item, "", faceOver);
      item.general.width.Set(120);
      item.general.height.Set(32);
      item.general.align_h.Set(1);
      if (node.popup) Arrow(item, Library("Arrow", "ChevronDownWhite.png"), Library("Arrow", "ChevronDownGold.png"));
    } else {
      Font(item, "Trebuchet MS, Arial, sans-serif", "9", "#152849", "#152849");
      Colors(item, "#FFFFFF", "#E3EAF5");
      item.general.width.Set(190);
      item.general.height.Set(26);
      Icon(item, Library("Icon", icons[next++ % 7]));
      // One blue arrow does for both states, because the hover background of the lists is pale as
      // well.
      if (node.popup) Arrow(item, Library("Arrow", "TriangleRightBlue.png"), "");
    }
  });
}

// A dark slate side menu with white icons, teal hover, and lists inside a soft shadow frame.
void BusinessSlate(MenuPagelet& m) {
  Build(m, {"Home|index.htm", "Practice Areas", ">Corporate Law|corporate.htm", ">Tax|tax.htm",
            ">Employment|employment.htm", ">Real Estate|realestate.htm", "Our People", ">Partners|partners.htm",
            ">Associates|associates.htm", "Insights|insights.htm", "Offices", ">London|london.htm", ">New York|newyork.htm",
            ">Singapore|singapore.htm", "Contact|contact.htm"});
  Bar(m).display.Set(1);
  Bar(m).bg_color.FromText("#2E3A45");
  Bar(m).border_color.FromText("#1C242B");
  Bar(m).padding.Set(4);
  Bar(m).spacing.Set(1);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#FFFFFF");
    p.padding.Set(4);
  });
  // Called after the lists have their colour and padding; it adds the frame and sets their border
  // width to 0, so no border colour is chosen for them here.
  LibrarySurround(m, "Soft Shadow");
  // There is one icon for each of the six entries of the bar, in the same order: Home, Practice
  // Areas, Our People, Insights, Offices, Contact. An entry inserted in Build needs its icon at
  // the same place here.
  const char* topIcons[] = {"HomeWhite.png", "FolderWhite.png", "UserWhite.png", "PageWhite.png", "SearchWhite.png",
                            "MailWhite.png"};
  // Advanced for entries of the bar only. The list entries visited in between get a dot and do not
  // use up an icon.
  int next = 0;
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#2E3A45", "#2E3A45");
    if (depth == 1) {
      Font(item, "Georgia, Times New Roman, serif", "10", "#E8EEF2", "#FFFFFF");
      Colors(item, "#2E3A45", "#1F8C84");
      item.general.width.Set(180);
      item.general.height.Set(30);
      Icon(item, Library("Icon", topIcons[next++ % 6]));
      if (node.popup) Arrow(item, Library("Arrow", "ChevronRightWhite.png"), "");
    } else {
      Font(item, "Georgia, Times New Roman, serif", "9", "#2E3A45", "#1F8C84");
      Colors(item, "#FFFFFF", "#E6F4F3");
      item.general.width.Set(160);
      item.general.height.Set(24);
      Icon(item, Library("Icon", "TealDot.png"), "", 10);
    }
  });
}

// A Tab menu of a portal: tabs with round top corners; each tab shows its row of links below.
void CloneTabs(MenuPagelet& m) {
  Build(m, {"Home|index.htm", ">Welcome|welcome.htm", ">What is new|news.htm", ">Site map|sitemap.htm", "Mail",
            ">Inbox|inbox.htm", ">Compose|compose.htm", ">Contacts|contacts.htm", "News", ">World|world.htm",
            ">Business|business.htm", ">Science|science.htm", ">Sports|sports.htm", "Weather", ">Today|today.htm",
            ">Ten days|tendays.htm", ">Maps|maps.htm"});
  GlobalSettings& g = *m.GetGlobalSettings();
  g.type.Set(kMenuTab);
  // The row of links under the tabs: the colour of the chosen tab, so the two read as one.
  g.tab_bg_color.FromText("#E8F0FA");
  g.tab_border_color.FromText("#7A9CC6");
  g.tab_spacing.Set(4);
  g.tab_padding.Set(3);
  // The row is taller than the 20 pixel links in it, which leaves room above and below them.
  g.tab_menu_popup_height.Set(30);
  Bar(m).display.Set(0);
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(3);
  Bar(m).padding.Set(0);
  // The page shows in the gaps between the tabs and in their cut corners.
  Bar(m).bg_transparent.Set(true);
  // The hover gradient ends in #E8F0FA, which is also the colour of the row of links, so a
  // highlighted tab runs into its row without a line between them.
  const Rgba top = Hex("#F4F8FD"), bottom = Hex("#C9D9EE"), topOver = Hex("#FFFFFF"), bottomOver = Hex("#E8F0FA");
  // The last two arguments of RoundEnd choose the left or right end and keep the bottom corners
  // square, so a tab stands flat on its row. All three pieces are 26 high and share one gradient.
  const std::string tab[3] = {Drawn("tabs", "tab_left.png", RoundEnd(8, 26, top, bottom, true, true)),
                              Drawn("tabs", "tab_middle.png", VerticalGradient(4, 26, top, bottom)),
                              Drawn("tabs", "tab_right.png", RoundEnd(8, 26, top, bottom, false, true))};
  const std::string tabOver[3] = {Drawn("tabs", "tab_over_left.png", RoundEnd(8, 26, topOver, bottomOver, true, true)),
                                  Drawn("tabs", "tab_over_middle.png", VerticalGradient(4, 26, topOver, bottomOver)),
                                  Drawn("tabs", "tab_over_right.png", RoundEnd(8, 26, topOver, bottomOver, false, true))};
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    // The bar is transparent, but the row of links needs a solid ground for its text.
    p.bg_transparent.Set(false);
    // These entries stand side by side in a row, where the lists of the other designs run
    // downwards.
    p.display.Set(0);
    p.bg_color.FromText("#E8F0FA");
    p.border_color.FromText("#7A9CC6");
    p.spacing.Set(2);
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#E8F0FA", "#E8F0FA");
    if (depth == 1) {
      Font(item, "Tahoma, Verdana, sans-serif", "9", "#1E3A5F", "#000000", true);
      ThreePieceFace(item, tab, tabOver, 8, 26);
      item.general.align_h.Set(1);
      item.general.width.Set(96);
      item.general.height.Set(26);
      // A tab shows its row below the tabs: no arrow on the tab.
      item.arrow.out.SetPath("");
      item.arrow.over.SetPath("");
    } else {
      Font(item, "Tahoma, Verdana, sans-serif", "9", "#1E3A5F", "#C0392B");
      // Index 1 is the hover state. The links keep the same background in both states, so the
      // underline and the red text are what marks the link under the mouse.
      item.font.underline[1].Set(true);
      Colors(item, "#E8F0FA", "#E8F0FA");
      item.general.align_h.Set(1);
      item.general.width.Set(92);
      item.general.height.Set(20);
    }
    (void)node;
  });
}

// Rounded glossy pills on a transparent bar; the lists sit in a green frame of the library.
void ClonePills(MenuPagelet& m) {
  Build(m, {"Home|index.htm", "Shop", ">Seeds|seeds.htm", ">Tools|tools.htm", ">Plants", ">>Trees|trees.htm",
            ">>Shrubs|shrubs.htm", ">>Flowers|flowers.htm", "Workshops|workshops.htm", "Blog", ">Spring|spring.htm",
            ">Summer|summer.htm", "Contact|contact.htm"});
  std::string pill[3], pillOver[3];
  // A height of 28 gives ends 14 wide. The same two numbers go to ThreePieceFace and the height to
  // the items below, so a change here has to be made there too.
  PillPictures("pills", "pill", 28, Hex("#6CCB93"), Hex("#23744A"), pill);
  PillPictures("pills", "pill_over", 28, Hex("#9BE3B7"), Hex("#2F9A62"), pillOver);
  Bar(m).display.Set(0);
  Bar(m).bg_transparent.Set(true);
  Bar(m).border_width.Set(0);
  // The gap keeps the round ends of neighbouring pills apart.
  Bar(m).spacing.Set(6);
  Bar(m).padding.Set(2);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_transparent.Set(false);
    p.bg_color.FromText("#E2F4DA");
    p.padding.Set(2);
  });
  LibrarySurround(m, "Green Frame");
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#E2F4DA", "#E2F4DA");
    if (depth == 1) {
      Font(item, "Verdana, Arial, sans-serif", "9", "#FFFFFF", "#FFFFFF", true);
      // The colour change on hover comes from the second set of pictures; the text stays white on
      // both.
      ThreePieceFace(item, pill, pillOver, 14, 28);
      item.general.align_h.Set(1);
      item.general.width.Set(112);
      item.general.height.Set(28);
      if (node.popup) Arrow(item, Library("Arrow", "ChevronDownWhite.png"), "");
    } else {
      Font(item, "Verdana, Arial, sans-serif", "9", "#23542F", "#FFFFFF");
      Colors(item, "#E2F4DA", "#3F9A3A");
      item.general.width.Set(140);
      item.general.height.Set(24);
      Icon(item, Library("Icon", "GreenDot.png"), "", 10);
      if (node.popup) Arrow(item, Library("Arrow", "TriangleRightGreen.png"), Library("Arrow", "TriangleRightWhite.png"));
    }
  });
}

// The menu bar of a classic desktop program: raised grey lists, navy highlight, small icons.
void OsClassic(MenuPagelet& m) {
  Build(m, {"File", ">New|new.htm", ">Open...|open.htm", ">Save|save.htm", ">---", ">Print...|print.htm", ">---",
            ">Exit|exit.htm", "Edit", ">Undo|undo.htm", ">---", ">Cut|cut.htm", ">Copy|copy.htm", ">Paste|paste.htm",
            ">Find...|find.htm", "View", ">Toolbar|toolbar.htm", ">Status Bar|status.htm", ">Zoom", ">>Larger|larger.htm",
            ">>Smaller|smaller.htm", "Help", ">Contents|help.htm", ">About|about.htm"});
  Bar(m).display.Set(0);
  Bar(m).bg_color.FromText("#D4D0C8");
  Bar(m).border_style.Set(7);  // outset
  Bar(m).border_width.Set(1);
  // The colours stand for top, right, bottom and left. White at the top and left with grey at the
  // right and bottom looks like light falling from the upper left, which makes the bar seem
  // raised; the lists use the same order with a darker grey.
  Bar(m).border_color.FromText("#FFFFFF #808080 #808080 #FFFFFF");
  Bar(m).spacing.Set(1);
  Bar(m).padding.Set(2);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#D4D0C8");
    p.border_style.Set(7);
    p.border_width.Set(2);
    p.border_color.FromText("#FFFFFF #404040 #404040 #FFFFFF");
    p.padding.Set(2);
    p.spacing.Set(0);
  });
  EachSeparator(m, [](SeparatorSettings& s) {
    s.size = 2;
    s.bg_color.FromText("#808080");
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Font(item, "Tahoma, MS Sans Serif, sans-serif", "8", "#000000", "#FFFFFF");
    Colors(item, "#D4D0C8", "#0A246A");
    Border(item, 0, "#D4D0C8", "#0A246A");
    item.general.height.Set(depth == 1 ? 20 : 22);
    if (depth == 1) {
      item.general.width.Set(54);
      item.general.align_h.Set(1);
      // Entries of the bar show no arrow even when they open a list, as in the desktop menus this
      // copies. The return below keeps them clear of the list settings that follow.
      item.arrow.out.SetPath("");
      item.arrow.over.SetPath("");
      return;
    }
    item.general.width.Set(160);
    const std::string text = node.item->a.text.Value();
    // The icon is chosen by the exact text, dots included, so renaming "Open..." in Build would
    // lose its folder. Texts not named here give null and the entry stays without an icon.
    const char* icon = text == "New" ? "Page.png" : text == "Open..." ? "Folder.png" : text == "Find..." ? "Search.png"
                     : text == "Contents" ? "Info.png" : nullptr;
    if (icon) Icon(item, Library("Icon", icon));
    if (node.popup) Arrow(item, Library("Arrow", "TriangleRightBlack.png"), Library("Arrow", "TriangleRightWhite.png"));
  });
}

// A dark desktop: see-through lists with shadows, white icons, and a start list in two columns.
void OsDark(MenuPagelet& m) {
  Build(m, {"Start", ">Browser|browser.htm", ">Mail|mail.htm", ">Calendar|calendar.htm", ">Photos|photos.htm",
            ">Music|music.htm", ">Videos|videos.htm", ">Maps|maps.htm", ">Notes|notes.htm", "Places", ">Home|home.htm",
            ">Documents|documents.htm", ">Pictures|pictures.htm", ">Downloads|downloads.htm", "Settings",
            ">Display|display.htm", ">Sound|sound.htm", ">Network|network.htm", "Help|help.htm"});
  Bar(m).display.Set(0);
  Bar(m).bg_color.FromText("#202124");
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(0);
  Bar(m).padding.Set(0);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#2D2E31");
    p.border_color.FromText("#4A4B4F");
    p.transparency.Set(8);
    p.padding.Set(4);
    Shadow(p, 2, 6, "#000000");
  });
  // Looked up by its text after the general list settings are made, so the columns are added on
  // top of them for this one list. If the entry is missing, Find has counted the failure and the
  // block is skipped.
  MenuNode* start = Find(m, "Start");
  if (start) {
    PopupSettings& p = start->MutablePopup();
    // The list holds eight entries, which two columns keep short. The line between the columns
    // uses the colour of the list's border.
    p.mc_enable.Set(true);
    p.mc_number.Set(2);
    p.sepa_color.FromText("#4A4B4F");
    p.sepa_thickness.Set(1);
  }
  // Each entry marked by the icon nearest to what it holds.
  const auto iconFor = [](const std::string& text) -> const char* {
    // Compares the text with each word in turn and returns the first that fits. The icon names are
    // string literals, so the pointer stays valid after the temporary list is gone.
    for (const auto& [word, icon] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Browser", "SearchWhite.png"}, {"Mail", "MailWhite.png"},     {"Calendar", "PageWhite.png"},
             {"Photos", "StarWhite.png"},    {"Music", "StarWhite.png"},    {"Videos", "StarWhite.png"},
             {"Maps", "SearchWhite.png"},    {"Notes", "PageWhite.png"},    {"Home", "HomeWhite.png"},
             {"Documents", "FolderWhite.png"}, {"Pictures", "FolderWhite.png"}, {"Downloads", "FolderWhite.png"},
             {"Display", "InfoWhite.png"},   {"Sound", "InfoWhite.png"},    {"Network", "InfoWhite.png"}})
      if (text == word) return icon;
    // An entry added to a list without a line in the table gets the plain page, so the icon name
    // is never null.
    return "PageWhite.png";
  };
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#202124", "#3D6FB6");
    if (depth == 1) {
      Font(item, "Segoe UI, Ubuntu, Arial, sans-serif", "9", "#E8EAED", "#FFFFFF");
      Colors(item, "#202124", "#3D6FB6");
      item.general.height.Set(30);
      item.general.width.Set(96);
      item.general.align_h.Set(1);
      if (node.popup) Arrow(item, Library("Arrow", "ChevronDownGrey.png"), Library("Arrow", "ChevronDownWhite.png"));
      // Start is the only entry of the bar with an icon; the lists below get one for each entry.
      if (node.item->a.text.Value() == "Start") Icon(item, Library("Icon", "HomeWhite.png"));
    } else {
      Font(item, "Segoe UI, Ubuntu, Arial, sans-serif", "9", "#E8EAED", "#FFFFFF");
      Colors(item, "#2D2E31", "#3D6FB6");
      item.general.width.Set(150);
      item.general.height.Set(28);
      Icon(item, Library("Icon", iconFor(node.item->a.text.Value())));
    }
  });
}

// A photographer's site in warm colours: a sunset bar, serif type, lists in a shaded frame.
void ArtSunset(MenuPagelet& m) {
  Build(m, {"Galleries", ">Landscapes|landscapes.htm", ">Portraits|portraits.htm", ">Street|street.htm",
            ">Black and White|bw.htm", "Journal|journal.htm", "Prints", ">Small|small.htm", ">Large|large.htm",
            ">Framed|framed.htm", ">---", ">Gift Cards|gifts.htm", "About", ">The Photographer|me.htm",
            ">Exhibitions|exhibitions.htm", ">Contact|contact.htm"});
  // Both skies are 34 high to match the items of the bar. The first lies on the bar itself, the
  // second is shown by an item only under the mouse.
  const std::string sky = Drawn("sunset", "sunset.png", VerticalGradient(4, 34, Hex("#FFD28A"), Hex("#E8703A")));
  const std::string glow = Drawn("sunset", "glow.png", VerticalGradient(4, 34, Hex("#FFE9C2"), Hex("#F6A25B")));
  Bar(m).display.Set(0);
  Bar(m).bg_image.SetPath(sky);
  Bar(m).bg_tile.Set(1);
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(0);
  Bar(m).padding.Set(0);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_color.FromText("#FFF4E3");
    p.padding.Set(2);
  });
  // The inner colour is the background just given to the lists, so the shading ends in the list
  // without an edge. The pictures are stored under the same design name as the sky, for example
  // sunset-frame_lt.png.
  FramePictures(m, "sunset", 9, Hex("#9A3F12"), Hex("#FFF4E3"));
  EachSeparator(m, [](SeparatorSettings& s) {
    // The line is a picture on a clear background, so the separator is made 4 high to give it
    // room, more than the 1 or 2 used for plain coloured lines.
    s.size = 4;
    s.bg_transparent.Set(true);
    s.line_img.out.SetPath(Library("Separator", "OrangeLine.png"));
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#FFF4E3", "#FFF4E3");
    if (depth == 1) {
      Font(item, "Georgia, Times New Roman, serif", "11", "#5A1E05", "#2A0C00", true);
      // Set for both states, so the letters do not change shape on hover. Font leaves italic
      // alone, so the order of these calls does not matter.
      item.font.italic[0].Set(true);
      item.font.italic[1].Set(true);
      item.background.out_transparent.Set(true);
      Face(item, "", glow);
      item.general.height.Set(34);
      item.general.width.Set(124);
      item.general.align_h.Set(1);
      if (node.popup) Arrow(item, Library("Arrow", "TriangleDownRed.png"), "");
    } else {
      Font(item, "Georgia, Times New Roman, serif", "10", "#7A2E0E", "#FFFFFF");
      Colors(item, "#FFF4E3", "#D9772B");
      item.general.width.Set(170);
      item.general.height.Set(24);
    }
  });
}

// A restaurant's side menu on parchment: italic serif on hover, stars, a brown frame.
void ArtParchment(MenuPagelet& m) {
  Build(m, {"Welcome|index.htm", "Our Menu", ">Starters|starters.htm", ">Main Courses|mains.htm", ">Desserts|desserts.htm",
            ">---", ">Wine List|wine.htm", "Reservations|reservations.htm", "Events", ">Weddings|weddings.htm",
            ">Tastings|tastings.htm", "Find Us|find.htm"});
  const std::string paper = Drawn("parchment", "paper.png", Draw(32, 32, [](int x, int y) {
    // A faint grain on the paper colour.
    const int grain = ((x * 37 + y * 91) ^ (x * y * 13)) % 7;
    // The grain runs from 0 to 6, so a pixel goes at most 6 / 14, about 0.43, of the way to the
    // darker colour. For x = 1 and y = 1, 128 ^ 13 is 141, and 141 % 7 = 1 gives 0.07. It depends
    // on the position alone, so each run draws the same paper.
    return Mix(Hex("#F5ECD7"), Hex("#E9DAB6"), grain / 14.0);
  }));
  Bar(m).display.Set(1);
  Bar(m).bg_image.SetPath(paper);
  // A different value from the 1 given to the gradient strips, which are as high as their bar:
  // this 32 by 32 square has to fill a column far taller than itself.
  Bar(m).bg_tile.Set(3);
  Bar(m).border_style.Set(2);  // double
  Bar(m).border_width.Set(3);
  Bar(m).border_color.FromText("#6B4F2A");
  Bar(m).padding.Set(6);
  // The lists use the same paper file as the bar, so one picture serves the whole menu.
  EachPopup(m, [&](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.bg_image.SetPath(paper);
    p.bg_tile.Set(3);
    p.padding.Set(3);
  });
  // The frame shades into #F5ECD7, the lighter of the two colours mixed for the paper.
  FramePictures(m, "parchment", 10, Hex("#6B4F2A"), Hex("#F5ECD7"));
  EachSeparator(m, [](SeparatorSettings& s) {
    s.size = 4;
    s.bg_transparent.Set(true);
    s.line_img.out.SetPath(Library("Separator", "GoldLine.png"));
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Font(item, "Palatino Linotype, Book Antiqua, Palatino, serif", "10", "#5B4321", "#2E200C", depth == 1);
    item.font.italic[1].Set(true);
    // At rest the paper shows through the item; on hover the plain colour set in the next line
    // covers the grain.
    item.background.out_transparent.Set(true);
    item.background.over_color.FromText("#E6D3A8");
    Border(item, 0, "#F5ECD7", "#F5ECD7");
    item.general.width.Set(depth == 1 ? 170 : 150);
    item.general.height.Set(26);
    // An entry of the bar changes from a dot to a star on hover. In the lists the star is there in
    // both states, slightly larger.
    Icon(item, Library("Icon", depth == 1 ? "GoldDot.png" : "StarGold.png"), Library("Icon", "StarGold.png"), depth == 1 ? 12 : 14);
    if (node.popup) Arrow(item, Library("Arrow", "ChevronRightGold.png"), "");
  });
}

// A shop: a purple bar; the catalogue opens in three columns and every list fades in.
void EffectColumns(MenuPagelet& m) {
  Build(m, {"Home|index.htm", "Departments", ">Books|books.htm", ">Music|music.htm", ">Films|films.htm",
            ">Games|games.htm", ">Toys|toys.htm", ">Garden|garden.htm", ">Kitchen|kitchen.htm", ">Sports|sports.htm",
            ">Electronics|electronics.htm", "Offers", ">This Week|week.htm", ">Clearance|clearance.htm",
            ">Gift Cards|gifts.htm", ">Bundles|bundles.htm", "Account", ">Sign In|signin.htm", ">Orders|orders.htm",
            ">Wish List|wishlist.htm"});
  const std::string face = Drawn("columns", "bar.png", GlossBar(4, 30, Hex("#9C4DC0"), Hex("#4A148C")));
  Bar(m).display.Set(0);
  Bar(m).bg_image.SetPath(face);
  Bar(m).bg_tile.Set(1);
  Bar(m).border_width.Set(0);
  Bar(m).spacing.Set(0);
  Bar(m).padding.Set(0);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.effect_show.Set(1);  // fade
    p.effect_hide.Set(1);
    p.effect_speed.Set(60);
    p.bg_color.FromText("#F3E5F5");
    p.border_color.FromText("#4A148C");
    p.padding.Set(6);
    Shadow(p, 1, 4, "#9E86AA");
    // Decided by the number of nodes, and separators would count too. Departments has nine and
    // opens in columns; Offers with four and Account with three stay single. The column settings
    // below are stored for all lists, but the switch is on for the long one alone.
    p.mc_enable.Set(p.nodes.size() > 6);
    p.mc_number.Set(3);
    p.sepa_color.FromText("#CE93D8");
    p.sepa_thickness.Set(1);
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#F3E5F5", "#F3E5F5");
    if (depth == 1) {
      Font(item, "Verdana, Arial, sans-serif", "9", "#FFFFFF", "#FFE0FF", true);
      item.background.out_transparent.Set(true);
      // This design has no hover picture: the item is transparent over the bar's gloss at rest and
      // turns to this flat purple under the mouse.
      item.background.over_color.FromText("#7B1FA2");
      item.general.width.Set(120);
      item.general.height.Set(30);
      item.general.align_h.Set(1);
      if (node.popup) Arrow(item, Library("Arrow", "TriangleDownWhite.png"), "");
    } else {
      Font(item, "Verdana, Arial, sans-serif", "9", "#4A148C", "#FFFFFF");
      Colors(item, "#F3E5F5", "#8E24AA");
      item.general.width.Set(120);
      item.general.height.Set(24);
      Icon(item, Library("Icon", "PurpleDot.png"), "", 8);
    }
  });
}

// A travel agency's side menu: teal gloss, lists that slip open with a shadow, three levels.
void EffectSlide(MenuPagelet& m) {
  Build(m, {"Home|index.htm", "Destinations", ">Europe", ">>France|france.htm", ">>Italy|italy.htm", ">>Spain|spain.htm",
            ">Asia", ">>Japan|japan.htm", ">>Vietnam|vietnam.htm", ">Americas", ">>Canada|canada.htm", ">>Peru|peru.htm",
            "Tours", ">Walking|walking.htm", ">Cycling|cycling.htm", ">Sailing|sailing.htm", "Last Minute|deals.htm",
            "Contact|contact.htm"});
  // Taken from the shipped library instead of being drawn. It is used for the hover state of the
  // bar's items and not for the bar, which keeps a flat pale colour.
  const std::string face = Library("Background", "TealGloss.png");
  Bar(m).display.Set(1);
  Bar(m).bg_color.FromText("#E0F2F1");
  Bar(m).border_color.FromText("#00796B");
  Bar(m).padding.Set(3);
  Bar(m).spacing.Set(2);
  EachPopup(m, [](PopupSettings& p, int depth) {
    if (depth == 0) return;
    p.effect_show.Set(49);  // slip
    // Opening and closing are set apart: the lists slip open but fade out.
    p.effect_hide.Set(1);
    p.effect_speed.Set(40);
    p.bg_color.FromText("#FFFFFF");
    p.border_color.FromText("#00796B");
    p.padding.Set(3);
    p.direction.Set(2);
    Shadow(p, 2, 4, "#7FA8A4");
  });
  EachItem(m, [&](MenuNode& node, ItemSettings& item, int depth) {
    Border(item, 0, "#E0F2F1", "#E0F2F1");
    Font(item, "Verdana, Arial, sans-serif", "9", "#004D40", "#FFFFFF", depth == 1);
    if (depth == 1) {
      Colors(item, "#E0F2F1", "#00796B");
      // Adds the gloss to the hover state only; at rest the item has the flat colour set in the
      // line before.
      Face(item, "", face);
      item.general.width.Set(170);
      item.general.height.Set(26);
      Icon(item, Library("Icon", "TealDot.png"), Library("Icon", "TealDot.png"), 12);
    } else {
      Colors(item, "#FFFFFF", "#26A69A");
      item.general.width.Set(130);
      item.general.height.Set(24);
    }
    // Placed outside the branch because entries on both levels open lists: Destinations on the bar
    // and Europe, Asia and Americas below it.
    if (node.popup) Arrow(item, Library("Arrow", "ChevronRightTeal.png"), Library("Arrow", "ChevronRightWhite.png"));
  });
}

// The designer's own pictures the menu names (its scroll arrows) become pictures of the design, so
// that the template carries them: a template names only pictures of its own, found beside it
// wherever it is installed, never those of the folder it was made in.
void OwnDesignerPictures(MenuPagelet& menu, const std::string& design) {
  // Both sides of the comparison are put in normal form, so that "a/./b" and "a/b" count as the
  // same folder. This works on the text of the paths and does not ask the file system.
  const fs::path resources = fs::path(ResourceFolder()).lexically_normal();
  VisitMenuPictures(menu, [&](PathValue& picture, bool) {
    const fs::path path(picture.GetPath());
    // Pictures from the library and those drawn for the design lie in other folders and keep their
    // paths; so do empty paths, which stand for no picture.
    if (picture.GetPath().empty() || path.parent_path().lexically_normal() != resources) return true;
    // The file keeps its plain name. main passes the same design name for all templates, so they
    // share one folder of copies.
    const fs::path copy = g_work / design / path.filename();
    std::error_code ec;
    // An error here is not checked on the spot: if the folder cannot be made, the copy below fails
    // and is reported there.
    fs::create_directories(copy.parent_path(), ec);
    // copy_file without options fails when the target exists, and the copy made for an earlier
    // template is usually there already. The check lets later templates use it again.
    if (!fs::exists(copy, ec) && !fs::copy_file(path, copy, ec)) Fail("cannot copy " + path.string());
    picture.SetPath(copy.string());
    return true;
  });
}

// The name a template's menu publishes under, its own for each template: "menu_" and the letters
// and digits of the template's name ("menu_LightBlueBar"), so that menus of several templates can
// share a page.
std::string MenuNameOf(const char* templateName) {
  // Spaces and punctuation are dropped, so two templates whose names differ only in these would
  // get the same menu name and could not share a page.
  std::string name = "menu_";
  for (const char* c = templateName; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

// One row of the table that drives main. The category number is turned into a folder by
// TemplateCategoryFolder; the name serves as the template's folder and as the source of its menu
// name; `make` fills a fresh menu with the design.
struct Recipe {
  int category;
  const char* name;
  const char* description;
  void (*make)(MenuPagelet&);
};

// Worked through from top to bottom. A new design needs its function and a row here. A name must
// be unique within its category, since main deletes the folder of that name before saving and
// would remove the earlier template.
const Recipe kRecipes[] = {
    {0, "Light Blue Bar", "A horizontal bar with a light blue gradient, white drop-down lists with a soft shadow and blue chevrons.", SimpleBlue},
    {0, "Grey Column", "A quiet side column for a documentation site: page and folder icons, a green mark on the item under the mouse.", SimpleGrey},
    {1, "Navy Bar", "A glossy navy bar with gold text on hover; white lists with blue icons, separators and a deep shadow.", BusinessNavy},
    {1, "Slate Side Menu", "A dark slate side menu with white icons and teal highlights; every list sits in a soft shadow frame.", BusinessSlate},
    {2, "Folder Tabs", "A Tab menu with rounded tabs: each tab shows its own row of links below the tabs.", CloneTabs},
    {2, "Green Pills", "Rounded glossy pill buttons made of left, middle and right pictures; the lists sit in a green rounded frame.", ClonePills},
    {3, "Classic Desktop", "The menu bar of a classic desktop program: raised grey lists, a navy highlight and small icons.", OsClassic},
    {3, "Dark Desktop", "A dark bar with see-through lists, soft shadows, white icons and a start list in two columns.", OsDark},
    {4, "Sunset Frame", "A sunset gradient bar in italic serif; every list sits in a shaded frame of eight pictures.", ArtSunset},
    {4, "Parchment", "A side menu on parchment with a double brown border, stars and lists in a brown frame.", ArtParchment},
    {5, "Fading Columns", "A purple shop bar: the lists fade in, and the long catalogue opens in three columns.", EffectColumns},
    {5, "Sliding Teal", "A teal side menu three levels deep whose lists slip open to the right with a shadow.", EffectSlide},
};

}  // namespace

// Makes the templates one after another. Each gets a new menu, is designed by its recipe, named,
// pointed at its own copies of the designer's pictures and saved. A failed template does not keep
// the others from being made.
int main(int argc, char** argv) {
  // A wrong call ends with 2, so a build script can tell it from a run that had failures, which
  // ends with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_templates <install folder>\n");
    return 2;
  }
  g_install = argv[1];
  ToolContext context(g_install.string(), "ob-make-templates");
  // The context is registered before the first menu is created, and it outlives them all: it is a
  // local of main, while each menu ends with its own block.
  SetApp(&context);
  g_work = context.GetWorkFolder();
  const fs::path root = g_install / "templates";
  for (const Recipe& recipe : kRecipes) {
    std::error_code ec;
    // Clears out the previous result so that pictures a design no longer uses do not stay behind.
    // Only this template's folder is touched. On a first run there is nothing to remove, which is
    // no error.
    fs::remove_all(root / TemplateCategoryFolder(recipe.category) / recipe.name, ec);
    std::string error;
    {
      // A fresh menu for each recipe, so no setting of one design can carry over into the next.
      MenuPagelet menu;
      recipe.make(menu);
      menu.GetGlobalSettings()->name.SetValue(MenuNameOf(recipe.name));
      // Runs after the recipe has chosen its pictures and before the save, which has to see the
      // changed paths.
      OwnDesignerPictures(menu, "resource");
      // Saved as the user's Save as Template saves: a copy of every picture beside the file.
      if (SaveMenuAsTemplate(menu, root.string(), recipe.name, recipe.description, recipe.category, &error).empty())
        Fail(std::string(recipe.name) + ": " + error);
    }
  }
  // Takes the pointer back before the context it points to is destroyed at the end of main.
  SetApp(nullptr);
  return g_failures == 0 ? 0 : 1;
}
