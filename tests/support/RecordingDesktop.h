#pragma once

#include "controls/DesktopServices.h"

#include <string>
#include <vector>

namespace ob::test {

// Desktop services that record every address the program opens (and answer as `opens` says) and
// pick no folder. They stand in for the desktop's while they live.
class RecordingDesktop : public DesktopServices {
 public:
  RecordingDesktop() : previous_(SetDesktopServices(this)) {}
  ~RecordingDesktop() override { SetDesktopServices(previous_); }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
  std::string BrowseForFolder(const std::string&, const std::string&, const std::string&) override { return {}; }

  std::vector<std::string> opened;
  bool opens = true;

 private:
  DesktopServices* previous_;
};

}  // namespace ob::test
