#pragma once

#include <QDialog>

class QLabel;

namespace ob {

// Asks whether a different file of the same name may be overwritten: Yes 1, Yes to All 1000, No 7,
// Cancel 2 (also when the window is closed).
class CDlgCopyExist : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgCopyExist(QWidget* parent = nullptr);
  void SetMessage(const QString& text);
  QLabel* message() const { return message_; }

 protected:
  void reject() override;

 private:
  QLabel* message_;
};

// Makes the copy runs ask through this dialog (parented to `owner`).
void InstallCopyExistQuestion(QWidget* owner);

}  // namespace ob
