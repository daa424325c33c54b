#pragma once

#include "converter/ui/CPropertyPageFixed.h"

class QCheckBox;

namespace ob {

// What can and cannot be converted; Next only once the user ticks that they read it.
class CPageImportInfo : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageImportInfo(CSheet* sheet);
  bool isComplete() const override;
  QCheckBox* understood() const { return check_; }

 private:
  QCheckBox* check_;
};

}  // namespace ob
