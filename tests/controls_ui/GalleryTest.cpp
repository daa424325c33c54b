// Renders every shared control in its main states to PNG files under <build>/test-output/controls
// (for a reviewer to look at) and checks that each picture shows what the state asks for.

#include "controls/ui/CBalloonTip.h"
#include "controls/ui/CDlgAdvancedColor.h"
#include "controls/ui/CDlgColorPopup.h"
#include "controls/ui/CDontShowAgainDlg.h"
#include "controls/ui/CheckTrees.h"
#include "controls/ui/ColorPickers.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/CPopupSlider.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/CXPSmartPanel.h"
#include "controls/ui/DrawingFunctions.h"
#include "controls/ui/GroupListControls.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PHookDlg.h"
#include "controls/ui/StaticControls.h"

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "tests/controls_ui/UiTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace ob {
namespace {

// Writes the picture of the widget and gives it back for checking.
QImage Save(QWidget& w, const std::string& name) {
  const auto path = test::ControlsOutputDir() / (name + ".png");
  // grab() has the widget paint itself and its children into a pixmap instead of reading the
  // screen, so other windows cannot get into the picture.
  const QPixmap shot = w.grab();
  EXPECT_FALSE(shot.isNull()) << name;
  EXPECT_TRUE(shot.save(QString::fromStdString(path.string()))) << path;
  // RGB32 pixels read back as opaque, like values made with qRgb. A failed save is reported, but
  // the picture is still returned, so the colour checks go on.
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb a, QRgb b, int tolerance = 3) {
  // The channels are compared one by one and the limit is included: with a tolerance of 3, 252
  // matches 255 and 251 does not. Alpha is not compared.
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
// How many pixels of the part of the picture have that colour.
int Count(const QImage& image, const QRect& part, QRgb color, int tolerance = 3) {
  int n = 0;
  // Clipping keeps pixel() within the image; a part that lies wholly outside counts as 0. The
  // loops use <= because right() and bottom() name the last pixel inside the rectangle.
  const QRect r = part.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += Near(image.pixel(x, y), color, tolerance) ? 1 : 0;
  return n;
}
// Pixels of a key colour left in a picture.
int Magenta(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Looks for a tint, not one exact value: red and blue must both exceed green by more than
      // 60. So (255, 0, 255) and strong blends of it count, while (200, 150, 200) does not.
      n += qRed(p) > qGreen(p) + 60 && qBlue(p) > qGreen(p) + 60 ? 1 : 0;
    }
  return n;
}
// The rectangle of a child in its window's coordinates.
QRect In(const QWidget& child, const QWidget& window) { return QRect(child.mapTo(&window, QPoint(0, 0)), child.size()); }

void Enter(QWidget* w) {
  // The position lies just inside the widget, and the event goes straight to it, so the hover
  // state can be set without moving the pointer.
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(w, &e);
}

// A sheet of labelled samples laid out in a row.
struct Sheet {
  // The window owns the samples and their labels, so pointers returned by Add are valid as long as
  // the sheet.
  QWidget window;
  int x = 10;
  explicit Sheet(int width = 700, int height = 90) {
    window.resize(width, height);
    // A fixed light grey ground keeps the pixel counts independent of the system's palette.
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    window.setPalette(p);
  }
  template <typename W>
  W* Add(W* w, const QString& caption, QSize size) {
    // Setting the parent hands the widget over, so callers pass a fresh new and never delete it.
    // Samples are added before the window is shown, because a child given to a visible window
    // stays hidden until it is shown itself.
    w->setParent(&window);
    w->setGeometry(x, 10, size.width(), size.height());
    auto* label = new QLabel(caption, &window);
    label->setGeometry(x, 14 + size.height(), std::max(size.width(), 80), 16);
    // A column is at least 80 wide to leave room for the caption. Samples 40 wide therefore start
    // at x 10, 102 and 194, and a wider sample moves the next one further.
    x += std::max(size.width(), 80) + 12;
    return w;
  }
};

// Four frames of a circle, each in its own colour, on a see-through ground.
const QRgb kFrameColours[4] = {qRgb(60, 90, 160), qRgb(30, 140, 230), qRgb(10, 60, 120), qRgb(150, 150, 150)};
QPixmap Strip() {
  QPixmap p(4 * 16, 16);
  // The ground is transparent instead of a key colour, so a button has to respect alpha when it
  // draws a frame.
  p.fill(Qt::transparent);
  QPainter dc(&p);
  dc.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 4; ++i) {
    dc.setBrush(QColor(kFrameColours[i]));
    dc.setPen(Qt::black);
    // The circle takes pixels 2 to 12 of its 16-pixel cell, so no frame reaches into the next one.
    // Smoothing blends its edges, which is why the tests ask for a minimum number of pixels and
    // not an exact one.
    dc.drawEllipse(QRect(i * 16 + 2, 2, 11, 11));
  }
  return p;
}

