#pragma once

#include "model/ResourceFile.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class ChangeListener;
class GlobalSettings;
class MenuNode;
class ParamList;
class XmlDocument;

class MenuPagelet;

// The largest menu file that is written and read (menus of some 400,000 items come close).
inline constexpr std::size_t kMenuFileMaxBytes = std::size_t(512) << 20;

// What the menu document needs of the layers above it (menu files, script generation). Those
// layers install their functions at start-up with SetMenuPageletHooks; a missing hook counts as a
// failure (no file read, no model built, no marker found).
struct MenuPageletHooks {
  // Reads a menu file of either layout into the document (false on failure).
  bool (*openFile)(MenuPagelet& document, const std::string& path) = nullptr;
  // Builds the model from the parameter map of an older text file (false on failure; the caller
  // then resets the document).
  bool (*buildFromParameters)(MenuPagelet& document) = nullptr;
  // Byte offset of the marker in a page, -1 when absent or on a file error.
  int (*findMarker)(const std::string& path) = nullptr;
};
void SetMenuPageletHooks(const MenuPageletHooks& hooks);
const MenuPageletHooks& GetMenuPageletHooks();

// The in-memory menu document: what the menu file said, the model built from it, and the state
// that preview and publishing need.
class MenuPagelet {
 public:
  MenuPagelet();
  MenuPagelet(const MenuPagelet&) = delete;
  MenuPagelet& operator=(const MenuPagelet&) = delete;
  virtual ~MenuPagelet();

  // The model, built from the parameter map first when it is missing (a failed build leaves a new
  // menu and reports message 51002).
  MenuNode* GetRootNode();
  GlobalSettings* GetGlobalSettings();
  // Makes a new, unsaved menu.
  void Reset();
  // Takes ownership of root and settings in place of the current model.
  void ReplaceModel(MenuNode* root, GlobalSettings* settings);
  // Reads a menu file (messages 51004 and 51003 on failure).
  bool Open(const std::string& path);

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
  // Owned; may be null until built (use the getters).
  MenuNode* rootNode = nullptr;
  GlobalSettings* globalSettings = nullptr;
  // The parameter lists of the popups of the last script generation (owned through the pointers).
  std::vector<std::shared_ptr<ParamList>> popupParamLists;
  // Work folder followed by /tmp/image/: tinted decoration pictures are written there.
  std::string tmpImageFolder;

 private:
  void EnsureModel();
  void RestoreMenuFolder();
  bool building_ = false;
  // The process's menu folder as it was before this document emptied it, and whether this document
  // ever opened a file.
  std::string menuFolderBefore_;
  bool opened_ = false;
  // Clears resourcesCollected whenever an edit is announced on the model-changed channel.
  std::unique_ptr<ChangeListener> modelWatch_;
};

}  // namespace ob
