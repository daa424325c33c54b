// Renders every shared control in its main states to PNG files under <build>/test-output/controls,
// so that a reviewer can look at them.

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

std::filesystem::path Save(QWidget& w, const std::string& name) {
  const auto path = test::ControlsOutputDir() / (name + ".png");
  const QPixmap shot = w.grab();
  EXPECT_FALSE(shot.isNull()) << name;
  EXPECT_TRUE(shot.save(QString::fromStdString(path.string()))) << path;
  return path;
}

void Enter(QWidget* w) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(w, &e);
}

// A sheet of labelled samples laid out in a row.
struct Sheet {
  QWidget window;
  int x = 10;
  explicit Sheet(int width = 700, int height = 90) {
    window.resize(width, height);
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    window.setPalette(p);
  }
  template <typename W>
  W* Add(W* w, const QString& caption, QSize size) {
    w->setParent(&window);
    w->setGeometry(x, 10, size.width(), size.height());
    auto* label = new QLabel(caption, &window);
    label->setGeometry(x, 14 + size.height(), std::max(size.width(), 80), 16);
    x += std::max(size.width(), 80) + 12;
    return w;
  }
};

QPixmap Strip() {
  QPixmap p(4 * 16, 16);
  p.fill(QColor(255, 0, 255));
  QPainter dc(&p);
  dc.setRenderHint(QPainter::Antialiasing);
  const QColor colors[4] = {QColor(60, 90, 160), QColor(30, 140, 230), QColor(10, 60, 120), QColor(150, 150, 150)};
  for (int i = 0; i < 4; ++i) {
    dc.setBrush(colors[i]);
    dc.setPen(Qt::black);
    dc.drawEllipse(QRect(i * 16 + 2, 2, 11, 11));
  }
  return p;
}

