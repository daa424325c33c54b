#pragma once

#include "addin/AddinContext.h"
#include "addin/clsPagelet.h"

#include <memory>
#include <string>
#include <vector>

namespace ob::addin {

class CommandBar;
class HostApplication;

// The add-in object the host connects: builds the "Velmora Widgets" bar with a button per pagelet
// server listed in Pagelet.ini and an About button, keeps the bar's place between runs of the host
// and removes the bar again when the host lets the add-in go.
class Connect {
 public:
  static constexpr int kExternalConnection = 2;

  // `addinFolder` holds Pagelet.ini (the plug-in's own folder).
  Connect(const AddinEdition& edition, std::string addinFolder, AddinWindows* windows);
  ~Connect();

  void AddinInstance_OnConnection(HostApplication* application, int connectMode);
  void AddinInstance_OnDisconnection(int removeMode);
  void AddCommandBar();
  void Show();
  void Hide();

  AddinContext& context() { return context_; }
  // Gives the connection the windows it shows (owned from then on).
  void SetWindows(std::unique_ptr<AddinWindows> windows);
  CommandBar* widgetBar() const { return WidgetBar; }
  // One handler per control of the bar, element k for the control at position k + 1.
  const std::vector<std::unique_ptr<clsPagelet>>& pagelets() const { return Pagelets; }

 private:
  void RestoreBarState();
  void StoreBarState();
  CommandBar* FindOwnBar();

  AddinContext context_;
  std::string addinFolder_;
  HostApplication* VBInstance = nullptr;
  CommandBar* WidgetBar = nullptr;
  std::vector<std::unique_ptr<clsPagelet>> Pagelets;
  std::unique_ptr<AddinWindows> ownedWindows_;
};

// The folder of a file path, with its final separator ("" when the path has none).
std::string FolderWithSeparator(const std::string& path);

}  // namespace ob::addin
