// Fuzz target: any bytes as a menu file in the older text layouts, read and built into a model.
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "pgt/LegacyModel.h"
#include "pgt/LegacyText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ob::fuzz::InstallContext();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ob::LegacyParts parts;
  if (ob::ParseLegacyText(std::string_view(reinterpret_cast<const char*>(data), size), parts) !=
      ob::LegacyStatus::Ok) {
    return 0;
  }
  ob::LegacyBuildResult built;
  (void)ob::BuildLegacyModel(parts.description, parts.parameters, "/nonexistent", false, built);
  return 0;
}
