/*
 * Gives the parsers under fuzzing an AppContext that answers the same for each input, installed
 * once from LLVMFuzzerInitialize before the first input runs.
 */
#pragma once

#include "platform/AppContext.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A quiet application context for the fuzz targets: folders under TMPDIR, a fixed random number.
namespace ob::fuzz {

class FuzzContext : public AppContext {
 public:
  FuzzContext() {
    const char* tmp = std::getenv("TMPDIR");
    // getenv returns null when TMPDIR is unset, and a std::string can't be built from null.
    folder_ = tmp ? tmp : "/tmp";
  }
  std::string GetInstallFolder() const override { return folder_; }
  std::string GetWorkFolder() const override { return folder_; }
  std::vector<std::string>& filesToDelete() override { return deleteLater_; }
  int launchMode() const override { return 1; }
  int Random() override { return 0x1234; }
  std::int64_t Now() const override { return 1700000000; }
  bool previewEditMode() const override { return false; }

 private:
  std::string folder_;
  std::vector<std::string> deleteLater_;
};

// SetApp receives a bare pointer, so the context is static to outlive this call.
inline void InstallContext() {
  static FuzzContext context;
  SetApp(&context);
}

}  // namespace ob::fuzz
