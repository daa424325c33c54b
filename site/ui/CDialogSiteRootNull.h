#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace ob {

// Warns before a settings page switches to a mode that clears some settings; the check box stops
// the warning. Mode 0: the resource-folder settings; mode 1: other settings. Yes ends with 1, No,
// Escape and closing with 2 (nothing written).
class CDialogSiteRootNull : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogSiteRootNull(QWidget* parent = nullptr);
  void SetMode(int mode) { mode_ = mode; }
  int exec() override;
  // The check box when the user pressed Yes; 0 until then.
  int doNotShow() const { return doNotShow_; }
  QCheckBox* checkBox() const { return check_; }
  QLabel* text() const { return text_; }

  // What a settings page calls before its switch clears settings: true to go on. Asks unless the
  // user chose earlier not to be asked again for this mode.
  static bool Confirm(QWidget* parent, int mode);

  // The profile section that remembers the choice for a mode; empty for any other mode.
  static const char* ProfileSection(int mode);

 private:
  void OnYes();

  int mode_ = 0;
  int doNotShow_ = 0;
  QLabel* text_;
  QCheckBox* check_;
};

}  // namespace ob
