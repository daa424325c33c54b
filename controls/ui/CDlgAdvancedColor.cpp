/*
 * Builds the dialog and keeps one colour in step across number boxes, HTML text, hue strip,
 * saturation-value field and preview. The shared state is values_: a handler takes in the edited
 * control, converts to the other colour model, writes the boxes back, adjusts the pickers where
 * needed and ends in ShowAndAnnounce. Two flags keep the program's own writes from coming back as
 * edits: writing_ while boxes are filled and initialised_ while everything is reset. Saturation
 * and value are percentages in values_ but run from 0 to 255 in the field and the conversions.
 */
#include "controls/ui/CDlgAdvancedColor.h"

#include "controls/ColorPalette.h"
#include "controls/ui/ColorPickers.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/StaticControls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace ob {

namespace {
// Rows follow the order of Box. The same limits bound the edit, its slider and the check in
// DataReadable, so a changed range stays consistent in all three.
constexpr int kRanges[CDlgAdvancedColor::BoxCount][2] = {{0, 360}, {0, 100}, {0, 100}, {0, 255}, {0, 255}, {0, 255}, {0, 100}};
constexpr const char* kLabels[CDlgAdvancedColor::BoxCount] = {"&H:", "&S:", "&V:", "&R:", "&G:", "&B:", "&A:"};
}  // namespace

