/*
 * Declares the wizard page whose check boxes stand for the run options kept by the sheet.
 */
#pragma once

#include "converter/ui/CPropertyPageFixed.h"

class QCheckBox;

namespace ob {

// The three options of the run.
class CPageSettings : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageSettings(CSheet* sheet);
  void initializePage() override;
  bool validatePage() override;

  QCheckBox* backup() const { return backup_; }
  QCheckBox* keepFileTime() const { return keepTime_; }
  QCheckBox* skipReadOnly() const { return skipReadOnly_; }

 private:
  // The page is the Qt parent of the boxes and deletes them with itself.
  QCheckBox* backup_;
  QCheckBox* keepTime_;
  QCheckBox* skipReadOnly_;
};

}  // namespace ob
