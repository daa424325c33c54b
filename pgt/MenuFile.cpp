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
#include "platform/PathUtil.h"
#include "platform/XmlDocument.h"
#include "resources/OrbaluneStringIds.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace ob {

namespace {

// Reads an XML menu file into fresh objects; the result code of LoadXml.
int ReadXmlFile(MenuPagelet& document, const std::string& path, const std::string& folder, MenuReadResult& out) {
  try {
    document.xmlDocument = std::make_shared<XmlDocument>();
    XmlStatus status = document.xmlDocument->LoadFile(path, kMenuFileMaxBytes);
    if (status != XmlStatus::Ok) {
      document.xmlDocument.reset();
      return kLoadXmlNotXml;
    }
    int code = ReadMenuDocument(*document.xmlDocument, folder, out);
    document.xmlDocument.reset();
    return code;
  } catch (...) {
    document.xmlDocument.reset();
    return kLoadXmlError;
  }
}

void TakeXml(MenuPagelet& document, MenuReadResult& result) {
  document.descriptionMap = std::move(result.description);
  document.ReplaceModel(std::move(result.root), std::move(result.settings));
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

}  // namespace

int LoadXml(MenuPagelet& document, const std::string& path) {
  MenuReadResult result;
  int code = ReadXmlFile(document, path, document.documentFolder, result);
  if (code == kLoadXmlOk) TakeXml(document, result);
  return code;
}

bool SaveXml(MenuPagelet& document, const std::string& path, ResourceCopier copyResources) {
  try {
    document.xmlDocument = std::make_shared<XmlDocument>();
    if (copyResources) {
      std::string folder = GetPathFolder(path);
      if (folder.empty()) folder = ".";
      if (folder.back() != '/') folder += '/';
      if (!copyResources(document, folder)) {
        document.xmlDocument.reset();
        return false;
      }
    }
    bool ok = BuildMenuDocument(*document.xmlDocument, document);
    const XmlStatus status = ok ? document.xmlDocument->SaveFile(path, kMenuFileMaxBytes) : XmlStatus::WriteError;
    document.xmlDocument.reset();
    // The reader refuses what is beyond the limit: such a file is never written.
    if (status == XmlStatus::TooLarge)
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kMenuTooLargeToSave, std::to_string(kMenuFileMaxBytes >> 20), path);
    return ok && status == XmlStatus::Ok;
  } catch (...) {
    document.xmlDocument.reset();
    return false;
  }
}

bool SaveFile(MenuPagelet& document, const std::string& path, bool copyFlag, ResourceCopier copyResources) {
  document.SetProgID(kMenuProgId.data());
  document.StampVersion();
  return SaveXml(document, path, copyFlag && document.noSavePgtResource == 0 ? copyResources : nullptr);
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
  const std::string folder = GetPathFolder(path);
  MenuFolderScope menuFolder(folder);
  try {
    MenuReadResult xml;
    if (ReadXmlFile(document, path, folder, xml) == kLoadXmlOk) {
      TakeXml(document, xml);
      document.filePath = path;
      if (document.documentKind != 2) ApplyAdvancedFlagRule(*document.GetGlobalSettings());
      menuFolder.Keep();
      return true;
    }
    LegacyParts parts;
    if (ReadLegacyFile(path, parts) != LegacyStatus::Ok) return false;
    // The records are kept as read: the oldest ones are upgraded afresh whenever a model is built.
    LegacyMap upgraded = parts.parameters;
    LegacyBuildResult built;
    if (!BuildLegacyModel(parts.description, upgraded, folder, document.templateFlag != 0, built)) {
      return false;
    }
    document.descriptionMap = std::move(parts.description);
    document.parameterMap = std::move(parts.parameters);
    document.ReplaceModel(std::move(built.root), std::move(built.settings));
    document.documentKind = 0;
    document.documentFolder = folder;
    document.filePath = path;
    menuFolder.Keep();
    return true;
  } catch (...) {
    return false;
  }
}

bool OpenDocument(MenuPagelet& document, const std::string& path) {
  if (OpenFile(document, path)) return true;
  // A document made for this open is thrown away; the menu still open keeps its folder.
  if (document.filePath.empty()) SetMenuFolder(document.menuFolderBefore());
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMenuFileMaxBytes)
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kMenuFileTooLargeToOpen, path, std::to_string(kMenuFileMaxBytes >> 20));
  else
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kOpenFailed, path);
  return false;
}

bool BuildFromParameters(MenuPagelet& document) {
  try {
    LegacyMap parameters = document.parameterMap;
    LegacyBuildResult built;
    if (!BuildLegacyModel(document.descriptionMap, parameters, GetPathFolder(document.filePath),
                          document.templateFlag != 0, built)) {
      return false;
    }
    document.ReplaceModel(std::move(built.root), std::move(built.settings));
    return true;
  } catch (...) {
    return false;
  }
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
    context.tabMenu = document.model().IsTabMenu();
    return ReadClipboardDocument(xml, context);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace ob
