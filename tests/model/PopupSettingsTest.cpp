/*
 * Pins down the popup record through its defaults, clamping, group-wise style copy, image
 * measuring and joined string. Most tests use bare PopupSettings records, but measuring needs a
 * popup owned by a MenuNode, because the widths are gathered from the owner's children.
 * MeasureItemImages leaves its results in maxIconWidth and maxArrowWidth, so it has to run again
 * after an item changes and before those fields are read.
 */
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include "tests/model/ModelTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

TEST(PopupSettings, NewPopupHasTheDefaults) {
  PopupSettings p;
  EXPECT_EQ(p.display.Get(), 1);
  EXPECT_EQ(p.spacing.Get(), 2);
  EXPECT_EQ(p.padding.Get(), 3);
  EXPECT_EQ(p.shadow_size.Get(), 3);
  EXPECT_EQ(p.shadow_color.Value(), "#999999");
  EXPECT_EQ(p.border_style.Get(), 1);
  EXPECT_EQ(p.border_width.Get(), 1);
  EXPECT_EQ(p.border_color.Value(), "#000000");
  EXPECT_EQ(p.bg_color.Value(), "#E6EFF9");
  EXPECT_EQ(p.effect_speed.Get(), 50);
  for (int k = 0; k < kDecorationCount; ++k) {
    EXPECT_EQ(p.cornerSizes[k].Get(), 20);
    EXPECT_EQ(p.positionFlags[k], 1);
    EXPECT_TRUE(p.decorationColor[k].Value().empty());
  }
  for (const EdgeDecoration& e : p.edges) {
    EXPECT_EQ(e.img_width.Get(), -1);
    EXPECT_EQ(e.img_height.Get(), -1);
    EXPECT_EQ(e.bg_color.Value(), "#FFFFF7");
  }
  EXPECT_EQ(p.mc_number.Get(), 2);
  EXPECT_EQ(p.sepa_thickness.Get(), 1);
  EXPECT_EQ(p.sepa_color.Value(), "#000000");
  EXPECT_FALSE(p.enable_decoration.Get());
  EXPECT_FALSE(p.mc_enable.Get());
  EXPECT_TRUE(p.nodes.empty());
}

TEST(PopupSettings, ValuesClampWhenRead) {
  PopupSettings p;
  // Text outside the range is pulled to the nearer limit, not refused: 5000 becomes 1000, and the
  // speed 5 becomes 10.
  p.corner_x.FromText("5000");
  p.effect_speed.FromText("5");
  p.decorationLight[3].FromText("300");
  p.cornerSizes[0].FromText("0");
  p.mc_number.FromText("0");
  EXPECT_EQ(p.corner_x.Get(), 1000);
  EXPECT_EQ(p.effect_speed.Get(), 10);
  EXPECT_EQ(p.decorationLight[3].Get(), 255);
  EXPECT_EQ(p.cornerSizes[0].Get(), 1);
  EXPECT_EQ(p.mc_number.Get(), 1);
}

TEST(PopupSettings, CopyStyleByGroups) {
  PopupSettings from, to;
  from.display.Set(0);
  from.spacing.Set(9);
  from.bg_image.SetPath("/bg.gif");
  from.bg_image.library.SetValue("/lib.gif");
  from.enable_decoration.Set(true);
  from.mc_enable.Set(true);
  from.edges[2].edge_percent.Set(40);
  from.decorationImage[5].SetPath("/d.gif");
  from.positionFlags[1] = 0;
  // The argument is a bit mask of groups. 255 covers the low eight bits and brings display,
  // spacing and the background with its library text, while decoration and columns stay at their
  // defaults.
  to.CopyStyle(255, from);
  EXPECT_EQ(to.display.Get(), 0);
  EXPECT_EQ(to.spacing.Get(), 9);
  EXPECT_EQ(to.bg_image.library.Value(), "/lib.gif");
  EXPECT_FALSE(to.enable_decoration.Get());
  EXPECT_FALSE(to.mc_enable.Get());
  PopupSettings other;
  // 248 is 255 without its three lowest bits, so display keeps its default 1 although the source
  // holds 0.
  other.CopyStyle(248, from);
  EXPECT_EQ(other.display.Get(), 1);
  // Bit 8 lies outside 255 and carries the decoration group: the switch, the edges and the
  // decoration pictures.
  other.CopyStyle(0x100, from);
  EXPECT_TRUE(other.enable_decoration.Get());
  EXPECT_EQ(other.edges[2].edge_percent.Get(), 40);
  EXPECT_EQ(other.decorationImage[5].GetPath(), "/d.gif");
  EXPECT_EQ(other.positionFlags[1], 1);  // work flags are never copied
}