TEST(GalleryTest, TaskPane) {
  for (bool skin : {true, false}) {
    CXPSmartPanel panel;
    // The panel and the groups are given plain pointers; these vectors keep the objects alive for
    // the whole round of the loop.
    std::vector<std::unique_ptr<CXPSmartPanelGroup>> groups;
    std::vector<std::unique_ptr<CXPSmartPanelItem>> items;
    const char* names[3] = {"Menu Item\nItem settings", "Popup Menu\nPopup settings", "Separator\nSeparator settings"};
    const char* itemNames[] = {"General", "Font", "Image", "Icon", "Background", "Border", "Condition", "Style"};
    for (int g = 0; g < 3; ++g) {
      groups.push_back(std::make_unique<CXPSmartPanelGroup>(names[g]));
      // The first two groups get eight items and the third gets three.
      for (int i = 0; i < (g == 2 ? 3 : 8); ++i) {
        items.push_back(std::make_unique<CXPSmartPanelItem>(itemNames[i]));
        groups.back()->AddItem(items.back().get());
      }
      panel.AddGroup(groups.back().get());
    }
    if (skin) panel.LoadDefaultSkin();
    groups[1]->setExpanded(false);
    panel.resize(230, 330);
    test::ShowTop(panel);
    panel.UpdateScrollBar();
    // items is filled group by group, so items[1] is the second item of group 0, the cell read
    // below as CellRect(0, 1).
    panel.SetFocusItem(groups[0].get(), items[1].get(), true);
    // The picture is thrown away; the call makes the panel paint once before the mouse moves over
    // the fifth cell.
    panel.grab();
    QTest::mouseMove(panel.viewport(), panel.CellRect(0, 4).center());
    const QImage shot = Save(panel, skin ? "task_pane_skin" : "task_pane_plain");
    // Names the variant in the failure messages of the checks that follow.
    SCOPED_TRACE(skin ? "skin" : "plain");
    // The focus item is filled red; its neighbours are not.
    const QRect focus = panel.CellRect(0, 1).adjusted(2, 2, -2, -2);
    // The rectangle is drawn in by 2 pixels to leave the border out. Half the area is enough, as
    // the item's text covers some of the red.
    EXPECT_GT(Count(shot, focus, qRgb(226, 8, 8)), focus.width() * focus.height() / 2);
    EXPECT_EQ(Count(shot, panel.CellRect(0, 0).adjusted(2, 2, -2, -2), qRgb(226, 8, 8)), 0);
    EXPECT_GT(Count(shot, panel.CellRect(0, 0).adjusted(2, 2, -2, -2), qRgb(239, 240, 243)), 0);
    // The collapsed group shows its caption and band only: the next caption follows right after.
    EXPECT_EQ(panel.CaptionRect(2).top(), panel.CaptionRect(1).bottom() + 1 + 16 + 13);
    // Chevrons and skins leave no key colour behind.
    EXPECT_EQ(Magenta(shot), 0);
    if (!skin) {
      EXPECT_GT(Count(shot, panel.CaptionRect(0).adjusted(4, 6, -30, -2), qRgb(228, 229, 233)), 20);
    }
  }
}

