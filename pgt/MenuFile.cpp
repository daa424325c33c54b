#include "pgt/MenuFile.h"

#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "pgt/LegacyModel.h"
#include "pgt/LegacyText.h"
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "pgt/SaveResourcesHook.h"
#include "platform/PathUtil.h"
#include "platform/XmlDocument.h"

#include <new>

namespace ob {

namespace {

constexpr unsigned kStringMenuTooLarge = 61741;

// Reads an XML menu file into fresh objects; the result code of LoadXml.
int ReadXmlFile(MenuPagelet& document, const std::string& path, const std::string& folder, MenuReadResult& out) {
  try {
    document.xmlDocument = std::make_shared<XmlDocument>();
    XmlStatus status = document.xmlDocument->LoadFile(path, kMenuFileMaxBytes);
    if (status != XmlStatus::Ok) {
      document.xmlDocument.reset();
      return kLoadXmlNotXml;
    }
    int code = ReadMenuDocument(*document.xmlDocument, folder, &document, out);
    document.xmlDocument.reset();
    return code;
  } catch (...) {
    document.xmlDocument.reset();
    return kLoadXmlError;
  }
}

void TakeModel(MenuPagelet& document, std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings) {
  delete document.rootNode;
  delete document.globalSettings;
  document.rootNode = root.release();
  document.globalSettings = settings.release();
  document.resourcesCollected = false;
}

void TakeXml(MenuPagelet& document, MenuReadResult& result) {
  document.descriptionMap = std::move(result.description);
  TakeModel(document, std::move(result.root), std::move(result.settings));
  document.documentKind = result.documentKind;
  document.documentFolder = std::move(result.documentFolder);
}

// Restores the process's menu folder unless the open it was set for succeeded.
class MenuFolderScope {
 public:
  explicit MenuFolderScope(const std::string& folder) : previous_(GetMenuFolder()) { SetMenuFolder(folder); }
  ~MenuFolderScope() {
    if (!keep_) SetMenuFolder(previous_);
  }
  void Keep() { keep_ = true; }

 private:
  std::string previous_;
  bool keep_ = false;
};

bool EnsureModelForSave(MenuPagelet& document) {
  if (document.rootNode && document.globalSettings) return true;
  if (BuildFromParameters(document)) return true;
  MessageBoxResource(MB_ICONERROR | MB_OK, 51002, document.filePath);
  return false;
}

}  // namespace

int LoadXml(MenuPagelet& document, const std::string& path) {
  MenuReadResult result;
  int code = ReadXmlFile(document, path, document.documentFolder, result);
  if (code == kLoadXmlOk) TakeXml(document, result);
  return code;
}

bool SaveXml(MenuPagelet& document, const std::string& path, bool copyResources) {
  if (!EnsureModelForSave(document)) return false;
  try {
    document.xmlDocument = std::make_shared<XmlDocument>();
    if (copyResources) {
      std::string folder = PathFolderPart(path);
      if (folder.empty()) folder = ".";
      if (folder.back() != '/') folder += '/';
      if (auto hook = GetSaveResourcesHook(); hook && !hook(document, folder)) {
        document.xmlDocument.reset();
        return false;
      }
    }
    bool ok = BuildMenuDocument(*document.xmlDocument, document);
    const XmlStatus status = ok ? document.xmlDocument->SaveFile(path, kMenuFileMaxBytes) : XmlStatus::WriteError;
    document.xmlDocument.reset();
    // The reader refuses what is beyond the limit: such a file is never written.
    if (status == XmlStatus::TooLarge)
      MessageBoxResource(MB_OK | MB_ICONERROR, kStringMenuTooLarge, std::to_string(kMenuFileMaxBytes >> 20), path);
    return ok && status == XmlStatus::Ok;
  } catch (...) {
    document.xmlDocument.reset();
    return false;
  }
}

bool SaveFile(MenuPagelet& document, const std::string& path, bool copyFlag) {
  if (!EnsureModelForSave(document)) return false;
  document.SetProgID(kMenuProgId.data());
  document.StampVersion();
  return SaveXml(document, path, copyFlag && document.noSavePgtResource == 0);
}

bool ReadDescription(MenuPagelet& document, const std::string& path) {
  try {
    XmlDocument xml;
    if (xml.LoadFile(path, kMenuFileMaxBytes) == XmlStatus::Ok) {
      // A file that is XML never falls back to the text layout.
      XmlNode root = xml.Child("velmora_menu");
      return ReadDescriptionSection(root.Child("description"), document.descriptionMap);
    }
    LegacyParts parts;
    if (ReadLegacyFile(path, parts, true) != LegacyStatus::Ok) return false;
    document.descriptionMap = std::move(parts.description);
    return true;
  } catch (...) {
    return false;
  }
}

bool OpenFile(MenuPagelet& document, const std::string& path) {
  const std::string folder = PathFolderPart(path);
  MenuFolderScope menuFolder(folder);
  try {
    MenuReadResult xml;
    if (ReadXmlFile(document, path, folder, xml) == kLoadXmlOk) {
      TakeXml(document, xml);
      document.filePath = path;
      if (document.documentKind != 2) ApplyAdvancedFlagRule(*document.globalSettings);
      menuFolder.Keep();
      return true;
    }
    LegacyParts parts;
    if (ReadLegacyFile(path, parts) != LegacyStatus::Ok) return false;
    // The records are kept as read: the oldest ones are upgraded afresh whenever a model is built.
    LegacyMap upgraded = parts.parameters;
    LegacyBuildResult built;
    if (!BuildLegacyModel(parts.description, upgraded, folder, document.templateFlag != 0, &document, built)) {
      return false;
    }
    document.descriptionMap = std::move(parts.description);
    document.parameterMap = std::move(parts.parameters);
    TakeModel(document, std::move(built.root), std::move(built.settings));
    document.documentKind = 0;
    document.documentFolder = folder;
    document.filePath = path;
    menuFolder.Keep();
    return true;
  } catch (...) {
    return false;
  }
}

bool BuildFromParameters(MenuPagelet& document) {
  // OpenFile builds the model of an older file at once; a model that is there stays.
  if (document.rootNode && document.globalSettings) return true;
  try {
    LegacyMap parameters = document.parameterMap;
    LegacyBuildResult built;
    if (!BuildLegacyModel(document.descriptionMap, parameters, PathFolderPart(document.filePath),
                          document.templateFlag != 0, &document, built)) {
      return false;
    }
    TakeModel(document, std::move(built.root), std::move(built.settings));
    return true;
  } catch (...) {
    return false;
  }
}

void InstallMenuFileHooks() {
  MenuPageletHooks hooks = GetMenuPageletHooks();
  hooks.openFile = &OpenFile;
  hooks.buildFromParameters = &BuildFromParameters;
  SetMenuPageletHooks(hooks);
}

std::string CopyToClipboardBytes(const MenuNode& owner) {
  try {
    XmlDocument xml;
    if (!BuildClipboardDocument(xml, owner)) return {};
    return xml.SaveToString();
  } catch (...) {
    return {};
  }
}

std::unique_ptr<MenuNode> PasteFromClipboardBytes(MenuPagelet& document, std::string_view bytes) {
  try {
    XmlDocument xml;
    if (xml.LoadBytes(bytes, kClipboardMaxBytes) != XmlStatus::Ok) return nullptr;
    MenuReadContext context;
    context.documentKind = document.documentKind;
    context.documentFolder = document.documentFolder;
    context.version = document.GetVersion();
    return ReadClipboardDocument(xml, context);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace ob