CDlgAdvancedColor::CDlgAdvancedColor(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Advanced"));
  setFixedSize(410, 200);
  field_ = new CColorFieldStatic(this);
  field_->setGeometry(10, 10, 234, 130);
  strip_ = new CHueStripStatic(this, true);
  strip_->setGeometry(10, 145, 234, 20);
  addCustom_ = new QPushButton(tr("Add to &Custom Colors"), this);
  addCustom_->setGeometry(10, 170, 160, 24);
  auto* htmlLabel = new PlainLabel(tr("HT&ML:"), this);
  htmlLabel->setGeometry(255, 10, 45, 20);
  html_ = new CHexColorEdit(this);
  html_->setGeometry(300, 10, 100, 20);
  htmlLabel->setBuddy(html_);
  for (int b = 0; b < BoxCount; ++b) {
    // H, S and V fill the left column with A below them, and R, G and B the right one. R (3) gets
    // column 1, row 0, at x 333 and y 36; A (6) gets column 0, row 3, at x 255 and y 108.
    const int column = b < 3 || b == A ? 0 : 1;
    const int row = b < 3 ? b : (b == A ? 3 : b - 3);
    const int x = 255 + column * 78, y = 36 + row * 24;
    auto* label = new PlainLabel(tr(kLabels[b]), this);
    label->setGeometry(x, y, 18, 20);
    boxes_[b] = new CNumberEdit(this);
    boxes_[b]->setGeometry(x + 18, y, 36, 20);
    boxes_[b]->SetRange(kRanges[b][0], kRanges[b][1], 0);
    label->setBuddy(boxes_[b]);
    sliders_[b] = new CPopupSliderButton(this);
    sliders_[b]->setGeometry(x + 55, y + 3, 13, 14);
    sliders_[b]->SetBuddy(boxes_[b]);
    sliders_[b]->SetRange(kRanges[b][0], kRanges[b][1]);
  }
  auto* percent = new PlainLabel("%", this);
  percent->setGeometry(255 + 18 + 36 + 15, 36 + 3 * 24, 12, 20);
  percent->hide();  // the A box's slider sits there; the unit shows in the label below
  newPreview_ = new CColorPreviewStatic(this);
  newPreview_->setGeometry(255, 134, 70, 30);
  startPreview_ = new CColorPreviewStatic(this);
  startPreview_->setGeometry(330, 134, 70, 30);
  startPreview_->setToolTip(tr("Click to go back to the starting colour"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setGeometry(255, 170, 70, 24);
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setGeometry(330, 170, 70, 24);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  for (int b : {H}) connect(boxes_[b], &QLineEdit::textChanged, this, &CDlgAdvancedColor::OnHueChanged);
  for (int b : {S, V}) connect(boxes_[b], &QLineEdit::textChanged, this, &CDlgAdvancedColor::OnSatValChanged);
  for (int b : {R, G, B}) connect(boxes_[b], &QLineEdit::textChanged, this, &CDlgAdvancedColor::OnRgbChanged);
  // Opacity belongs to neither colour model, so nothing is converted and no other box is
  // rewritten; only the stored value and the preview change.
  connect(boxes_[A], &QLineEdit::textChanged, this, [this] {
    if (!initialised_ || writing_ || !DataReadable()) return;
    values_[A] = boxes_[A]->GetValue();
    newPreview_->SetColor(newColor(), PercentToOpacity(values_[A]));
  });
  connect(html_, &QLineEdit::textChanged, this, &CDlgAdvancedColor::OnHtmlChanged);
  connect(strip_, &CHueStripStatic::changed, this, &CDlgAdvancedColor::OnStripMoved);
  connect(field_, &CColorFieldStatic::changed, this, &CDlgAdvancedColor::OnFieldMoved);
  // A click on the starting colour runs the full reset, which brings back the starting opacity as
  // well.
  connect(startPreview_, &CColorPreviewStatic::clicked, this, &CDlgAdvancedColor::Initialise);
  connect(addCustom_, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AddCustomColor(newColor());
    QApplication::restoreOverrideCursor();
  });
  // Has to come after all widgets exist, because it writes to the boxes, the pickers and both
  // previews. Until SetStart is called the dialog starts from colour 0 at 100 percent.
  Initialise();
}

void CDlgAdvancedColor::SetStart(ColorRef color, int opacityPercent, bool opacityEnabled) {
  // -1 carries no red, green and blue to edit, so 0 takes its place.
  start_ = color == -1 ? 0 : color;
  startOpacity_ = opacityPercent;
  opacityEnabled_ = opacityEnabled;
  Initialise();
}

int CDlgAdvancedColor::Value(Box b) const { return values_[b]; }

// Checks all boxes, not just the edited one. While a box is empty or out of range, as happens
// halfway through typing, the text handlers return early and values_ keeps the last readable
// colour.
bool CDlgAdvancedColor::DataReadable() const {
  for (int b = 0; b < BoxCount; ++b) {
    const auto v = ParseIntegerText(boxes_[b]->text().toStdString());
    if (!v || *v < kRanges[b][0] || *v > kRanges[b][1]) return false;
  }
  return true;
}

void CDlgAdvancedColor::RgbFromHsv() {
  // The hue box accepts 360, which is the same angle as 0, so the conversion gets the remainder
  // while values_ keeps what was typed. A saturation of 50 percent becomes 127.
  const RgbTriple rgb = HsvToRgb({values_[H] % 360, values_[S] * 255 / 100, values_[V] * 255 / 100});
  values_[R] = rgb.red;
  values_[G] = rgb.green;
  values_[B] = rgb.blue;
}

// Division rounds down, so the way back is not exact: 50 percent becomes 127 in RgbFromHsv, and
// 127 would return as 49. The handlers for hue, saturation and value therefore never call this,
// which leaves typed numbers as they are.
void CDlgAdvancedColor::HsvFromRgb() {
  const HsvTriple hsv = RgbToHsv({values_[R], values_[G], values_[B]});
  values_[H] = hsv.hue;
  values_[S] = hsv.saturation * 100 / 255;
  values_[V] = hsv.value * 100 / 255;
}

// Setting text fires the same textChanged signals as typing, and writing_ makes the handlers
// ignore them. Pass false while the HTML text is the source, so that it is not replaced under the
// user's cursor.
void CDlgAdvancedColor::WriteBoxes(bool html) {
  writing_ = true;
  for (int b = 0; b < BoxCount; ++b) boxes_[b]->SetText(QString::number(values_[b]));
  if (html) html_->SetText(QString::fromStdString(ColorToHtml(newColor())));
  writing_ = false;
}

void CDlgAdvancedColor::ShowAndAnnounce() {
  newPreview_->SetColor(newColor(), PercentToOpacity(values_[A]));
  emit colorChanged();
}

void CDlgAdvancedColor::Initialise() {
  // The strip and field handlers test only this flag, not writing_, so it has to stay false until
  // both pickers are set.
  initialised_ = false;
  values_[R] = RedOf(start_);
  values_[G] = GreenOf(start_);
  values_[B] = BlueOf(start_);
  values_[A] = startOpacity_;
  HsvFromRgb();
  WriteBoxes();
  strip_->SetHue(values_[H]);
  field_->SetHue(values_[H]);
  // The field gets the exact saturation and value rather than the rounded percentages: 254 is
  // stored as 99 percent, which would come back as 252.
  const HsvTriple hsv = RgbToHsv({values_[R], values_[G], values_[B]});
  field_->SetSaturationValue(hsv.saturation, hsv.value);
  ShowAndAnnounce();
  startPreview_->SetColor(start_, PercentToOpacity(startOpacity_));
  boxes_[A]->setEnabled(opacityEnabled_);
  sliders_[A]->setEnabled(opacityEnabled_);
  initialised_ = true;
}

void CDlgAdvancedColor::OnHueChanged() {
  if (!initialised_ || writing_ || !DataReadable()) return;
  for (int b = 0; b < BoxCount; ++b) values_[b] = boxes_[b]->GetValue();
  RgbFromHsv();
  WriteBoxes();
  strip_->SetHue(values_[H]);
  field_->SetHue(values_[H]);
  ShowAndAnnounce();
}

void CDlgAdvancedColor::OnSatValChanged() {
  if (!initialised_ || writing_ || !DataReadable()) return;
  for (int b = 0; b < BoxCount; ++b) values_[b] = boxes_[b]->GetValue();
  RgbFromHsv();
  WriteBoxes();
  // The hue is unchanged here, so the strip and the field's hue are left alone.
  field_->SetSaturationValue(values_[S] * 255 / 100, values_[V] * 255 / 100);
  ShowAndAnnounce();
}

void CDlgAdvancedColor::OnRgbChanged() {
  if (!initialised_ || writing_ || !DataReadable()) return;
  for (int b = 0; b < BoxCount; ++b) values_[b] = boxes_[b]->GetValue();
  HsvFromRgb();
  WriteBoxes();
  strip_->SetHue(values_[H]);
  field_->SetHue(values_[H]);
  const HsvTriple hsv = RgbToHsv({values_[R], values_[G], values_[B]});
  field_->SetSaturationValue(hsv.saturation, hsv.value);
  ShowAndAnnounce();
}

// Empty text is ignored, so clearing the edit to type a new code does not change the colour.
// Opacity is not part of the text and is taken from its box.
void CDlgAdvancedColor::OnHtmlChanged() {
  if (!initialised_ || writing_ || html_->text().isEmpty() || !DataReadable()) return;
  const ColorRef c = HtmlToColor(html_->text().toStdString());
  values_[A] = boxes_[A]->GetValue();
  values_[R] = RedOf(c);
  values_[G] = GreenOf(c);
  values_[B] = BlueOf(c);
  HsvFromRgb();
  WriteBoxes(false);
  strip_->SetHue(values_[H]);
  field_->SetHue(values_[H]);
  const HsvTriple hsv = RgbToHsv({values_[R], values_[G], values_[B]});
  field_->SetSaturationValue(hsv.saturation, hsv.value);
  ShowAndAnnounce();
}

void CDlgAdvancedColor::OnStripMoved() {
  if (!initialised_) return;
  // The field receives the new hue first because OnFieldMoved reads all three components from the
  // field.
  field_->SetHue(strip_->hue());
  OnFieldMoved();
}

void CDlgAdvancedColor::OnFieldMoved() {
  if (!initialised_) return;
  values_[H] = field_->hue();
  // Adding 127 rounds to the nearest percent: 254 gives 100 instead of 99, and 127 gives 50, the
  // percentage that RgbFromHsv turns into 127.
  values_[S] = (field_->saturation() * 100 + 127) / 255;
  values_[V] = (field_->value() * 100 + 127) / 255;
  values_[A] = boxes_[A]->GetValue();
  RgbFromHsv();
  WriteBoxes();
  ShowAndAnnounce();
  // Paints at once instead of waiting for the event loop, so the dialog keeps up with a drag.
  repaint();
}

}  // namespace ob
