#pragma once

#include "controls/DesktopServices.h"

namespace ob {

// The desktop as the designer sees it: the user's default browser and Qt's folder dialog.
class QtDesktopServices : public DesktopServices {
 public:
  bool OpenUrl(const std::string& url) override;
  std::string BrowseForFolder(const std::string& root, const std::string& title,
                              const std::string& initial) override;
};

}  // namespace ob
