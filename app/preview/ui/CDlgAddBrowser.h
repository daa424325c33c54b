#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ob {

class CBrowserList;

// Add Browser / Edit Browser: a name and a program. OK only with both; a name another entry of
// the list already has is refused.
class CDlgAddBrowser : public QDialog {
  Q_OBJECT
 public:
  // `editedName` empty: Add Browser; else Edit Browser on the entry of that name.
  CDlgAddBrowser(const CBrowserList& list, const QString& editedName, const QString& path, QWidget* parent = nullptr);
  QString name() const;
  QString path() const;
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* pathEdit() const { return path_; }
  QPushButton* okButton() const { return ok_; }

 public slots:
  void accept() override;

 private:
  const CBrowserList& list_;
  int edited_ = -1;
  QLineEdit* name_;
  QLineEdit* path_;
  QPushButton* ok_;
};

}  // namespace ob
