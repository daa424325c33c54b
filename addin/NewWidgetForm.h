#pragma once

#include "addin/AddinContext.h"

#include <string>
#include <vector>

namespace ob::addin {

struct WidgetTemplateEntry {
  std::string fileName;
  std::string Title;
  std::string path;
};

// What the New Widget dialog does, apart from showing it: the template list of a server, the
// preview page of a choice and the checks of OK. One object lives as long as the add-in, so the
// list survives from one use to the next.
class NewWidgetForm {
 public:
  enum Option { kBlank = 0, kFromTemplate = 1, kFromFile = 2 };

  explicit NewWidgetForm(AddinContext& context);

  // Loads the list for the request's server when it differs from the last one (false when the
  // server cannot be created); the dialog refreshes its preview either way.
  bool InitForm(NewWidgetRequest& request);
  // True when the last InitForm loaded a new list (the dialog then refills its controls).
  bool listReloaded() const { return listReloaded_; }

  const std::vector<WidgetTemplateEntry>& templates() const { return templates_; }
  int option = kBlank;
  int selected = -1;         // index into templates(), -1 for none
  std::string widgetFile;    // the file chosen with the browse button
  bool preview = false;

  // The address the preview shows for the present choice.
  std::string PreviewAddress();
  // Writes the preview page of a widget file (or a blank widget) and gives its address;
  // "about:blank" when there is nothing to show, the server's error page for another server's file.
  std::string CreatePreviewHTMLFile(const std::string& progId, const std::string& file, bool blank);
  // OK: true when the dialog may close (request.bOk set); false keeps it open after telling why.
  bool Accept();
  void Cancel();

  // Where preview files go: a folder of this user's, never the server's shared folder.
  std::string previewFolder() const;
  // The shared documents folder that may hold more tree-widget templates.
  static std::string SharedTemplateFolder();

 private:
  void AppendTemplates(Dispatch& server, const std::string& folder, const std::string& extension);

  AddinContext& context_;
  NewWidgetRequest* request_ = nullptr;
  ServerPtr TemplateServer;
  std::string LoadedProgID;
  std::vector<WidgetTemplateEntry> templates_;
  bool listReloaded_ = false;
};

}  // namespace ob::addin
