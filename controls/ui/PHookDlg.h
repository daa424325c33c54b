#pragma once

#include <QImage>
#include <QProxyStyle>

#include <optional>
#include <string>

namespace ob {

// The flat, light look of the settings pages and several dialogs: a panel-coloured background with
// the task pane's frame, flat push buttons, bevelled group boxes, plain tabs and a sunken slider
// channel. A window takes the look with Apply(); a skin may name images for the background and the
// three push-button states (none are named at start-up, so the colour forms are the ones in use).
class PHookDlg : public QProxyStyle {
  Q_OBJECT
 public:
  static PHookDlg* Instance();

  // Names of images in the skin folder ("Resource/skin" beside the library) or paths; empty names
  // load nothing.
  void SetSkin(const std::string& skinName, const std::string& background, const std::string& image2,
               const std::string& buttonNormal, const std::string& buttonPressed, const std::string& buttonHot);
  // An image of the skin folder (a name without a folder) or of a path; empty when it cannot load.
  static std::optional<QImage> LoadSkinImage(const std::string& name);

  // Gives the window and its children the look (and takes the minimize and maximize buttons away
  // from a window not yet on the screen). A window takes it once.
  void Apply(QWidget* window);
  // From now on every dialog of the program takes the look as it is first shown; the system's own
  // dialogs (files, messages, progress, input, colours, fonts) keep theirs.
  void HookDialogs();
  static bool TakesLook(const QWidget* window);
  // Once a settings page exists, dialogs keep their standard push buttons.
  void DisablePushButtonSkin() { skinButtons_ = false; }
  bool skinsPushButtons() const { return skinButtons_; }
  // Whether the window of that widget took the look while push buttons were skinned.
  bool SkinsButtonsOf(const QWidget* widget) const;

  static constexpr QRgb kBackground = 0xFFC7D3EA;  // RGB(199, 211, 234)

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PHookDlg();
  void FillSkinBackground(QPainter& dc, const QRect& rect, const std::optional<QImage>& image, const QColor& color) const;

  std::optional<QImage> background_, image2_, buttonNormal_, buttonPressed_, buttonHot_;
  bool skinButtons_ = true;
  bool hooking_ = false;
};

}  // namespace ob