// Ownership of the new item passes to owner. The returned pointer lets a test alter the item
// later, as long as owner keeps it.
MenuNode* AddItem(PopupSettings& popup, MenuNode* owner, int iconWidth, int border, const std::string& path = {}) {
  auto n = std::make_unique<MenuNode>(MenuNode::kItem);
  n->MutableItem().icon.width.Set(iconWidth);
  n->MutableItem().icon.border.Set(border);
  n->MutableItem().icon.out.SetPath(path);
  return owner->AdoptChild(std::move(n));
}

TEST(PopupSettings, MeasureItemImages) {
  test::TestAppContext ctx;
  const auto dir = test::FreshDir("model-measure");
  test::WriteGif(dir / "i.gif", 12, 12);
  MenuNode owner;
  PopupSettings& p = owner.GetOrCreatePopup();
  AddItem(p, &owner, 16, 1);
  AddItem(p, &owner, 20, 1);
  owner.AdoptChild(std::make_unique<MenuNode>(MenuNode::kSeparator));
  p.MeasureItemImages();
  // The border counts on both sides: 20 + 2 * 1 = 22 beats 16 + 2 * 1 = 18, and the separator adds
  // nothing.
  EXPECT_EQ(p.maxIconWidth, 22);
  EXPECT_EQ(p.maxArrowWidth, 0);

  AddItem(p, &owner, -1, 2, (dir / "i.gif").string());
  p.MeasureItemImages();
  EXPECT_EQ(p.maxIconWidth, 22);  // 12 + 2 * 2 = 16 for out; over has no picture: 0
  MenuNode* natural = AddItem(p, &owner, -1, 0, (dir / "missing.gif").string());
  p.MeasureItemImages();
  // One item with width -1 whose picture cannot be measured makes the whole maximum -1, even
  // though other items are known to need 22.
  EXPECT_EQ(p.maxIconWidth, -1);

  // A relative path is no picture even when the working folder holds a file of that name.
  const auto cwd = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back before the check. Had i.gif
  // been found there, its 12 pixels would have given a maximum of 22 again.
  std::filesystem::current_path(dir);
  natural->MutableItem().icon.out.SetPath("i.gif");
  p.MeasureItemImages();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(p.maxIconWidth, -1);

  // With no path at all the item no longer forces -1, unlike a path that leads to no picture.
  natural->MutableItem().icon.out.SetPath("");
  natural->MutableItem().arrow.width.Set(9);
  natural->GetOrCreatePopup();
  p.MeasureItemImages();
  EXPECT_EQ(p.maxIconWidth, 22);
  EXPECT_EQ(p.maxArrowWidth, 9);
}

TEST(PopupSettings, JoinedForm) {
  PopupSettings p;
  // A colour is written as a number and its text. The number has red in the lowest byte: #E6EFF9
  // becomes 0xF9EFE6, which is 16379878.
  EXPECT_EQ(p.ToParamString(),
            "1;2;3;0;0;0;0;0;3;10066329 ~#999999;0;0;50;1;1;1;0 ~#000000;0;0;0;16379878 ~#E6EFF9;0;;3");
  SeparatorSettings s;
  EXPECT_EQ(s.ToParamString(), "1;0 ~#000000;0;;;-1;-1;0");
}

}  // namespace
}  // namespace ob
