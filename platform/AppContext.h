#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// What headless code needs of the running application. The designer installs its own context at
// start-up; tests install a TestAppContext (tests/support) with folders of their own.
class AppContext {
 public:
  virtual ~AppContext() = default;

  // Folder of the designer library (Resource/ lies below it), no trailing separator.
  virtual std::string GetInstallFolder() const = 0;
  // This process's private work folder, no trailing separator.
  virtual std::string GetWorkFolder() const = 0;
  // Files the application deletes when it exits.
  virtual std::vector<std::string>& filesToDelete() = 0;
  // 1 when the designer runs stand-alone, 2 when it runs for a web-editor add-in.
  virtual int launchMode() const = 0;
  // Next number of the process's pseudo-random sequence, 0..32767 (seeded from the clock).
  virtual int Random() = 0;
  // Seconds since 1970-01-01 UTC.
  virtual std::int64_t Now() const = 0;
  // Preview view's edit-mode flag (profile "ToolBars", "Edit mode").
  virtual bool previewEditMode() const = 0;
};

// The process's context. Aborts when none has been installed: headless code never guesses folders.
AppContext& App();
// Installs the context (not owned); null removes it.
void SetApp(AppContext* context);

// The Resource folder shipped beside the designer library, no trailing separator.
std::string ResourceFolder();
// A file or folder below it ("js", "blank.gif", "js/x.js").
std::string ResourcePath(std::string_view relative);

}  // namespace ob
