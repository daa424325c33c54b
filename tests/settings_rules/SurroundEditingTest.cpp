/*
 * Checks the rules by which surround edits reach several popups at once. Edits go through a list
 * of popup pointers and are read back from the popups' own fields, or through views that merge the
 * popups and show where they differ. Eight positions run clockwise from the top left, so even
 * numbers are corners and odd numbers are edges, and an edge or corner index is the position
 * halved, rounding down. Later tests cover applying a library surround, telling a customised popup
 * from an untouched one, tinting, and library folders and names.
 */
#include "settings/SurroundEditing.h"

#include "model/PopupSettings.h"
#include "platform/Image.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace ob {
namespace {

// Owns the popups and lends them out as the plain pointer list the editing functions take. Each
// popup is allocated on its own, so the pointers in `all` stay good while `owned` grows, and they
// last as long as this object.
struct Popups {
  std::vector<std::unique_ptr<PopupSettings>> owned;
  std::vector<PopupSettings*> all;
  explicit Popups(int n) {
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<PopupSettings>());
      all.push_back(owned.back().get());
    }
  }
};

SurroundPictures Library() {
  SurroundPictures s;
  s.leftTop = "/lib/lt.gif";
  s.top = "/lib/t.gif";
  s.rightTop = "/lib/rt.gif";
  s.right = "/lib/r.gif";
  s.rightBottom = "/lib/rb.gif";
  s.bottom = "/lib/b.gif";
  s.leftBottom = "/lib/lb.gif";
  // The left edge has no picture on purpose, so the tests also cover a surround with a gap in it.
  s.left = "";
  s.cornerSize = 7;
  return s;
}

