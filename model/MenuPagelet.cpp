/*
 * Keeps one menu document's state and gives it a usable menu from the moment it is constructed.
 * Construction registers a listener on the model, empties the process-wide menu folder, reads the
 * user's options and then calls Reset, which installs a root with one selected item. Later changes
 * reported by the model, and both ways of replacing the menu, lower resourcesCollected. Title,
 * description, ProgID and version live as text under fixed keys in descriptionMap.
 */
#include "model/MenuPagelet.h"

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/PathValue.h"
#include "platform/AppContext.h"
#include "platform/ProductVersion.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {

class ResourceListWatch : public MenuModelListener {
 public:
  explicit ResourceListWatch(MenuPagelet& document) : document_(document) {}
  // The kind of change is ignored; lowering the flag again when it is already false costs nothing.
  void MenuChanged(const MenuChange&) override { document_.resourcesCollected = false; }

 private:
  MenuPagelet& document_;
};

}  // namespace

// menuFolderBefore_ is initialized before the body runs, so it captures the folder that
// SetMenuFolder({}) then clears.
MenuPagelet::MenuPagelet() : menuFolderBefore_(GetMenuFolder()), resourceWatch_(std::make_unique<ResourceListWatch>(*this)) {
  model_.AddListener(resourceWatch_.get());
  SetMenuFolder({});
  showSelectBorder = GetProfileInt("Options", "Show Select Border", 1);
  noSavePgtResource = GetProfileInt("Options", "No Save PGT resource", 0);
  wittySort = GetProfileInt("Options", "WittySort", 1);
  showHtmlInPreview = GetProfileInt("Preview", "Show HTML in Preview", 0);
  showHtmlInExternalPreview = GetProfileInt("Preview", "Show HTML in External Preview", 1);
  Reset();
  tmpImageFolder = JoinPath(JoinPath(App().GetWorkFolder(), "tmp"), "image") + "/";
}

MenuPagelet::~MenuPagelet() {
  // resourceWatch_ is declared after model_ and so is destroyed first; unregistering here keeps
  // the model from holding a dangling listener pointer.
  model_.RemoveListener(resourceWatch_.get());
  popupParamLists.clear();
  if (!previewTempPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(previewTempPath, ec);
    // A page that could not go now is not forgotten: the application deletes it at exit.
    if (ec && std::filesystem::exists(previewTempPath)) App().filesToDelete().push_back(previewTempPath);
  }
  xmlDocument.reset();
}

void MenuPagelet::Reset() {
  auto settings = std::make_unique<GlobalSettings>(ResourceFolder());
  // The name is set while the settings are still held here, because the next line moves them into
  // the model.
  settings->name.SetValue(RandomMenuName());
  model_.Replace(std::make_unique<MenuNode>(), std::move(settings));
  resourcesCollected = false;
  MenuNode* root = model_.root();
  MenuNode* first = model_.AppendNew(MenuNode::kItem, root);
  root->expanded = true;
  if (first) first->selected = true;
  filePath.clear();
  parameterMap.clear();
  descriptionMap.clear();
}

bool MenuPagelet::ReplaceModel(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings) {
  // A refused replacement returns before the flag is touched, so the resource list state stays as
  // it was.
  if (!model_.Replace(std::move(root), std::move(settings))) return false;
  resourcesCollected = false;
  return true;
}

// Indexing the map adds an empty entry when the key is missing, which is why these getters are not
// const.
std::string MenuPagelet::GetTitle() { return descriptionMap["Title"]; }
void MenuPagelet::SetTitle(const char* text) { descriptionMap["Title"] = text ? text : ""; }
std::string MenuPagelet::GetDescription() { return descriptionMap["Description"]; }
void MenuPagelet::SetDescription(const char* text) { descriptionMap["Description"] = text ? text : ""; }
std::string MenuPagelet::GetProgID() { return descriptionMap["ProgID"]; }
void MenuPagelet::SetProgID(const char* text) { descriptionMap["ProgID"] = text ? text : ""; }
std::string MenuPagelet::GetVersion() { return descriptionMap["Version"]; }
void MenuPagelet::StampVersion() { descriptionMap["Version"] = kProductVersionText; }

}  // namespace ob
