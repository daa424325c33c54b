#pragma once

#include <QDialog>

class QCheckBox;

namespace ob {

class COrbaluneDoc;

// "Cautions": shown when a menu file of an older version is opened; the box switches it off for
// good (the document's "No Show Notice", also in the profile).
class CDlgOldVersionMsg : public QDialog {
  Q_OBJECT
 public:
  CDlgOldVersionMsg(COrbaluneDoc& document, QWidget* parent = nullptr);
  void accept() override;

  QCheckBox* dontShowBox() const { return box_; }

 private:
  COrbaluneDoc& document_;
  QCheckBox* box_ = nullptr;
};

}  // namespace ob
