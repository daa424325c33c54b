#pragma once

#include "addin/AddinContext.h"

#include <QDialog>

class QCheckBox;

namespace ob::addin {

// "Tip": how to edit an inserted widget later; "Do not show this message again" is stored on close.
class frmAfterInsert : public QDialog {
  Q_OBJECT
 public:
  frmAfterInsert(AddinContext& context, QWidget* parent = nullptr);
  QCheckBox* notShowAgain() const { return chkNotShowAgain; }

 protected:
  void done(int result) override;

 private:
  AddinContext& context_;
  QCheckBox* chkNotShowAgain = nullptr;
};

}  // namespace ob::addin
