/*
 * Keeps paired tint controls in step and reports their edits through one signal. For the colour,
 * the text is what counts: the button only writes the text, and the text's handler updates the
 * button and emits changed(). For the brightness, the box and the bar write to each other, with
 * signals blocked where the handler reports the change itself.
 */
#include "library/ui/TintControls.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/HoverButtons.h"
#include "model/ColorValue.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cstdio>

namespace ob {
namespace {

class EnterStaysInBox : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The cast relies on KeepEnterInBox, which installs this filter on line edits only.
    emit static_cast<QLineEdit*>(watched)->editingFinished();
    // Returning true ends the event here, so neither the box nor its window sees the key.
    return true;
  }
};

}  // namespace

// The filter is a child of the box and is deleted with it.
void KeepEnterInBox(QLineEdit* box) { box->installEventFilter(new EnterStaysInBox(box)); }

TintControls::TintControls(QWidget* owner) : QObject(owner) {
  colorButton_ = new CColorDropButton(owner);
  colorButton_->setObjectName("colorButton");
  colorButton_->setAlphaEnabled(false);
  colorButton_->setFixedSize(40, 22);
  colorText_ = new QLineEdit(owner);
  colorText_->setObjectName("colorText");
  percent_ = new QSpinBox(owner);
  percent_->setObjectName("percent");
  percent_->setRange(0, 100);
  brightness_ = new QLineEdit(owner);
  brightness_->setObjectName("brightness");
  KeepEnterInBox(brightness_);
  brightnessBar_ = new QSlider(Qt::Horizontal, owner);
  brightnessBar_->setObjectName("brightnessBar");
  brightnessBar_->setRange(-255, 255);

  connect(colorText_, &QLineEdit::textChanged, this, [this] {
    const long color = ColorTextToRef(colorText_->text().toStdString());
    // Half-typed text gives a negative value: the button keeps its last colour, yet changed()
    // still goes out and Color() then answers black.
    if (color >= 0) colorButton_->SetColor(color, 255);
    emit changed();
  });
  connect(colorButton_, &CColorDropButton::colorChanged, this, [this] {
    const long c = colorButton_->color();
    char text[8];
    // The text needs all 8 bytes: '#', six digits and the end mark. Setting it runs the handler
    // above, which emits changed().
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    colorText_->setText(text);
  });
  connect(percent_, &QSpinBox::valueChanged, this, [this] { emit changed(); });
  connect(brightnessBar_, &QSlider::valueChanged, this, [this](int v) {
    const QSignalBlocker block(brightness_);
    brightness_->setText(QString::number(v));
    emit changed();
  });
  connect(brightness_, &QLineEdit::editingFinished, this, [this] { OnBrightnessEdited(); });
}

long TintControls::Color() const {
  const long color = ColorTextToRef(colorText_->text().toStdString());
  return color < 0 ? 0 : color;
}

int TintControls::Percent() const { return percent_->value(); }

// May lie outside the range until editing is finished; text that is no number counts as 0.
int TintControls::Brightness() const { return brightness_->text().toInt(); }

void TintControls::Reset(const char* colorText) {
  colorText_->setText(colorText);
  ResetAmounts();
}

void TintControls::ResetAmounts() {
  const QSignalBlocker a(brightness_), b(percent_), c(brightnessBar_);
  brightness_->setText("0");
  percent_->setValue(0);
  brightnessBar_->setValue(0);
}

void TintControls::OnBrightnessEdited() {
  bool number = false;
  const int value = brightness_->text().toInt(&number);
  if (number && value >= -255 && value <= 255) {
    const QSignalBlocker block(brightnessBar_);
    brightnessBar_->setValue(value);
    emit changed();
    return;
  }
  // Typing 300 gives 255, -300 gives -255 and "abc" gives 0. The bar's signals stay live here, so
  // changed() comes from its handler if the bar moves.
  const int fixed = !number ? 0 : (value > 255 ? 255 : -255);
  brightness_->setText(QString::number(fixed));
  brightnessBar_->setValue(fixed);
  // Comes last, so that whatever runs while the message is open reads a corrected value.
  MessageBoxResource(MB_OK | MB_ICONWARNING, 143, -255.0, 255.0);
}

}  // namespace ob
