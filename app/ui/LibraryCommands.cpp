#include "app/ui/LibraryCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "controls/FontListSource.h"
#include "controls/MessageBoxResource.h"
#include "library/FontList.h"
#include "library/StartPage.h"
#include "library/TemplateStore.h"
#include "library/ui/CDlgEditFontList.h"
#include "library/ui/CDlgStart.h"
#include "library/ui/CDlgTemplateManagement.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/PathUtil.h"

#include <QObject>
#include <QWidget>

namespace ob {
namespace {

constexpr unsigned kWriteFailed = 51020;

// Starts an untitled menu from a template file.
void NewFromTemplate(COrbaluneDoc& document, const std::string& path) {
  document.views().EndLabelEdit(true);
  if (document.mode() != 2) {
    auto menu = std::make_unique<MenuPagelet>();
    if (!OpenDocument(*menu, path)) return;
    menu->templateFlag = 1;
    document.SetPathName({});
    document.ReloadMenu(ReloadPath::TemplateStandalone, std::move(menu));
  } else {
    // The host's menu object stays; it takes the template's content.
    if (!OpenDocument(*document.menu(), path)) return;
    document.menu()->templateFlag = 1;
    document.ReloadMenu(ReloadPath::TemplatePagelet);
  }
  document.views().UpdateFrameTitle();
}

void RunStartPage(QWidget* frame, COrbaluneDoc& document, const std::function<bool()>& saveModified) {
  CDlgStart dialog(frame);
  if (dialog.exec() != QDialog::Accepted) return;
  const int mode = dialog.mode();
  const std::string path = dialog.resultPath;
  if (mode == kStartOpenFile && !path.empty() && path == document.pathName()) return;
  if (saveModified && !saveModified()) return;
  if (mode == kStartFromTemplate && !path.empty()) NewFromTemplate(document, path);
  else if (mode == kStartOpenFile && !path.empty()) document.OnOpenDocument(path);
  else document.NewMenu(mode != kStartVertical);
}

void RunSaveAsTemplate(QWidget* frame, COrbaluneDoc& document) {
  document.views().EndLabelEdit(true);
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kSaveAs, frame);
  if (dialog.exec() != QDialog::Accepted || !document.menu()) return;
  const std::string user = UserDataFolder();
  std::string error;
  const std::string file = SaveMenuAsTemplate(*document.menu(), user.empty() ? user : JoinPath(user, "templates"),
                                              dialog.resultName, dialog.resultDescription, dialog.resultCategory, &error);
  if (file.empty()) MessageBoxResource(MB_OK | MB_ICONERROR, kWriteFailed, error);
}

void RunApplyTemplate(QWidget* frame, COrbaluneDoc& document) {
  document.views().EndLabelEdit(true);
  MenuPagelet* menu = document.menu();
  if (!menu) return;
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kApply, frame, menu->GetRootNode(), menu->GetGlobalSettings());
  if (dialog.exec() != QDialog::Accepted) return;
  TemplateStyleApplier::Result result = dialog.TakeAppliedMenu();
  if (!result.root || !result.settings) return;
  menu->ReplaceModel(std::move(result.root), std::move(result.settings));
  document.ReloadMenu(ReloadPath::ApplyTemplate);
}

}  // namespace

void AddTemplateCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified) {
  commands.Add(cmd::kStartPage, kRouteDocument,
               [frame, &document, saveModified] { RunStartPage(frame, document, saveModified); });
  commands.Add(cmd::kSaveAsTemplate, kRouteDocument, [frame, &document] { RunSaveAsTemplate(frame, document); });
  commands.Add(cmd::kManageTemplates, kRouteDocument, [frame] {
    CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage, frame);
    dialog.exec();
  });
  commands.Add(cmd::kApplyTemplate, kRouteDocument, [frame, &document] { RunApplyTemplate(frame, document); });

  // The font boxes edit the process's font list while the frame runs; it is saved when it closes.
  auto* source = new DesignerFontList(frame);
  FontListSource* before = SetFontListSource(source);
  QObject::connect(frame, &QObject::destroyed, [source, before] {
    if (CurrentFontListSource() == source) SetFontListSource(before);
    delete source;
    ReleaseFontList();
  });
}

}  // namespace ob
