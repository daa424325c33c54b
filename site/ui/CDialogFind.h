#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ob {

// The modeless Find window of the Publish dialog.
class CDialogFind : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogFind(QWidget* parent = nullptr);
  QLineEdit* findEdit() const { return edit_; }
  QCheckBox* matchCase() const { return matchCase_; }
  QRadioButton* up() const { return up_; }
  QRadioButton* down() const { return down_; }
  QPushButton* findNext() const { return next_; }

 signals:
  // The text to find, searching towards the start when `up`.
  void find(const QString& text, bool up, bool matchCase);

 private:
  void OnFindNext();

  QLineEdit* edit_;
  QCheckBox* matchCase_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* next_;
};

}  // namespace ob
