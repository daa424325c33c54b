#pragma once

#include "platform/AppContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ob::test {

// A context with plain fields that a test sets as it likes. Installs itself on construction and
// removes itself on destruction.
class TestAppContext : public AppContext {
 public:
  TestAppContext();
  ~TestAppContext() override;

  std::string installFolder;  // defaults to $OB_TEST_HOME/install (Resource/ = resources/Resource)
  std::string workFolder;     // defaults to $TMPDIR/work, created
  std::vector<std::string> deleteLater;
  int mode = 1;
  std::vector<int> randomNumbers;  // returned in turn, then 0x1234
  std::int64_t now = 1700000000;
  bool editMode = false;

  std::string GetInstallFolder() const override { return installFolder; }
  std::string GetWorkFolder() const override { return workFolder; }
  std::vector<std::string>& filesToDelete() override { return deleteLater; }
  int launchMode() const override { return mode; }
  int Random() override;
  std::int64_t Now() const override { return now; }
  bool previewEditMode() const override { return editMode; }

 private:
  std::size_t nextRandom_ = 0;
};

}  // namespace ob::test
