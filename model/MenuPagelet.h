#pragma once

#include "model/MenuModel.h"
#include "model/ResourceFile.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class GlobalSettings;
class MenuNode;
class ParamList;
class XmlDocument;

// The largest menu file that is written and read (menus of some 400,000 items come close).
inline constexpr std::size_t kMenuFileMaxBytes = std::size_t(512) << 20;

// The in-memory menu document: what the menu file said, the model built from it, and the state
// that preview and publishing need.
class MenuPagelet {
 public:
  MenuPagelet();
  MenuPagelet(const MenuPagelet&) = delete;
  MenuPagelet& operator=(const MenuPagelet&) = delete;
  virtual ~MenuPagelet();

  // The menu: never null (a new document holds a new menu).
  MenuNode* GetRootNode() const { return model_.root(); }
  GlobalSettings* GetGlobalSettings() const { return model_.settings(); }
  // Every change of the menu's shape goes through the model, which tells its listeners.
  MenuModel& model() { return model_; }
  const MenuModel& model() const { return model_; }
  // Makes a new, unsaved menu: one item, and a fresh menu name drawn from the process's random
  // sequence.
  void Reset();
  // Takes over a menu read or built elsewhere (both must be given); the resources are collected
  // again for it.
  bool ReplaceModel(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings);

  std::string GetTitle();
  void SetTitle(const char* text);
  std::string GetDescription();
  void SetDescription(const char* text);
  std::string GetProgID();
  void SetProgID(const char* text);
  std::string GetVersion();
  void StampVersion();

  const std::string& GetFilePath() const { return filePath; }
  const std::string& GetPreviewPath() const { return previewPath; }
  void SetPreviewPath(const std::string& path) { previewPath = path; }
  const std::string& GetTargetHtmlFile() const { return targetHtmlFile; }
  // The process's menu folder as it was before this document emptied it: an open that fails in a
  // new document gives it back, so the menu still open keeps finding its images.
  const std::string& menuFolderBefore() const { return menuFolderBefore_; }


  int templateFlag = 0;
  int editMode = 0;
  int documentKind = 0;  // 0 older text layout (or new), 1 menu XML, 2 tree XML
  int noSavePgtResource = 0;
  int wittySort = 1;
  std::shared_ptr<XmlDocument> xmlDocument;
  std::string documentFolder;
  std::string previewPagePath;
  int markerOffset = -1;
  int showHtmlInExternalPreview = 1;
  int showHtmlInPreview = 0;
  int showSelectBorder = 1;
  std::string targetHtmlFile;
  bool resourcesCollected = false;
  std::string filePath;
  std::map<std::string, std::string> parameterMap;
  std::map<std::string, std::string> descriptionMap;
  std::vector<ResourceFile> resourceList;
  std::string previewTempPath;
  std::string previewPath;
  // The parameter lists of the popups of the last script generation (owned through the pointers).
  std::vector<std::shared_ptr<ParamList>> popupParamLists;
  // Work folder followed by /tmp/image/: tinted decoration pictures are written there.
  std::string tmpImageFolder;

 private:
  std::string menuFolderBefore_;
  MenuModel model_;
  // Clears resourcesCollected after every change of the model: any of them may add, drop or
  // rename a file the published menu needs (and the size report is made from the list).
  std::unique_ptr<MenuModelListener> resourceWatch_;
};

}  // namespace ob
