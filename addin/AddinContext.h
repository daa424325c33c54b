#pragma once

#include "addin/AddinEdition.h"
#include "addin/AddinSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ob {
class Dispatch;
}

namespace ob::addin {

// What the New Widget dialog is given and gives back.
struct NewWidgetRequest {
  std::string sProgID;
  std::string sHTMLFilePath;   // the page's folder, ending in a separator
  std::string sPageletPath;    // the template folder, ending in a separator
  bool bArbor = false;
  std::string sTemplatePgtFile;  // result: chosen template or file; empty for a blank widget
  bool bOk = false;              // result
};

// The add-in's own windows, shown modally; tests replace them.
class AddinWindows {
 public:
  virtual ~AddinWindows() = default;
  virtual void ShowAbout() = 0;
  virtual void ShowTipAfterInsert() = 0;
  // Loads and shows the New Widget dialog; false when it could not be prepared (the insertion
  // then ends), else true with the user's choice in the request.
  virtual bool RunNewWidget(NewWidgetRequest& request) = 0;
  // The helper form an external connection shows.
  virtual void ShowAddinForm(bool show) = 0;
};

// Releases an automation object when it goes out of scope.
struct DispatchRelease {
  void operator()(Dispatch* object) const;
};
using ServerPtr = std::unique_ptr<Dispatch, DispatchRelease>;

// State shared by the connection and the button handlers of one loaded add-in.
struct AddinContext {
  explicit AddinContext(const AddinEdition& e) : edition(e), settings(e.settingsName) {}

  const AddinEdition& edition;
  AddinSettings settings;
  AddinWindows* windows = nullptr;
  // By the button's Tag: each server's ProgID and the folder of its library (ending in "/").
  std::vector<std::string> ServerProgIDs;
  std::vector<std::string> ServerFolders;
  // Creates a pagelet server by ProgID (null when it cannot); the class registry by default.
  std::function<ServerPtr(const std::string& progId)> createServer;
  // The library file registered for a ProgID; empty when none.
  std::function<std::string(const std::string& progId)> serverLibrary;
  // The current local date and time as an automation date.
  std::function<double()> now;
};

// The defaults of createServer, serverLibrary and now.
void UseSystemServices(AddinContext& context);

// Local time as days since 30 December 1899, the time of day as the fraction.
double CurrentOleDate();

}  // namespace ob::addin