TEST(GalleryTest, TaskPane) {
  for (bool skin : {true, false}) {
    CXPSmartPanel panel;
    std::vector<std::unique_ptr<CXPSmartPanelGroup>> groups;
    std::vector<std::unique_ptr<CXPSmartPanelItem>> items;
    const char* names[3] = {"Menu Item\nItem settings", "Popup Menu\nPopup settings", "Separator\nSeparator settings"};
    const char* itemNames[] = {"General", "Font", "Image", "Icon", "Background", "Border", "Condition", "Style"};
    for (int g = 0; g < 3; ++g) {
      groups.push_back(std::make_unique<CXPSmartPanelGroup>(names[g]));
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
    panel.SetFocusItem(groups[0].get(), items[1].get(), true);
    panel.grab();
    QTest::mouseMove(panel.viewport(), panel.CellRect(0, 4).center());
    Save(panel, skin ? "task_pane_skin" : "task_pane_plain");
  }
}

TEST(GalleryTest, ColourControls) {
  Sheet sheet(760, 80);
  auto* none = sheet.Add(new CColorDropButton, "none", {40, 22});
  none->SetColor(-1);
  auto* red = sheet.Add(new CColorDropButton, "red", {40, 22});
  red->SetColor(MakeColorRef(220, 30, 30));
  auto* half = sheet.Add(new CColorDropButton, "alpha 128", {40, 22});
  half->SetColor(MakeColorRef(30, 60, 220), 128);
  auto* hot = sheet.Add(new CColorDropButton, "hot", {40, 22});
  hot->SetColor(MakeColorRef(30, 160, 60));
  auto* disabled = sheet.Add(new CColorDropButton, "disabled", {40, 22});
  disabled->SetColor(MakeColorRef(200, 200, 0));
  disabled->setEnabled(false);
  auto* four = sheet.Add(new CFourFocusButton, "four sides", {41, 41});
  four->SetSideColor(0, MakeColorRef(255, 0, 0));
  four->SetSideColor(1, MakeColorRef(0, 160, 0));
  four->SetSideColor(2, MakeColorRef(0, 0, 255));
  auto* preview = sheet.Add(new CColorPreviewStatic, "preview 50%", {60, 30});
  preview->SetColor(MakeColorRef(200, 0, 200), 128);
  auto* empty = sheet.Add(new CColorPreviewStatic, "preview none", {60, 30});
  empty->SetColor(-1);
  test::ShowTop(sheet.window);
  Enter(hot);
  Save(sheet.window, "colour_buttons");

  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  popup->SetColor(MakeColorRef(0x33, 0x66, 0x99), 200);
  popup->Popup(QPoint(100, 100));
  Save(*popup, "colour_popup");
  popup->HidePopup();

  CDlgAdvancedColor advanced;
  advanced.SetStart(MakeColorRef(0x33, 0x99, 0xcc), 75, true);
  test::ShowTop(advanced);
  Save(advanced, "colour_advanced");
}

TEST(GalleryTest, HoverAndImageButtons) {
  Sheet sheet(760, 80);
  const QPixmap strip = Strip();
  auto make = [&](const QString& caption, unsigned flags, QSize size) {
    auto* b = sheet.Add(new CImageButton, caption, size);
    b->SetBitmap(4, strip);
    b->setStyleFlags(b->styleFlags() | flags);
    return b;
  };
  make("normal", 0, {24, 24});
  Enter(make("hot", 0, {24, 24}));
  auto* pressed = make("pressed", 0, {24, 24});
  auto* checked = make("checked", CHoverButton::Toggle, {24, 24});
  checked->SetCheck(true);
  make("disabled", 0, {24, 24})->setEnabled(false);
  make("edge+thick", CHoverButton::Edge | CHoverButton::ThickFrame, {28, 28});
  auto* text = make("text+arrow", CHoverButton::ShowText | CHoverButton::DropArrow | CHoverButton::TextLeft, {110, 24});
  text->setText("Insert");
  Enter(text);
  make("corner", CHoverButton::CornerMark, {24, 24});
  test::ShowTop(sheet.window);
  QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
  Save(sheet.window, "hover_buttons");
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(GalleryTest, EditsAndSliders) {
  Sheet sheet(520, 80);
  auto* edit = sheet.Add(new CNumberEdit, "number", {50, 22});
  edit->SetRange(0, 100, 40);
  edit->SetText("40");
  auto* button = sheet.Add(new CPopupSliderButton, "slider ▼", {13, 14});
  button->SetBuddy(edit);
  button->SetRange(0, 100);
  sheet.Add(new CPopupSliderButton(nullptr, true), "slider ▶", {13, 14});
  sheet.Add(new CPopupSliderButton, "disabled", {13, 14})->setEnabled(false);
  auto* hex = sheet.Add(new CHexColorEdit, "hex", {70, 22});
  hex->SetText("#336699");
  auto* font = sheet.Add(new CFontFaceComboBox, "font face", {150, 24});
  font->FillFonts();
  font->SetText("Arial, Verdana");
  test::ShowTop(sheet.window);
  Save(sheet.window, "edits");
  button->slider().PopupAt(button->mapToGlobal(QPoint(6, 6)), button);
  Save(*button->slider().host(), "popup_slider");
  button->slider().TrackRelease(QPoint());
}

TEST(GalleryTest, BalloonAndMessageBox) {
  CBalloonTip* tip = GetBalloonTip();
  tip->Show("Type the text the item shows. HTML items take markup; image items take the path of a picture.", 400,
            400, "Item text", "interface/menuitem/general.htm");
  Save(*tip, "balloon_link_above");
  tip->Show("Short tip", 200, 20, "Below the point");
  Save(*tip, "balloon_below");
  tip->hide();

  CDontShowAgainDlg box("Preview", "Active content in local previews may be blocked until you allow it.",
                        "Do not show this message again.", MB_YESNOCANCEL | MB_ICONINFORMATION, true);
  test::ShowTop(box);
  Save(box, "dont_show_again");
}

TEST(GalleryTest, StaticsTreesAndLists) {
  Sheet sheet(900, 130);
  auto* tip = sheet.Add(new CStaticTip, "tip", {160, 40});
  tip->setText("Pick a colour from the palette or the screen.");
  auto* multi = sheet.Add(new CStaticTip(nullptr, true), "multi-line tip", {160, 60});
  multi->setText("First line\nSecond line\nThird line");
  auto* label = sheet.Add(new CLabelStatic("Bold label"), "label", {100, 22});
  label->SetBold(true);
  label->SetTextColor(MakeColorRef(0, 100, 0));
  auto* link = sheet.Add(new CLinkLabelStatic("Tell me more"), "link", {100, 22});
  Enter(link);
  sheet.Add(new CHyperlinkStatic("hyperlink"), "hyperlink", {80, 22});
  auto* click = sheet.Add(new CClickStatic, "click static", {26, 24});
  click->setBitmap(Strip().copy(0, 0, 16, 16));
  auto* image = sheet.Add(new CImagePreviewStatic, "image preview", {80, 80});
  QImage picture(160, 60, QImage::Format_RGB32);
  picture.fill(QColor(80, 140, 200));
  image->SetImage(picture);
  test::ShowTop(sheet.window);
  Save(sheet.window, "statics");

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
  tree.SetCheck(a, true);
  tree.resize(220, 140);
  test::ShowTop(tree);
  Save(tree, "check_tree");

  class Rows : public CSmartGroupListCtrl {
   public:
    Rows() : CSmartGroupListCtrl("Scrolling types") {}
    int RowCount() const override { return 5; }
    void DrawRow(int row, QPainter& dc, const QRect& r) override {
      dc.fillRect(r, row == currentRow() ? QColor(255, 225, 160) : QColor(232, 238, 250));
      dc.setPen(QColor(120, 140, 180));
      dc.drawRect(r.adjusted(0, 0, -1, -1));
      dc.setPen(Qt::black);
      dc.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QString("Row %1").arg(row));
    }
  } rows;
  rows.setCurrentRow(1);
  rows.resize(200, 160);
  test::ShowTop(rows);
  rows.inner()->UpdateScrollBar();
  Save(rows, "group_list");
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
  PHookDlg::Instance()->Apply(&dialog);
  test::ShowTop(dialog);
  Save(dialog, "dialog_look");
}

// Runs after the gallery's dialog look: it switches push-button skinning off for good.
TEST(DialogLookTest, ButtonsKeepTheLookTheirWindowTook) {
  PHookDlg* look = PHookDlg::Instance();
  QWidget before;
  auto* b1 = new QPushButton("OK", &before);
  look->Apply(&before);
  EXPECT_EQ(before.palette().color(QPalette::Window).rgb(), PHookDlg::kBackground);
  EXPECT_EQ(b1->style(), look);
  look->DisablePushButtonSkin();
  QWidget after;
  auto* b2 = new QPushButton("OK", &after);
  look->Apply(&after);
  EXPECT_TRUE(look->SkinsButtonsOf(b1));
  EXPECT_FALSE(look->SkinsButtonsOf(b2));
}

}  // namespace
}  // namespace ob
