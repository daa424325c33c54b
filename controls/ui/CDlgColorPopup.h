#pragma once

#include "controls/ColorFunctions.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;

namespace ob {

class CClickStatic;
class CColorPreviewStatic;
class CColorSwatchStatic;

// What the colour popup tells the control that opened it.
class ColorPopupOwner {
 public:
  virtual ~ColorPopupOwner() = default;
  // The popup hid after a colour was picked; read it from CDlgColorPopup::color().
  virtual void OnColorChange() = 0;
  // The user asked for the advanced colour dialog.
  virtual void OnColorAdvanced() = 0;
  // Whether the control keeps an opacity with its colour; the popup shows none for one that does not.
  virtual bool UsesOpacity() const { return true; }
};

// The palette popup under a colour button: the swatch grid (fixed colours and the user's custom
// colours), a preview with red, green, blue and opacity read-outs, an eyedropper that picks a colour
// from the screen while the mouse is dragged outside, and a button that asks for the advanced
// dialog. One instance for the process; it never takes the focus.
class CDlgColorPopup : public QFrame {
  Q_OBJECT
 public:
  static CDlgColorPopup* GetInstance();

  // The control the popup reports to (it must also be a QWidget).
  void SetOwner(ColorPopupOwner* owner, QWidget* ownerWidget);
  ColorPopupOwner* owner() const { return ownerWidget_ ? owner_ : nullptr; }

  void SetColor(ColorRef color, int opacity);
  ColorRef color() const;
  int opacity() const { return opacity_; }
  bool picked() const { return picked_; }

  // Shows the popup at the screen position without activating it.
  void Popup(const QPoint& topLeft);
  // Hides the popup; the owner hears about a picked colour.
  void HidePopup();
  void setVisible(bool visible) override;

  // The eyedropper: while the mouse is held and dragged outside the popup and its owner, the colour
  // of the screen under it is taken. Controls that hold the mouse pass their moves here.
  void TrackPointer(const QPoint& globalPos);
  // Reads a screen pixel; empty where the platform does not allow it (the eyedropper is then off).
  using ScreenReader = std::function<std::optional<ColorRef>(const QPoint&)>;
  void SetScreenReader(ScreenReader reader) { screenReader_ = std::move(reader); }
  bool eyedropperAvailable() const { return static_cast<bool>(screenReader_); }
  static ScreenReader PlatformScreenReader();

  CColorSwatchStatic* grid() const { return grid_; }
  CClickStatic* advancedButton() const { return advanced_; }
  QString readout() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  CDlgColorPopup();
  void OnCellChanged();

  ColorPopupOwner* owner_ = nullptr;
  QPointer<QWidget> ownerWidget_;
  CClickStatic* advanced_;
  CColorPreviewStatic* preview_;
  CColorSwatchStatic* grid_;
  QLabel* red_;
  QLabel* green_;
  QLabel* blue_;
  QLabel* alpha_;
  int opacity_ = 255;
  bool picked_ = false;
  bool dropperShown_ = false;
  QPoint lastPos_{INT_MAX, INT_MAX};
  ScreenReader screenReader_;
};

}  // namespace ob