// The masks hold one bit per position: 0x02 is bit 1, the top edge alone; 0xAA is bits 1, 3, 5 and
// 7, the edges; 0x55 is bits 0, 2, 4 and 6, the corners. Corners are pressed together whether or
// not edges are synchronized.
TEST(SurroundEditing, PositionButtonsAndEdgeTargets) {
  EXPECT_EQ(PressedPositions(1, false), 0x02u);
  EXPECT_EQ(PressedPositions(1, true), 0xAAu);  // all four edges
  EXPECT_EQ(PressedPositions(4, false), 0x55u);  // a corner: all four corners
  EXPECT_EQ(PressedPositions(4, true), 0x55u);
  // Position 5 is the bottom edge: 5 / 2 gives edge index 2. A corner such as position 0 has no
  // edge targets, even when synchronized.
  EXPECT_EQ(EdgeTargets(5, false), std::vector<int>{2});
  EXPECT_EQ(EdgeTargets(5, true), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(EdgeTargets(0, true).empty());
}

TEST(SurroundEditing, SynchronizedEdgeEditsWriteAllFourEdgesOfEveryPopup) {
  Popups p(2);
  SetEdgeForeground(p.all, EdgeTargets(1, true), "/img/fg.gif");
  for (PopupSettings* popup : p.all) {
    for (const EdgeDecoration& e : popup->edges) EXPECT_EQ(e.img_path.GetPath(), "/img/fg.gif");
    EXPECT_TRUE(popup->decorationChanged);
  }
  // Without synchronizing, position 3 reaches edge 1 alone. Edge 0 then still has the tile value 3
  // it started with, which shows that the edit did not spread.
  SetEdgeTile(p.all, EdgeTargets(3, false), 1, false);
  EXPECT_EQ(p.all[1]->edges[1].bg_tile.Get(), 1);
  EXPECT_EQ(p.all[1]->edges[0].bg_tile.Get(), 3);
}

TEST(SurroundEditing, MixedEdgeValuesComparedBySynchronizeRule) {
  Popups p(2);
  p.all[0]->edges[2].img_path.SetPath("/a.gif");  // the first popup's own other edge differs
  p.all[1]->edges[0].bg_color.SetValue("#fffff7");
  // The last argument widens the comparison: false compares this one edge across the popups, true
  // also takes in the other edges of each popup.
  EdgeView top = ReadEdge(p.all, 0, false);
  EXPECT_EQ(top.fgImage, "");  // both tops are empty: not mixed
  EXPECT_FALSE(top.bgColorMixed) << "colour texts compare without letter case";
  EXPECT_EQ(top.width, "");  // -1 shows as empty
  EdgeView all = ReadEdge(p.all, 0, true);
  // Here the empty text means mixed, because edge 2 of the first popup holds a picture and the
  // others do not. Empty and mixed look the same in this field.
  EXPECT_EQ(all.fgImage, "");
  p.all[0]->edges[0].img_path.SetPath("/a.gif");
  p.all[1]->edges[0].img_path.SetPath("/A.GIF");
  // Paths that differ only in letter case count as equal, and the spelling of the first popup is
  // the one returned.
  EXPECT_EQ(ReadEdge(p.all, 0, false).fgImage, "/a.gif");
  EXPECT_EQ(ReadEdge(p.all, 0, true).fgImage, "");  // the other edges hold other pictures
  p.all[1]->edges[0].bg_transparent.Set(true);
  // Yes-or-no values use 2 as a third state, for popups that disagree.
  EXPECT_EQ(ReadEdge(p.all, 0, false).transparent, 2);
  p.all[1]->enable_decoration.Set(true);
  EXPECT_EQ(ReadEdge(p.all, 0, false).enable, 2);

  // Position 6 is the bottom-left corner, so the difference must appear at corner index 6 / 2 = 3.
  // The pair at position 0 differs in case only and must not count as mixed.
  p.all[0]->decorationImage[6].library.SetValue("/x/lb1.gif");
  p.all[1]->decorationImage[6].library.SetValue("/x/lb2.gif");
  p.all[0]->decorationImage[0].library.SetValue("/x/LT.gif");
  p.all[1]->decorationImage[0].library.SetValue("/x/lt.gif");
  const CornerView c = ReadCorners(p.all);
  EXPECT_EQ(c.images[3], "");  // only the bottom-left corner differs
  EXPECT_EQ(c.images[0], "/x/LT.gif");
}

TEST(SurroundEditing, CornerPicturesTakeTheirSizeOrNoneForAMissingFile) {
  const auto dir = test::FreshDir("surround-corner");
  Image image;
  image.Create(5, 9);
  const std::string file = (dir / "c.png").string();
  ASSERT_TRUE(image.Save(file, kImagePng));
  Popups p(1);
  PopupSettings& popup = *p.all[0];
  // Values other than zero are put in first, so that the zeros checked below can only come from
  // the call. Corner 1 is position 2, hence index 2 in these arrays.
  popup.decorationBlend[2].Set(40);
  popup.decorationLight[2].Set(10);
  popup.positionFlags[2] = 1;
  SetCornerImage(p.all, 1, (dir / "missing.png").string());
  // A corner keeps two sizes: the width at its own index and the height four places on. For corner
  // 1 these are entries 1 and 5, which the 5 by 9 picture below fills with 5 and 9.
  EXPECT_EQ(popup.cornerSizes[1].Get(), 0);
  EXPECT_EQ(popup.cornerSizes[5].Get(), 0);
  EXPECT_EQ(popup.decorationBlend[2].Get(), 0);
  EXPECT_EQ(popup.decorationLight[2].Get(), 0);
  EXPECT_EQ(popup.positionFlags[2], 0);
  EXPECT_TRUE(popup.decorationChanged);
  SetCornerImage(p.all, 1, file);
  EXPECT_EQ(popup.cornerSizes[1].Get(), 5);
  EXPECT_EQ(popup.cornerSizes[5].Get(), 9);
  EXPECT_EQ(popup.decorationImage[2].GetPath(), file);
  EXPECT_EQ(popup.decorationImage[2].library.Value(), file);

  ResetEdgeForegroundSize(p.all, {0}, file);
  EXPECT_EQ(popup.edges[0].img_width.Get(), 5);
  ResetEdgeForegroundSize(p.all, {0}, (dir / "missing.png").string());
  // An edge foreground without a readable file goes back to -1, the unset size, whereas a corner
  // goes to 0.
  EXPECT_EQ(popup.edges[0].img_height.Get(), -1);
}

TEST(SurroundEditing, ApplyingALibrarySurroundSetsTheWholeFieldSet) {
  Popups p(2);
  // Every popup starts out with foregrounds, colours, tiles and a blend of its own, so a field
  // that the call forgets to reset shows up in the loops below.
  for (PopupSettings* popup : p.all) {
    popup->edges[0].img_path.SetPath("/fg.gif");
    popup->edges[1].bg_color.SetValue("#123456");
    popup->edges[2].bg_transparent.Set(true);
    popup->edges[3].edge_percent.Set(30);
    popup->edges[3].bg_tile.Set(0);
    popup->decorationBlend[3].Set(50);
    popup->decorationChanged = 1;
  }
  const SurroundPictures lib = Library();
  ApplySurround(p.all, lib, nullptr);
  for (PopupSettings* popup : p.all) {
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(popup->decorationImage[k].GetPath(), lib.At(k));
      EXPECT_EQ(popup->decorationImage[k].library.Value(), lib.At(k));
      EXPECT_EQ(popup->decorationBlend[k].Get(), 0);
      EXPECT_EQ(popup->decorationLight[k].Get(), 0);
      EXPECT_EQ(popup->positionFlags[k], 0);
      EXPECT_EQ(popup->cornerSizes[k].Get(), 7);
    }
    for (int e = 0; e < 4; ++e) {
      const EdgeDecoration& edge = popup->edges[e];
      EXPECT_EQ(edge.img_path.GetPath(), "");
      EXPECT_EQ(edge.bg_tile.Get(), 3);
      EXPECT_EQ(edge.bg_color.Value(), "");
      EXPECT_FALSE(edge.bg_transparent.Get());
      EXPECT_EQ(edge.edge_percent.Get(), 0);
      // The left edge has no library picture: its size is left unset.
      EXPECT_EQ(edge.img_width.Get(), e == 3 ? -1 : 7);
      EXPECT_EQ(edge.img_height.Get(), e == 3 ? -1 : 7);
    }
    // Applying a library item clears the changed flag, where the single edits in the tests above
    // set it.
    EXPECT_FALSE(popup->decorationChanged);
  }
  // With a tint, each position takes its colour, blend and light and has its flag set to 1; with a
  // null tint the flag and both amounts were 0.
  const SurroundTint tint{"#E6EFF9", 30, -20};
  ApplySurround(p.all, lib, &tint);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(p.all[1]->decorationColor[k].Value(), "#E6EFF9");
    EXPECT_EQ(p.all[1]->decorationBlend[k].Get(), 30);
    EXPECT_EQ(p.all[1]->decorationLight[k].Get(), -20);
    EXPECT_EQ(p.all[1]->positionFlags[k], 1);
  }
}

