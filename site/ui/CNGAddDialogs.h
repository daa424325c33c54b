#pragma once

#include <QDialog>

class QLineEdit;

namespace ob {

// "Add Type": the name of a new file type. OK closes only for a valid name.
class CNGAddNewType : public QDialog {
  Q_OBJECT
 public:
  explicit CNGAddNewType(QWidget* parent = nullptr);
  void accept() override;
  const QString& name() const { return name_; }
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
  QString name_;
};

// "Add Filter": file-name masks for a type. OK closes only for a valid filter.
class CNGAddFileType : public QDialog {
  Q_OBJECT
 public:
  explicit CNGAddFileType(QWidget* parent = nullptr);
  void accept() override;
  const QString& filter() const { return filter_; }
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
  QString filter_;
};

}  // namespace ob
