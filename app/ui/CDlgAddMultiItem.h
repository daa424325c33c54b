#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ob {

// "Append Sub Item": how many sub items to append (1 to 200) and which way their popup runs.
class CDlgAddMultiItem : public QDialog {
  Q_OBJECT
 public:
  // display: 1 vertical, 0 horizontal. A tab menu's popups run horizontally only.
  CDlgAddMultiItem(QWidget* parent, int display, bool tabMenu);

  int count() const { return count_; }
  int display() const { return display_; }
  QSpinBox* countBox() const { return spin_; }
  QRadioButton* horizontalButton() const { return horizontal_; }
  QRadioButton* verticalButton() const { return vertical_; }

  void accept() override;

 private:
  QSpinBox* spin_;
  QRadioButton* horizontal_;
  QRadioButton* vertical_;
  int count_ = 1;
  int display_;
};

}  // namespace ob
