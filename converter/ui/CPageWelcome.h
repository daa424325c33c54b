#pragma once

#include "converter/ui/CPropertyPageFixed.h"

namespace ob {

// The first page: what the wizard does, over the watermark and without a header.
class CPageWelcome : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageWelcome(CSheet* sheet);
};

}  // namespace ob