TEST(SurroundEditing, WhatCountsAsACustomisedSurround) {
  const SurroundPictures lib = Library();
  // Gives a popup that matches the library item but has the changed flag on. The flag must be set
  // after ApplySurround, which clears it; otherwise every case below would count as not customised
  // whatever it changed.
  auto fresh = [&] {
    auto popup = std::make_unique<PopupSettings>();
    std::vector<PopupSettings*> one{popup.get()};
    ApplySurround(one, lib, nullptr);
    popup->decorationChanged = 1;
    return popup;
  };
  EXPECT_FALSE(IsSurroundCustomised(*fresh(), lib)) << "the item's own pictures are no customisation";
  {
    auto popup = fresh();
    popup->decorationChanged = 0;
    popup->edges[0].img_path.SetPath("/fg.gif");
    EXPECT_FALSE(IsSurroundCustomised(*popup, lib)) << "without the customised flag";
  }
  struct Case {
    const char* what;
    void (*change)(PopupSettings&);
  } cases[] = {
      {"other library picture", [](PopupSettings& p) { p.decorationImage[1].library.SetValue("/other/t.gif"); }},
      {"foreground", [](PopupSettings& p) { p.edges[2].img_path.SetPath("/fg.gif"); }},
      {"foreground size", [](PopupSettings& p) { p.edges[2].img_width.Set(12); }},
      {"edge value", [](PopupSettings& p) { p.edges[2].edge_percent.Set(1); }},
      {"transparent", [](PopupSettings& p) { p.edges[2].bg_transparent.Set(true); }},
      {"colour", [](PopupSettings& p) { p.edges[2].bg_color.SetValue("#000000"); }},
  };
  // Each case starts from a fresh popup, so its single change alone must be enough to count.
  for (const Case& c : cases) {
    auto popup = fresh();
    c.change(*popup);
    EXPECT_TRUE(IsSurroundCustomised(*popup, lib)) << c.what;
  }
  auto popup = fresh();
  popup->decorationImage[1].library.SetValue("/LIB/T.GIF");  // letter case ignored
  EXPECT_FALSE(IsSurroundCustomised(*popup, lib));
}

