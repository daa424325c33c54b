#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;

namespace ob {

class MenuPagelet;

// "Report": how heavy the published menu is (its code, script files, images and their total) and
// how long the total takes to download over five line speeds.
class CDlgReport : public QDialog {
  Q_OBJECT
 public:
  CDlgReport(MenuPagelet* menu, QWidget* parent = nullptr);

  // The figures again from the menu as it is now.
  void Compute();
  // The shown texts: code, script files, images, total, then the five download times.
  QString fieldText(int index) const;
  QComboBox* browserCombo() const { return browsers_; }
  void accept() override;

 private:
  MenuPagelet* menu_;
  std::array<QLabel*, 9> fields_{};
  QComboBox* browsers_ = nullptr;
};

}  // namespace ob
