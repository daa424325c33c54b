/*
 * Paints with the drawing helpers into small in-memory images and compares single pixels with
 * colours worked out by hand. A canvas starts in a known colour, so an untouched pixel can be told
 * from a painted one. Painters live in inner blocks and have therefore ended before the result is
 * read. In the source pictures magenta marks the parts that are meant to be see-through.
 */
#include "controls/ui/CMemoryDC.h"
#include "controls/ui/DrawingFunctions.h"

#include "tests/controls_ui/UiTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace ob {
namespace {

QImage Canvas(int w, int h, QColor fill = Qt::white) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// The pixel comes back with an opaque alpha byte; masking it off allows comparison with plain
// 0xRRGGBB numbers. Expected values made with qRgb are masked for the same reason.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

TEST(DrawingTest, PanelFrameModes) {
  for (int mode : {0, 1, 2}) {
    QImage image = Canvas(40, 40);
    {
      QPainter dc(&image);
      DrawPanelFrame(dc, QRect(0, 0, 40, 40), mode);
    }
    // Mode 0 draws frame and fill, mode 1 the frame alone, mode 2 the fill alone.
    const bool frame = mode != 2, fill = mode != 1;
    EXPECT_EQ(At(image, 0, 10), frame ? 0x507EB2u : 0xFFFFFFu) << mode;
    EXPECT_EQ(At(image, 39, 39), frame ? 0x507EB2u : 0xFFFFFFu) << mode;
    EXPECT_EQ(At(image, 4, 20), frame ? 0xCAD6EBu : 0xFFFFFFu) << mode;
    EXPECT_EQ(At(image, 5, 5), fill ? 0xC7D3EAu : 0xFFFFFFu) << mode;
    EXPECT_EQ(At(image, 34, 34), fill ? 0xC7D3EAu : 0xFFFFFFu) << mode;
  }
}

TEST(DrawingTest, TileTransparentAndStretch) {
  QPixmap source(10, 4);
  source.fill(QColor(255, 0, 255));
  {
    QPainter dc(&source);
    // The left five columns become 0x0A141E, the right five stay magenta.
    dc.fillRect(0, 0, 5, 4, QColor(10, 20, 30));
  }
  QImage image = Canvas(40, 8);
  {
    QPainter dc(&image);
    // A 10-wide tile over 25 pixels gives copies at x 0 and 10 and a 5-wide rest at 20. Pixel 12
    // is thus column 2 of the second copy, and pixel 26 lies outside.
    TileBitmap(4, 10, dc, 0, 0, 25, 8, source, 0, 0, true);
  }
  EXPECT_EQ(At(image, 12, 7), 0x0A141Eu);  // second copy, stretched to the full height
  EXPECT_EQ(At(image, 22, 0), 0x0A141Eu);  // the 5-pixel rest at x 20 from the source's left part
  EXPECT_EQ(At(image, 26, 0), 0xFFFFFFu);

  QImage keyed = Canvas(10, 4, QColor(1, 2, 3));
  {
    QPainter dc(&keyed);
    DrawTransparentBitmap(0, dc, 0, 0, 10, 4, source, 0, MakeColorRef(255, 0, 255));
  }
  EXPECT_EQ(At(keyed, 2, 2), 0x0A141Eu);
  EXPECT_EQ(At(keyed, 8, 2), 0x010203u);  // the key colour left the destination as it was

  QImage stretched = Canvas(20, 8);
  {
    QPainter dc(&stretched);
    // Takes only the source's left 5 by 4 pixels, so even the far corner has the left colour.
    StretchBitmap(dc, 0, 0, 20, 8, source, 0, 0, 5, 4);
  }
  EXPECT_EQ(At(stretched, 19, 7), 0x0A141Eu);
}

TEST(DrawingTest, GradientRunsFromNearToFar) {
  QImage image = Canvas(102, 4);
  {
    QPainter dc(&image);
    // The first colour belongs to the far end, the last one to the near end. Halfway, 200, 100, 0
    // has come to 100, 50, 0.
    FillGradient(MakeColorRef(200, 100, 0), QRect(0, 0, 102, 4), dc, MakeColorRef(0, 0, 0), true);
  }
  EXPECT_EQ(At(image, 0, 0), 0x000000u);
  EXPECT_EQ(At(image, 50, 2), qRgb(100, 50, 0) & 0xFFFFFF);
  EXPECT_EQ(At(image, 101, 0), qRgb(200, 100, 0) & 0xFFFFFF);
}

TEST(DrawingTest, DisabledPictureIsEngraved) {
  QPixmap source(6, 6);
  source.fill(QColor(255, 0, 255));
  {
    QPainter dc(&source);
    dc.fillRect(1, 1, 3, 3, Qt::black);
  }
  QImage image = Canvas(10, 10);
  {
    QPainter dc(&image);
    // The shape covers 1 to 3 and its light copy 2 to 4, so pixel 4 shows the copy alone and pixel
    // 1 the shadow alone.
    DrawDisabledBitmap(6, dc, 0, 0, 6, source, 0, 0, MakeColorRef(100, 100, 100));
  }
  EXPECT_EQ(At(image, 4, 4), qRgb(125, 125, 125) & 0xFFFFFF);  // BrightenColor, one pixel right and down
  EXPECT_NE(At(image, 1, 1), 0xFFFFFFu);                       // the shadow colour in place
  EXPECT_EQ(At(image, 5, 0), 0xFFFFFFu);                       // the key colour is no shape
}

TEST(DrawingTest, MemoryPainterCopiesOnceAtTheEnd) {
  QImage image = Canvas(30, 30);
  {
    QPainter target(&image);
    {
      // The copy to the target happens when mem is destroyed, so its block has to end while the
      // target painter is still active.
      CMemoryDC mem(target, QRect(10, 10, 10, 10));
      ASSERT_TRUE(mem.memoryMode());
      mem.dc().fillRect(QRect(0, 0, 30, 30), Qt::red);  // target coordinates, clipped to the box
      EXPECT_EQ(At(image, 15, 15), 0xFFFFFFu);            // nothing reached the target yet
    }
  }
  EXPECT_EQ(At(image, 15, 15), 0xFF0000u);
  EXPECT_EQ(At(image, 5, 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace ob
