#pragma once

#include "platform/AppContext.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ob::bench {

// The application context of a benchmark program: install and work folder are one private temp
// folder, removed again at exit. Installs itself on construction.
class BenchAppContext : public AppContext {
 public:
  explicit BenchAppContext(const std::string& name)
      : folder_((std::filesystem::temp_directory_path() /
                 ("ob-" + name + "-bench-" + std::to_string(::getpid())))
                    .string()) {
    std::filesystem::create_directories(folder_);
    SetApp(this);
  }
  ~BenchAppContext() override {
    SetApp(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string GetInstallFolder() const override { return folder_; }
  std::string GetWorkFolder() const override { return folder_; }
  std::vector<std::string>& filesToDelete() override { return files_; }
  int launchMode() const override { return 1; }
  int Random() override { return 0x1234; }
  std::int64_t Now() const override { return 1700000000; }
  bool previewEditMode() const override { return false; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::vector<std::string> files_;
};

}  // namespace ob::bench
