#include "model/MenuPagelet.h"

#include "controls/MessageBoxResource.h"
#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/PathValue.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {

constexpr unsigned kStringFileTooLarge = 61740;

MenuPageletHooks& Hooks() {
  static MenuPageletHooks hooks;
  return hooks;
}

// Every edit is announced on the model-changed channel; any of them may add, drop or rename a file
// the published menu needs, so the resource list (and the size report made from it) is collected
// afresh.
class ResourceListWatch : public ChangeListener {
 public:
  explicit ResourceListWatch(MenuPagelet& document) : document_(document) {
    GetModelChangedSubject()->Register(this);
  }
  void OnChange(ChangeArg) override { document_.resourcesCollected = false; }

 private:
  MenuPagelet& document_;
};

}  // namespace

void SetMenuPageletHooks(const MenuPageletHooks& hooks) { Hooks() = hooks; }
const MenuPageletHooks& GetMenuPageletHooks() { return Hooks(); }

MenuPagelet::MenuPagelet()
    : menuFolderBefore_(GetMenuFolder()), modelWatch_(std::make_unique<ResourceListWatch>(*this)) {
  SetMenuFolder({});
  showSelectBorder = GetProfileInt("Options", "Show Select Border", 1);
  noSavePgtResource = GetProfileInt("Options", "No Save PGT resource", 0);
  wittySort = GetProfileInt("Options", "WittySort", 1);
  const std::string htmlPath = GetProfileString("Preview", "HTML Path", "");
  std::error_code ec;
  if (!htmlPath.empty() && std::filesystem::is_regular_file(htmlPath, ec) && Hooks().findMarker) {
    const int offset = Hooks().findMarker(htmlPath);
    if (offset >= 0) {
      markerOffset = offset;
      previewPagePath = htmlPath;
    }
  }
  showHtmlInPreview = GetProfileInt("Preview", "Show HTML in Preview", 0);
  showHtmlInExternalPreview = GetProfileInt("Preview", "Show HTML in External Preview", 1);
  Reset();
  tmpImageFolder = JoinPath(JoinPath(App().GetWorkFolder(), "tmp"), "image") + "/";
}

MenuPagelet::~MenuPagelet() {
  modelWatch_.reset();
  popupParamLists.clear();
  delete rootNode;
  delete globalSettings;
  rootNode = nullptr;
  globalSettings = nullptr;
  resourcesCollected = false;
  if (!previewTempPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(previewTempPath, ec);
    // A page that could not go now is not forgotten: the application deletes it at exit.
    if (ec && std::filesystem::exists(previewTempPath)) App().filesToDelete().push_back(previewTempPath);
  }
  xmlDocument.reset();
}

void MenuPagelet::EnsureModel() {
  if ((rootNode && globalSettings) || building_) return;
  const std::string pathBefore = filePath;
  building_ = true;
  const bool built = Hooks().buildFromParameters && Hooks().buildFromParameters(*this);
  building_ = false;
  if (!built || !rootNode || !globalSettings) {
    Reset();
    MessageBoxResource(MB_OK | MB_ICONERROR, 51002, pathBefore);
  }
}

MenuNode* MenuPagelet::GetRootNode() {
  EnsureModel();
  return rootNode;
}

GlobalSettings* MenuPagelet::GetGlobalSettings() {
  EnsureModel();
  return globalSettings;
}

void MenuPagelet::Reset() {
  delete rootNode;
  rootNode = nullptr;
  delete globalSettings;
  globalSettings = nullptr;
  resourcesCollected = false;
  rootNode = new MenuNode();
  MenuNode* first = MenuNode::AddNewChild(MenuNode::kItem, rootNode);
  rootNode->expanded = true;
  if (first) first->selected = true;
  globalSettings = new GlobalSettings();
  filePath.clear();
  parameterMap.clear();
  descriptionMap.clear();
}

void MenuPagelet::ReplaceModel(MenuNode* root, GlobalSettings* settings) {
  if (root != rootNode) delete rootNode;
  if (settings != globalSettings) delete globalSettings;
  resourcesCollected = false;
  rootNode = root;
  globalSettings = settings;
}

bool MenuPagelet::Open(const std::string& path) {
  if (!Hooks().openFile || !Hooks().openFile(*this, path)) {
    RestoreMenuFolder();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMenuFileMaxBytes)
      MessageBoxResource(MB_OK | MB_ICONERROR, kStringFileTooLarge, path, std::to_string(kMenuFileMaxBytes >> 20));
    else
      MessageBoxResource(MB_OK | MB_ICONERROR, 51004, path);
    return false;
  }
  if (documentKind == 0) {
    building_ = true;
    const bool built = Hooks().buildFromParameters && Hooks().buildFromParameters(*this);
    building_ = false;
    if (!built || !rootNode || !globalSettings) {
      Reset();
      RestoreMenuFolder();
      MessageBoxResource(MB_OK | MB_ICONERROR, 51003);
      return false;
    }
  }
  opened_ = true;
  return true;
}

void MenuPagelet::RestoreMenuFolder() {
  // A document made for an open that failed is thrown away; the menu still open keeps finding its
  // images in its own folder.
  if (!opened_) SetMenuFolder(menuFolderBefore_);
}

std::string MenuPagelet::GetTitle() { return descriptionMap["Title"]; }
void MenuPagelet::SetTitle(const char* text) { descriptionMap["Title"] = text ? text : ""; }
std::string MenuPagelet::GetDescription() { return descriptionMap["Description"]; }
void MenuPagelet::SetDescription(const char* text) { descriptionMap["Description"] = text ? text : ""; }
std::string MenuPagelet::GetProgID() { return descriptionMap["ProgID"]; }
void MenuPagelet::SetProgID(const char* text) { descriptionMap["ProgID"] = text ? text : ""; }
std::string MenuPagelet::GetVersion() { return descriptionMap["Version"]; }
void MenuPagelet::StampVersion() { descriptionMap["Version"] = "9.60"; }

}  // namespace ob
