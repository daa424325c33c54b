#pragma once

#include <string>

namespace ob {

// One file a menu needs when published (a runtime script or an image).
struct ResourceFile {
  std::string name;
  std::string localPath;
  std::string webPath;
};

}  // namespace ob