TEST(GalleryTest, ColourControls) {
  Sheet sheet(760, 80);
  auto* none = sheet.Add(new CColorDropButton, "none", {40, 22});
  // -1 stands for no colour and is drawn as a checkerboard of white and grey.
  none->SetColor(-1);
  auto* red = sheet.Add(new CColorDropButton, "red", {40, 22});
  red->SetColor(MakeColorRef(220, 30, 30));
  auto* half = sheet.Add(new CColorDropButton, "alpha 128", {40, 22});
  half->SetColor(MakeColorRef(30, 60, 220), 128);
  auto* hot = sheet.Add(new CColorDropButton, "hot", {40, 22});
  hot->SetColor(MakeColorRef(30, 160, 60));
  auto* disabled = sheet.Add(new CColorDropButton, "disabled", {40, 22});
  disabled->SetColor(MakeColorRef(200, 200, 0));
  // The mean of (200, 200, 0) and the face colour is about (200, 205, 117), the value looked for
  // further down.
  disabled->setEnabled(false);
  auto* four = sheet.Add(new CFourFocusButton, "four sides", {41, 41});
  // Sides are numbered 0 top, 1 bottom and 2 left. Side 3, the right one, gets no colour on
  // purpose, so that the check finds it white.
  four->SetSideColor(0, MakeColorRef(255, 0, 0));
  four->SetSideColor(1, MakeColorRef(0, 160, 0));
  four->SetSideColor(2, MakeColorRef(0, 0, 255));
  auto* preview = sheet.Add(new CColorPreviewStatic, "preview 50%", {60, 30});
  preview->SetColor(MakeColorRef(200, 0, 200), 128);
  auto* empty = sheet.Add(new CColorPreviewStatic, "preview none", {60, 30});
  empty->SetColor(-1);
  test::ShowTop(sheet.window);
  // Hovering must not tint the swatch; the check below still expects the plain green over the
  // whole area.
  Enter(hot);
  const QImage shot = Save(sheet.window, "colour_buttons");
  // The left half of a swatch, clear of its frame and of the corner triangle.
  auto swatch = [&](QWidget* b) { return In(*b, sheet.window).adjusted(4, 4, -b->width() / 2, -4); };
  // For a 40 by 22 button the swatch is 40 - 4 - 20 = 16 wide and 22 - 8 = 14 high, 224 pixels.
  // The five colour buttons are the same size, so one area serves for them.
  const int area = swatch(red).width() * swatch(red).height();
  const QRgb white = qRgb(255, 255, 255), grey = qRgb(192, 192, 192);
  EXPECT_EQ(Count(shot, swatch(none), white) + Count(shot, swatch(none), grey), area) << "no colour: the checkerboard";
  // The sum above would also hold for a plain white swatch, so some grey has to be there too.
  EXPECT_GT(Count(shot, swatch(none), grey), 0);
  EXPECT_EQ(Count(shot, swatch(red), qRgb(220, 30, 30)), area);
  // 128 of 256 of the colour over white: c + (128 (t - c)) >> 8.
  EXPECT_GT(Count(shot, swatch(half), qRgb(142, 157, 237)), 0) << "alpha 128 over the white cells";
  // No cell may stay white. For red the mix is 255 + ((128 * (30 - 255)) >> 8) = 255 - 113 = 142,
  // since the shift rounds down.
  EXPECT_EQ(Count(shot, swatch(half), white), 0);
  EXPECT_EQ(Count(shot, swatch(hot), qRgb(30, 160, 60)), area);
  // Disabled, the colour is washed half into the face colour (199, 211, 234).
  EXPECT_EQ(Count(shot, swatch(disabled), qRgb(200, 205, 117)), area) << "a disabled button looks enabled";
  // The four triangles: top red, bottom green, left blue, right still white.
  const QRect f = In(*four, sheet.window);
  // The samples are taken 5 pixels in from the middle of a side, where its triangle is wide enough
  // to clear the frame.
  EXPECT_TRUE(Near(shot.pixel(f.center().x(), f.top() + 5), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(shot.pixel(f.center().x(), f.bottom() - 5), qRgb(0, 160, 0)));
  EXPECT_TRUE(Near(shot.pixel(f.left() + 5, f.center().y()), qRgb(0, 0, 255)));
  EXPECT_TRUE(Near(shot.pixel(f.right() - 5, f.center().y()), white));
  // By the same formula 200 over white gives 227 and 0 gives 127.
  EXPECT_GT(Count(shot, In(*preview, sheet.window), qRgb(227, 127, 227)), 0) << "the preview mixes half over white";
  // The preview has no frame: its whole 60 by 30 area, 1800 pixels, must be checkerboard.
  EXPECT_EQ(Count(shot, In(*empty, sheet.window), white) + Count(shot, In(*empty, sheet.window), grey),
            empty->width() * empty->height());

  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  // The popup is a shared instance, so its colour is set anew before it opens and it is hidden
  // again once the picture is taken.
  popup->SetColor(MakeColorRef(0x33, 0x66, 0x99), 200);
  popup->Popup(QPoint(100, 100));
  const QImage popupShot = Save(*popup, "colour_popup");
  popup->HidePopup();
  // 0x33, 0x66 and 0x99 are 51, 102 and 153, and an alpha of 200 comes to 78 percent.
  EXPECT_EQ(popup->readout(), "R:51 G:102 B:153 A:78%");
  // The colour's cell is marked with a white frame; the grid shows the web colours.
  const SwatchCell cell = popup->grid()->hotCell();
  // Stops here when no cell matches the colour, because the row and column used below would mean
  // nothing.
  ASSERT_TRUE(cell.valid());
  const QRect grid = In(*popup->grid(), *popup);
  // The grid has 19 columns and 15 rows. The marked rectangle is one pixel larger than a cell each
  // way, because the frame takes in the line shared with the next cell.
  const int w = grid.width() / 19, h = grid.height() / 15;
  const QRect marked(grid.left() + cell.column * w, grid.top() + cell.row * h, w + 1, h + 1);
  EXPECT_TRUE(Near(popupShot.pixel(marked.topLeft()), white));
  EXPECT_TRUE(Near(popupShot.pixel(marked.center()), qRgb(0x33, 0x66, 0x99)));
  // Rows count from 0, so 6 is the seventh; the added halves move the sample to the middle of the
  // cell.
  EXPECT_TRUE(Near(popupShot.pixel(grid.left() + w / 2, grid.top() + 6 * h + h / 2), qRgb(255, 0, 0)))
      << "pure red opens the seventh row";

  CDlgAdvancedColor advanced;
  advanced.SetStart(MakeColorRef(0x33, 0x99, 0xcc), 75, true);
  test::ShowTop(advanced);
  const QImage advancedShot = Save(advanced, "colour_advanced");
  // The field: the full hue at its top left, white at its top right, black along its foot; the strip
  // starts red.
  const QRect field = In(*advanced.field(), advanced);
  // The samples lie a pixel or two inside the edges, where the gradients have already moved on a
  // little, hence the wider tolerances of 12 here and 30 at the strip.
  EXPECT_TRUE(Near(advancedShot.pixel(field.left() + 1, field.bottom() - 1), qRgb(0, 0, 0), 12));
  EXPECT_GT(qGray(advancedShot.pixel(field.right() - 1, field.top() + 1)), 235);
  // For 0x33, 0x99, 0xcc the largest channel is blue and the spread 204 - 51 = 153, so the hue is
  // 60 * (4 + (51 - 153) / 153) = 200. At full strength that is about (0, 170, 255): hardly any
  // red and full blue.
  const QRgb hue = advancedShot.pixel(field.left() + 1, field.top() + 1);
  EXPECT_LT(qRed(hue), 20) << "hue 200: no red";
  EXPECT_GT(qBlue(hue), 235);
  const QRect strip = In(*advanced.strip(), advanced);
  EXPECT_TRUE(Near(advancedShot.pixel(strip.left() + 1, strip.top() + 2), qRgb(255, 0, 0), 30));
  // The box writes the hex digits in lower case.
  EXPECT_EQ(advanced.htmlBox()->text(), "#3399cc");
}

TEST(GalleryTest, HoverAndImageButtons) {
  Sheet sheet(760, 80);
  const QPixmap strip = Strip();
  auto make = [&](const QString& caption, unsigned flags, QSize size) {
    auto* b = sheet.Add(new CImageButton, caption, size);
    b->SetBitmap(4, strip);
    // The extra flags are added to the button's own, so a flags value of 0 leaves the standard
    // look.
    b->setStyleFlags(b->styleFlags() | flags);
    return b;
  };
  auto* normal = make("normal", 0, {24, 24});
  auto* hot = make("hot", 0, {24, 24});
  Enter(hot);
  auto* pressed = make("pressed", 0, {24, 24});
  auto* checked = make("checked", CHoverButton::Toggle, {24, 24});
  checked->SetCheck(true);
  auto* disabled = make("disabled", 0, {24, 24});
  disabled->setEnabled(false);
  make("edge+thick", CHoverButton::Edge | CHoverButton::ThickFrame, {28, 28});
  auto* text = make("text+arrow", CHoverButton::ShowText | CHoverButton::DropArrow | CHoverButton::TextLeft, {110, 24});
  text->setText("Insert");
  Enter(text);
  make("corner", CHoverButton::CornerMark, {24, 24});
  test::ShowTop(sheet.window);
  // The button is held down while the picture is taken and let go afterwards. The press has to
  // come after the window is shown and before Save.
  QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
  const QImage shot = Save(sheet.window, "hover_buttons");
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
  // Each state shows its own frame of the strip, and only that one.
  const struct {
    // Pairs a button with the frame it must show. Pressed and checked share frame 2, as a checked
    // toggle button rests in the pressed look.
    CImageButton* button;
    int frame;
  } shown[] = {{normal, 0}, {hot, 1}, {pressed, 2}, {checked, 2}};
  for (const auto& s : shown) {
    // Looks at frames 0 to 2; the disabled button has its own check below.
    for (int f = 0; f < 3; ++f) {
      const int n = Count(shot, In(*s.button, sheet.window), kFrameColours[f], 2);
      if (f == s.frame) {
        // A circle 11 pixels across covers roughly 95 pixels with its outline, so 20 leaves ample
        // room for blended edges.
        EXPECT_GT(n, 20) << "frame " << f;
      } else {
        EXPECT_EQ(n, 0) << "frame " << f << " in the button of frame " << s.frame;
      }
    }
  }
  // Disabled: no frame's colours, an embossed shape instead.
  for (QRgb c : kFrameColours) EXPECT_EQ(Count(shot, In(*disabled, sheet.window), c, 2), 0);
  // The embossed shape is drawn in the palette's Dark colour, so the expected value is read from
  // the palette and not fixed here.
  EXPECT_GT(Count(shot, In(*disabled, sheet.window), QApplication::palette().color(QPalette::Dark).rgb(), 2), 10);
  EXPECT_EQ(Magenta(shot), 0) << "the strips' see-through ground stays so";
}

TEST(GalleryTest, EditsAndSliders) {
  Sheet sheet(520, 80);
  auto* edit = sheet.Add(new CNumberEdit, "number", {50, 22});
  edit->SetRange(0, 100, 40);
  edit->SetText("40");
  auto* button = sheet.Add(new CPopupSliderButton, "slider ▼", {13, 14});
  button->SetBuddy(edit);
  button->SetRange(0, 100);
  // The second argument turns the arrow to the right. The null parent does not matter, since Add
  // sets one.
  sheet.Add(new CPopupSliderButton(nullptr, true), "slider ▶", {13, 14});
  sheet.Add(new CPopupSliderButton, "disabled", {13, 14})->setEnabled(false);
  auto* hex = sheet.Add(new CHexColorEdit, "hex", {70, 22});
  hex->SetText("#336699");
  auto* font = sheet.Add(new CFontFaceComboBox, "font face", {150, 24});
  font->FillFonts();
  // The list is filled first. The text is the whole entry, comma included, as one entry can name
  // several faces.
  font->SetText("Arial, Verdana");
  test::ShowTop(sheet.window);
  const QImage shot = Save(sheet.window, "edits");
  EXPECT_EQ(hex->text(), "#336699");
  // The arrows: black pixels pointing down and right; the disabled one greyed.
  EXPECT_GT(Count(shot, In(*button, sheet.window), qRgb(0, 0, 0)), 5);
  // Opens the slider without a mouse press. The point is in screen coordinates, so the position
  // inside the button is mapped first.
  button->slider().PopupAt(button->mapToGlobal(QPoint(6, 6)), button);
  Save(*button->slider().host(), "popup_slider");
  // The slider opens with the box's value, its thumb under the press.
  EXPECT_EQ(button->slider().GetValue(), 40);
  EXPECT_TRUE(button->slider().host()->geometry().contains(button->mapToGlobal(QPoint(6, 6))));
  // Ends the tracking that PopupAt began, which also hides the slider's window.
  button->slider().TrackRelease(QPoint());
  EXPECT_FALSE(button->slider().host()->isVisible());
}

TEST(GalleryTest, BalloonAndMessageBox) {
  CBalloonTip* tip = GetBalloonTip();
  // The last argument is a help topic and gives the balloon its link line; the Show calls further
  // down leave it out.
  tip->Show("Type the text the item shows. HTML items take markup; image items take the path of a picture.", 400,
            400, "Item text", "interface/menuitem/general.htm");
  const QImage above = Save(*tip, "balloon_link_above");
  // Above the point, the tail's tip on it; the link is drawn in blue.
  EXPECT_LT(tip->geometry().bottom(), 400);
  // The strokes of small letters blend with the ground, so a wide tolerance of 60 and a low count
  // are used.
  EXPECT_GT(Count(above, tip->LinkRect(), qRgb(0, 0, 255), 60), 5);
  // With the point at y 20 there is no room for the bubble above it, so it has to turn over.
  tip->Show("Short tip", 200, 20, "Below the point");
  const QImage below = Save(*tip, "balloon_below");
  EXPECT_GE(tip->geometry().top(), 20) << "near the top the bubble hangs below the point";
  EXPECT_FALSE(tip->geometryInfo().tailBelow);
  EXPECT_EQ(tip->geometryInfo().body.width(), 136) << "a short text gives the narrow bubble";
  // The tail's tip lies on the point.
  const IntPoint tipAt = tip->geometryInfo().tip;
  // The tip's position is relative to the balloon, so the window's corner is added to get the
  // screen point.
  EXPECT_EQ(tip->geometry().topLeft() + QPoint(tipAt.x, tipAt.y), QPoint(200, 20));
  EXPECT_GT(Count(below, QRect(0, 20, below.width(), 10), QApplication::palette().color(QPalette::ToolTipBase).rgb()), 50);
  tip->Show("No title given", 300, 300);
  EXPECT_EQ(tip->title(), LoadString(57344)) << "the program's title";
  // Without this the check above would also pass if both strings were empty.
  EXPECT_FALSE(tip->title().empty());
  // The balloon is shared, so it is put away before the message box is shown and pictured.
  tip->hide();

  CDontShowAgainDlg box("Preview", "Active content in local previews may be blocked until you allow it.",
                        "Do not show this message again.", MB_YESNOCANCEL | MB_ICONINFORMATION, true);
  // The box is shown without its modal loop, so the picture can be taken directly and no timer is
  // needed.
  test::ShowTop(box);
  Save(box, "dont_show_again");
  EXPECT_EQ(box.buttonIds(), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  for (int id : box.buttonIds()) EXPECT_TRUE(box.button(id)->isVisible());
  EXPECT_TRUE(box.checkBox()->isChecked());
  // At least 23 free rows lie between text and check box, as bottom() is the last row of the text.
  EXPECT_GE(box.checkBox()->geometry().top(), box.textLabel()->geometry().bottom() + 24);
}

TEST(GalleryTest, StaticsTreesAndLists) {
  Sheet sheet(900, 130);
  auto* tip = sheet.Add(new CStaticTip, "tip", {160, 40});
  tip->setText("Pick a colour from the palette or the screen.");
  // The second argument allows several lines, which the line breaks in the text below need.
  auto* multi = sheet.Add(new CStaticTip(nullptr, true), "multi-line tip", {160, 60});
  multi->setText("First line\nSecond line\nThird line");
  auto* label = sheet.Add(new CLabelStatic("Bold label"), "label", {100, 22});
  label->SetBold(true);
  label->SetTextColor(MakeColorRef(0, 100, 0));
  auto* link = sheet.Add(new CLinkLabelStatic("Tell me more"), "link", {100, 22});
  Enter(link);
  sheet.Add(new CHyperlinkStatic("hyperlink"), "hyperlink", {80, 22});
  auto* click = sheet.Add(new CClickStatic, "click static", {26, 24});
  // Cuts the first 16 by 16 frame out of the strip.
  click->setBitmap(Strip().copy(0, 0, 16, 16));
  auto* image = sheet.Add(new CImagePreviewStatic, "image preview", {80, 80});
  // At 160 by 60 the picture is twice as wide as the preview, so it has to be scaled down.
  QImage picture(160, 60, QImage::Format_RGB32);
  picture.fill(QColor(80, 140, 200));
  image->SetImage(picture);
  test::ShowTop(sheet.window);
  const QImage shot = Save(sheet.window, "statics");
  EXPECT_GT(Count(shot, In(*tip, sheet.window), QApplication::palette().color(QPalette::ToolTipBase).rgb()), 100);
  // Only the core of the bold strokes reaches the full colour, hence the tolerance of 40.
  EXPECT_GT(Count(shot, In(*label, sheet.window), qRgb(0, 100, 0), 40), 5) << "the label's own colour";
  EXPECT_GT(Count(shot, In(*image, sheet.window), qRgb(80, 140, 200)), 100) << "the picture, fitted";
  EXPECT_EQ(Magenta(shot), 0);

  CStartInfoStatic info;
  info.AddLine("Hold the left button on a colour button and drag outside the palette to pick a colour from the screen.");
  info.resize(320, 110);
  test::ShowTop(info);
  Save(info, "start_info");

  CTriStateTreeCtrl tree;
  auto* root = new QTreeWidgetItem(&tree, {"Templates"});
  auto* a = new QTreeWidgetItem(root, {"Blue"});
  new QTreeWidgetItem(root, {"Green"});
  new QTreeWidgetItem(a, {"Blue light"});
  tree.expandAll();
  // Checking "Blue" passes down to its child "Blue light". The root becomes partial because its
  // other child, "Green", stays unchecked.
  tree.SetCheck(a, true);
  tree.resize(220, 140);
  test::ShowTop(tree);
  const QImage treeShot = Save(tree, "check_tree");
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(root), CheckState::Partial);
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(a->child(0)), CheckState::Checked);
  // A ticked box and an empty one look different.
  auto box = [&](QTreeWidgetItem* item) {
    // CheckBoxRect counts from the viewport while the picture shows the whole tree with its frame,
    // so the viewport's offset is added before the copy.
    return treeShot.copy(tree.CheckBoxRect(item).translated(tree.viewport()->mapTo(&tree, QPoint(0, 0))));
  };
  EXPECT_NE(box(a), box(root->child(1)));

  // A small list that supplies only the number of rows and the painting of one row; the base class
  // places the rows and keeps track of the current one.
  class Rows : public CSmartGroupListCtrl {
   public:
    Rows() : CSmartGroupListCtrl("Scrolling types") {}
    int RowCount() const override { return 5; }
    void DrawRow(int row, QPainter& dc, const QRect& r) override {
      dc.fillRect(r, row == currentRow() ? QColor(255, 225, 160) : QColor(232, 238, 250));
      dc.setPen(QColor(120, 140, 180));
      // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, so both
      // are cut by 1 to keep the outline inside the row.
      dc.drawRect(r.adjusted(0, 0, -1, -1));
      dc.setPen(Qt::black);
      dc.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QString("Row %1").arg(row));
    }
  } rows;
  rows.setCurrentRow(1);
  rows.resize(200, 160);
  test::ShowTop(rows);
  rows.inner()->UpdateScrollBar();
  const QImage rowsShot = Save(rows, "group_list");
  // Row rectangles are relative to the inner viewport, so this offset turns them into positions in
  // the picture.
  const QPoint inner = rows.inner()->viewport()->mapTo(&rows, QPoint(0, 0));
  EXPECT_TRUE(Near(rowsShot.pixel(rows.GetRowRect(1).center() + inner + QPoint(-40, 0)), qRgb(255, 225, 160)))
      << "the current row";
  EXPECT_TRUE(Near(rowsShot.pixel(rows.GetRowRect(0).center() + inner + QPoint(-40, 0)), qRgb(232, 238, 250)));
  // The distance from top to top is the row height plus the gap: 40 + 3 = 43.
  EXPECT_EQ(rows.GetRowRect(1).top() - rows.GetRowRect(0).top(), 43) << "rows of 40 with 3 between";
}