TEST(SurroundEditing, TintControlsAndTinting) {
  // Adding to the list needs a blend or a light other than zero; applying needs the third argument
  // to be true as well.
  EXPECT_FALSE(TintButtonState(0, 0, true).addToList);
  EXPECT_FALSE(TintButtonState(0, 0, true).apply);
  EXPECT_TRUE(TintButtonState(30, 0, false).addToList);
  EXPECT_FALSE(TintButtonState(30, 0, false).apply);
  EXPECT_TRUE(TintButtonState(0, -5, true).apply);

  Image source;
  source.Create(2, 2, Rgba{128, 128, 128, 255});
  Image target;
  EXPECT_FALSE(ColorizeImageCopy(Image(), 0x0000FF, target, 0, 50));
  // Colours are held with red in the lowest byte, so 0x0000FF is red. The last two arguments are
  // light and then blend.
  ASSERT_TRUE(ColorizeImageCopy(source, 0x0000FF, target, 0, 100));  // pure red
  const Rgba px = target.pixel(1, 1);
  EXPECT_GT(px.r, px.g);
  EXPECT_EQ(source.pixel(1, 1), (Rgba{128, 128, 128, 255})) << "the source is left as it was";
  // Light alone adds to each channel: 128 + 40 = 168. Equal channels also show that the red left
  // in `target` by the call before has been replaced.
  ASSERT_TRUE(ColorizeImageCopy(source, 0x0000FF, target, 40, 0));
  EXPECT_EQ(target.pixel(0, 0), (Rgba{168, 168, 168, 255}));
}

TEST(SurroundEditing, LibraryFoldersAndNames) {
  EXPECT_EQ(SurroundFolders("/inst", "/home/u/d", ""),
            (std::vector<std::string>{"/inst/images/surround", "/home/u/d/images/surround"}));
  // Equal folders are listed once, and the third folder is looked up under both `images` and
  // `image`. When it is empty, as above, it adds nothing.
  EXPECT_EQ(SurroundFolders("/same", "/same", "/usr/share/x"),
            (std::vector<std::string>{"/same/images/surround", "/usr/share/x/images/surround",
                                      "/usr/share/x/image/surround"}));
  for (const char* bad : {"", "..", "a/b", "a\\b", "x:y", "a*"}) EXPECT_FALSE(IsValidLibraryItemName(bad)) << bad;
  EXPECT_TRUE(IsValidLibraryItemName("Surround[1]"));
}

}  // namespace
}  // namespace ob
