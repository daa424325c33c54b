#pragma once

#include "controls/ColorFunctions.h"

#include <QDialog>

#include <array>

class QPushButton;

namespace ob {

class CColorFieldStatic;
class CColorPreviewStatic;
class CHexColorEdit;
class CHueStripStatic;
class CNumberEdit;
class CPopupSliderButton;

// Edits one colour in hue, saturation and value, in red, green and blue, as "#rrggbb" and with an
// opacity, over a saturation-value field and a hue strip; compares it with the starting colour and
// adds it to the custom colours. Every change of the new colour is announced with colorChanged().
class CDlgAdvancedColor : public QDialog {
  Q_OBJECT
 public:
  enum Box { H, S, V, R, G, B, A, BoxCount };

  explicit CDlgAdvancedColor(QWidget* parent = nullptr);

  // Before showing: the starting colour, its opacity in percent and whether opacity may change.
  void SetStart(ColorRef color, int opacityPercent = 100, bool opacityEnabled = true);

  int red() const { return Value(R); }
  int green() const { return Value(G); }
  int blue() const { return Value(B); }
  int alphaPercent() const { return Value(A); }
  ColorRef newColor() const { return MakeColorRef(red(), green(), blue()); }

  CNumberEdit* box(Box b) const { return boxes_[b]; }
  CHexColorEdit* htmlBox() const { return html_; }
  CColorFieldStatic* field() const { return field_; }
  CHueStripStatic* strip() const { return strip_; }
  CColorPreviewStatic* newPreview() const { return newPreview_; }
  CColorPreviewStatic* startPreview() const { return startPreview_; }
  QPushButton* addCustomButton() const { return addCustom_; }

 signals:
  void colorChanged();

 private:
  int Value(Box b) const;
  // Every box holds a number in its range.
  bool DataReadable() const;
  void Initialise();
  void WriteBoxes(bool html = true);
  void ShowAndAnnounce();
  void OnHueChanged();
  void OnSatValChanged();
  void OnRgbChanged();
  void OnHtmlChanged();
  void OnStripMoved();
  void OnFieldMoved();
  void RgbFromHsv();
  void HsvFromRgb();

  CColorFieldStatic* field_;
  CHueStripStatic* strip_;
  CColorPreviewStatic* newPreview_;
  CColorPreviewStatic* startPreview_;
  std::array<CNumberEdit*, BoxCount> boxes_{};
  std::array<CPopupSliderButton*, BoxCount> sliders_{};
  std::array<int, BoxCount> values_{};
  CHexColorEdit* html_;
  QPushButton* addCustom_;
  ColorRef start_ = 0;
  int startOpacity_ = 100;
  bool opacityEnabled_ = true;
  bool initialised_ = false;
  bool writing_ = false;
};

}  // namespace ob
