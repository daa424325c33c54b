#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ob {

// Asks for a template's new name, description and category.
class CDlgTMRename : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgTMRename(QWidget* parent = nullptr);

  // Set before the dialog is shown; read after OK. The category always starts on "My templates".
  QString name;
  QString description;
  int category = 0;

  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* descriptionEdit() const { return description_; }
  QComboBox* categoryBox() const { return category_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* name_;
  QLineEdit* description_;
  QComboBox* category_;
};

}  // namespace ob
