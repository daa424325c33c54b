#pragma once

#include "addin/host/HtmlDocument.h"

#include <string>

namespace ob::addin {

// The host editor's window of the open page.
class PageWindow {
 public:
  // The view in which the page is edited as it shows.
  static constexpr int kNormalView = 1;

  virtual ~PageWindow() = default;
  // The page's address: a file address, "unsaved://..." for a page never saved, or a web address.
  virtual std::string Address() = 0;
  virtual int ViewMode() = 0;
  virtual void SetViewMode(int mode) = 0;
  virtual HtmlDocument& Document() = 0;
};

}  // namespace ob::addin
