#pragma once

#include "addin/host/CommandBars.h"
#include "addin/host/PageWindow.h"

namespace ob::addin {

// The host web editor as the add-in sees it: its command bars and the page being edited.
class HostApplication {
 public:
  virtual ~HostApplication() = default;
  virtual CommandBars& Bars() = 0;
  // The window of the page being edited; null when no page is open.
  virtual PageWindow* ActivePageWindow() = 0;
};

}  // namespace ob::addin
