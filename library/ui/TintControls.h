#pragma once

#include <QObject>

class QLineEdit;
class QSlider;
class QSpinBox;
class QWidget;

namespace ob {

class CColorDropButton;

// Enter in a value box of the picture libraries takes the value (the box's editingFinished, with
// its warning when the value is out of range) and stops there: it never also presses the window's
// default button, which would close the library under the warning.
void KeepEnterInBox(QLineEdit* box);

// The tint controls of the picture library windows: a colour (drop button and "#RRGGBB" text kept
// together), a percent, and a brightness from -255 to 255 (text box and bar kept together). The
// owner lays the controls out; changed() tells it the picture must be tinted again.
class TintControls : public QObject {
  Q_OBJECT
 public:
  explicit TintControls(QWidget* owner);

  CColorDropButton* colorButton() const { return colorButton_; }
  QLineEdit* colorText() const { return colorText_; }
  QSpinBox* percent() const { return percent_; }
  QLineEdit* brightness() const { return brightness_; }
  QSlider* brightnessBar() const { return brightnessBar_; }

  // The colour to tint with: black while the text names no colour.
  long Color() const;
  int Percent() const;
  int Brightness() const;

  // The colour text, then percent and brightness back to 0 (without changed()).
  void Reset(const char* colorText);
  void ResetAmounts();

 signals:
  void changed();

 private:
  // A brightness outside -255..255, or no number, is corrected with a message.
  void OnBrightnessEdited();

  CColorDropButton* colorButton_;
  QLineEdit* colorText_;
  QSpinBox* percent_;
  QLineEdit* brightness_;
  QSlider* brightnessBar_;
};

}  // namespace ob