TEST(GalleryTest, DialogLook) {
  QWidget dialog;
  dialog.resize(360, 220);
  auto* group = new QGroupBox("Mouse out", &dialog);
  group->setGeometry(10, 10, 160, 90);
  auto* check = new QCheckBox("Transparent", group);
  check->setGeometry(10, 25, 120, 20);
  auto* radio = new QRadioButton("Tile", group);
  radio->setGeometry(10, 50, 120, 20);
  auto* disabled = new QGroupBox("Disabled", &dialog);
  disabled->setGeometry(180, 10, 160, 90);
  disabled->setEnabled(false);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setGeometry(180, 180, 75, 26);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", &dialog);
  cancel->setGeometry(265, 180, 75, 26);
  auto* slider = new QSlider(Qt::Horizontal, &dialog);
  slider->setGeometry(10, 120, 160, 24);
  slider->setValue(40);
  auto* tabs = new QTabWidget(&dialog);
  tabs->setGeometry(180, 110, 160, 60);
  tabs->addTab(new QWidget, "Out");
  tabs->addTab(new QWidget, "Over");
  // Applied once the controls exist and before the window is shown, so the look reaches them and
  // the picture has it.
  PHookDlg::Instance()->Apply(&dialog);
  test::ShowTop(dialog);
  // The first sample, (100, 200), is bare dialog: the slider ends above it at y 144 and the
  // buttons begin to its right at x 180.
  const QImage shot = Save(dialog, "dialog_look");
  // The panel colour behind the controls, a white face on the skinned push buttons.
  EXPECT_TRUE(Near(shot.pixel(100, 200), PHookDlg::kBackground));
  // Five pixels in from the left edge is inside the button's face and still clear of the centred
  // caption.
  EXPECT_TRUE(Near(shot.pixel(In(*cancel, dialog).left() + 5, In(*cancel, dialog).center().y()), qRgb(255, 255, 255)));
  // The disabled group box shows its caption embossed, white with a grey copy.
  const QRect caption = In(*disabled, dialog).adjusted(10, 0, -10, 0);
  // Searches only the top 16 rows of the group box, where the caption stands, 10 pixels in from
  // both sides.
  EXPECT_GT(Count(shot, QRect(caption.topLeft(), QSize(caption.width(), 16)), qRgb(255, 255, 255)), 5);
  EXPECT_GT(Count(shot, QRect(caption.topLeft(), QSize(caption.width(), 16)), qRgb(128, 128, 128)), 5);
  // The frame of the enabled box in its blue.
  EXPECT_GT(Count(shot, In(*group, dialog), qRgb(160, 182, 214)), 100);
}

// Runs after the gallery's dialog look: it switches push-button skinning off for good.
TEST(DialogLookTest, ButtonsKeepTheLookTheirWindowTook) {
  // The look is one object shared by the whole program, so a switch made here lasts beyond this
  // test.
  PHookDlg* look = PHookDlg::Instance();
  QWidget before;
  auto* b1 = new QPushButton("OK", &before);
  // This window takes the look while button skinning is still on, the second one after it is off.
  look->Apply(&before);
  EXPECT_EQ(before.palette().color(QPalette::Window).rgb(), PHookDlg::kBackground);
  // The look object is itself the style set on the button, so comparing pointers is enough.
  EXPECT_EQ(b1->style(), look);
  look->DisablePushButtonSkin();
  QWidget after;
  auto* b2 = new QPushButton("OK", &after);
  look->Apply(&after);
  // The decision is kept from the moment of Apply: the first button remains skinned although
  // skinning is off by now.
  EXPECT_TRUE(look->SkinsButtonsOf(b1));
  EXPECT_FALSE(look->SkinsButtonsOf(b2));
}

}  // namespace
}  // namespace ob
