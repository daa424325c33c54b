/*
 * Opens, saves and copies menu documents. Opening tries the XML layout first, as a token stream
 * and then as a tree, and falls back to the older text layout. Either way the new model is built
 * in separate objects and moved into the document only when complete, so a failed read leaves the
 * current model in place. Saving goes the other way: stamp the description, copy resources if
 * wanted, build the XML tree, write the file. Exceptions thrown while reading or building become
 * failure results, with the reason in a MenuFileError where the caller passes one.
 */
#include "pgt/MenuFile.h"

#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "model/PopupSettings.h"
#include "pgt/LegacyModel.h"
#include "pgt/LegacyText.h"
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "pgt/MenuStreamReader.h"
#include "pgt/XmlTree.h"
#include "platform/Encoding.h"
#include "platform/PathUtil.h"
#include "platform/XmlDocument.h"
#include "platform/XmlPullReader.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace ob {

namespace {

// The text of the exception being handled: a failure deep in reading or writing reaches the
// caller as a reason, not as a crash.
std::string CurrentExceptionText() {
  // Call this only from a catch block: the bare throw needs a current exception, and without one
  // the process terminates. bad_alloc is caught first because it is itself a std::exception.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unexpected error";
  }
}

// Clears the whole error before filling it. Line, column, offset and the reported flag therefore
// have to be set after this call, or they are lost.
void Report(MenuFileError* error, int code, const std::string& path, std::string detail) {
  if (!error) return;
  *error = MenuFileError();
  error->code = code;
  error->path = path;
  error->detail = std::move(detail);
}

const char* LegacyStatusText(LegacyStatus status) {
  switch (status) {
    case LegacyStatus::Ok: return "ok";
    case LegacyStatus::FileError: return "the file cannot be opened or read";
    case LegacyStatus::TooLarge: return "the file or one of its lines is too long";
    case LegacyStatus::NoDescription: return "the file is neither XML nor a menu in the older layout";
    case LegacyStatus::NoParameters: return "the menu's parameters are missing or not closed";
    case LegacyStatus::WrongProgId: return "the file was made for another program";
  }
  return "unknown";
}

// The bytes say they are UTF-8: no byte-order mark but UTF-8's, and an XML declaration that names
// UTF-8 or no encoding at all (XML's default).
bool SaysUtf8(std::string_view bytes) {
  // Without UTF-8's mark, a first byte FF or FE or a zero among the first two bytes points to
  // UTF-16 or UTF-32: "<" in little-endian UTF-16 is 3C 00.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  else if (bytes.size() >= 2 && (bytes[0] == '\xFF' || bytes[0] == '\xFE' || bytes[0] == '\0' || bytes[1] == '\0'))
    return false;
  if (!bytes.starts_with("<?xml")) return true;
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return true;
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return true;
  // The closing quote must be the same character as the opening one. If it is missing, the name
  // stays empty and the answer is false.
  const std::size_t close = declaration.find(declaration[open], open + 1);
  std::string name(declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "utf-8" || name == "utf8";
}

// Reads an XML menu file into fresh objects; the result code of LoadXml. A file that says it is
// UTF-8 and is not is read as RepairUtf8 reads it, and `error` (when given) says how, read or not.
int ReadXmlFile(MenuPagelet& document, const std::string& path, const std::string& folder, MenuReadResult& out,
                MenuFileError* error) {
  try {
    XmlFileBytes file;
    std::string repaired;
    Utf8Repair repair = Utf8Repair::None;
    std::size_t replaced = 0;
    std::string_view bytes;
    // A failed load is not reported here: bytes stays empty, the stream reader is skipped, and the
    // XmlDocument load below meets the same file and supplies the error.
    if (file.Load(path, kMenuFileMaxBytes)) {
      bytes = file.View();
      if (SaysUtf8(bytes) && !IsValidUtf8(bytes)) {
        repaired = RepairUtf8(bytes, repair, &replaced);
        // The view moves to the repaired copy before the file's bytes are cleared, so repaired has
        // to stay unchanged until the stream reader has returned.
        bytes = repaired;
        file.Clear();
      }
    }
    // Called on both ways that end in kLoadXmlOk, so that OpenDocument can warn about texts that
    // were changed.
    auto noteRepair = [&] {
      if (!error) return;
      error->repair = repair;
      error->replacedBytes = replaced;
    };
    // Files as the designer writes them are read while their tokens are pulled, with no tree of the
    // document in memory; anything else, and every error, goes through XmlDocument below.
    if (!bytes.empty() && StreamMenuDocument(bytes, folder, out)) {
      document.xmlDocument.reset();
      noteRepair();
      return kLoadXmlOk;
    }
    document.xmlDocument = std::make_shared<XmlDocument>();
    // Repaired text is measured against its own size, not the file limit, because a repair can
    // lengthen it: one bad byte replaced by U+FFFD takes three bytes in UTF-8.
    XmlStatus status = repaired.empty() ? document.xmlDocument->LoadFile(path, kMenuFileMaxBytes)
                                        : document.xmlDocument->LoadBytes(repaired, repaired.size());
    repaired.clear();
    file.Clear();
    if (status != XmlStatus::Ok) {
      if (error) {
        // This refers to data inside the document's XML object, so it is read before the reset
        // below.
        const XmlError& xml = document.xmlDocument->LastErrorDetail();
        Report(error, kLoadXmlNotXml, path, xml.description.empty() ? XmlStatusText(status) : xml.description);
        error->line = xml.line;
        error->column = xml.column;
        error->offset = xml.offset;
      }
      document.xmlDocument.reset();
      return kLoadXmlNotXml;
    }
    std::string detail;
    int code = ReadMenuDocument(*document.xmlDocument, folder, out, &detail);
    if (code != kLoadXmlOk) Report(error, code, path, detail);
    else noteRepair();
    document.xmlDocument.reset();
    return code;
  } catch (...) {
    Report(error, kLoadXmlError, path, CurrentExceptionText());
    document.xmlDocument.reset();
    return kLoadXmlError;
  }
}

// Call it only with a result that was read completely: the old model is replaced here. The file
// path is left to the caller.
void TakeXml(MenuPagelet& document, MenuReadResult& result) {
  document.descriptionMap = std::move(result.description);
  document.ReplaceModel(std::move(result.root), std::move(result.settings));
  document.documentKind = result.documentKind;
  document.documentFolder = std::move(result.documentFolder);
}

// How deep popups nest below the root's own (0 when no item has a popup).
int PopupDepth(const MenuNode& root) {
  int deepest = 0;
  // An explicit work list instead of recursion, so deep nesting does not use up the call stack. If
  // a root item A has a popup and an item B in it has one too, the entries are root 0, A 1 and B
  // 2, and the result is 2.
  std::vector<std::pair<const MenuNode*, int>> work{{&root, 0}};
  while (!work.empty()) {
    const auto [node, depth] = work.back();
    work.pop_back();
    deepest = std::max(deepest, depth);
    if (!node->popup) continue;
    for (const MenuNode* child : node->popup->nodes)
      if (child->popup) work.emplace_back(child, depth + 1);
  }
  return deepest;
}

// Restores the process's menu folder unless the open it was set for succeeded.
class MenuFolderScope {
 public:
  // The old folder is saved in the initializer list, before the body sets the new one.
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

std::string MenuFileError::Reason() const {
  std::string text;
  if (line > 0) text = "line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!detail.empty()) text += (text.empty() ? "" : ": ") + detail;
  return text;
}

std::string MenuFileError::Message() const {
  const std::string reason = Reason();
  return path.empty() ? reason : reason.empty() ? path : path + ": " + reason;
}

int LoadXml(MenuPagelet& document, const std::string& path) { return LoadXml(document, path, nullptr); }

int LoadXml(MenuPagelet& document, const std::string& path, MenuFileError* error) {
  MenuReadResult result;
  // Unlike OpenFile, this reads against the document's present folder, does not try the text
  // layout and changes neither filePath nor the process's menu folder.
  int code = ReadXmlFile(document, path, document.documentFolder, result, error);
  if (code == kLoadXmlOk) TakeXml(document, result);
  return code;
}

bool SaveXml(MenuPagelet& document, const std::string& path, ResourceCopier copyResources, MenuFileError* error) {
  try {
    document.xmlDocument = std::make_shared<XmlDocument>();
    if (copyResources) {
      // The copier gets a folder that ends in a slash; an empty one becomes "./". It runs before
      // the XML is built, so a failed copy means no file is written.
      std::string folder = GetPathFolder(path);
      if (folder.empty()) folder = ".";
      if (folder.back() != '/') folder += '/';
      if (!copyResources(document, folder)) {
        document.xmlDocument.reset();
        Report(error, kLoadXmlError, path, "the menu's resource files could not be copied beside the file");
        // The copier has said which file could not be copied and why.
        if (error) error->reported = true;
        return false;
      }
    }
    if (!BuildMenuDocument(*document.xmlDocument, document)) {
      document.xmlDocument.reset();
      // The builder gives no reason, so the depth is measured afterwards to tell too deep nesting
      // from other failures.
      const MenuNode* root = document.GetRootNode();
      Report(error, kLoadXmlError, path,
             root && PopupDepth(*root) > kMaxMenuDepth ? TooDeepText() : "the menu could not be turned into XML");
      return false;
    }
    std::string reason;
    const XmlStatus saved = document.xmlDocument->SaveFile(path, kMenuFileMaxBytes, &reason);
    document.xmlDocument.reset();
    if (saved != XmlStatus::Ok) {
      Report(error, kLoadXmlError, path, reason.empty() ? XmlStatusText(saved) : reason);
      // The reader refuses what is beyond the limit: such a file is never written.
      if (saved == XmlStatus::TooLarge) {
        MessageBoxResource(MB_OK | MB_ICONERROR, ids::kMenuTooLargeToSave, std::to_string(kMenuFileMaxBytes >> 20), path);
        // The message box above has already told the user. The flag is set after Report, which
        // would clear it.
        if (error) error->reported = true;
      }
      return false;
    }
    return true;
  } catch (...) {
    Report(error, kLoadXmlError, path, CurrentExceptionText());
    document.xmlDocument.reset();
    return false;
  }
}

bool SaveFile(MenuPagelet& document, const std::string& path, bool copyFlag, ResourceCopier copyResources,
              MenuFileError* error) {
  // Both stamps go into the document before SaveXml builds the tree from it. Passing data() works
  // because kMenuProgId views a string literal, which ends in a zero.
  document.SetProgID(kMenuProgId.data());
  document.StampVersion();
  // A null copier makes SaveXml skip the resource step, so resources are copied only when copyFlag
  // is set and noSavePgtResource is 0.
  return SaveXml(document, path, copyFlag && document.noSavePgtResource == 0 ? copyResources : nullptr, error);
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
    // Reads the description part only, so a file with missing or unclosed parameters can still be
    // described. On failure the document's map is not touched.
    if (ReadLegacyFile(path, parts, true) != LegacyStatus::Ok) return false;
    document.descriptionMap = std::move(parts.description);
    return true;
  } catch (...) {
    return false;
  }
}

bool OpenFile(MenuPagelet& document, const std::string& path) { return OpenFile(document, path, nullptr); }

bool OpenFile(MenuPagelet& document, const std::string& path, MenuFileError* error) {
  const std::string folder = GetPathFolder(path);
  // Set before reading starts; every return without Keep, and every exception, puts the previous
  // folder back.
  MenuFolderScope menuFolder(folder);
  try {
    MenuReadResult xml;
    MenuFileError xmlError;
    // The XML error goes into a local first, because the text layout may still succeed or give the
    // better reason.
    const int code = ReadXmlFile(document, path, folder, xml, &xmlError);
    if (code == kLoadXmlOk) {
      TakeXml(document, xml);
      if (error) {
        *error = MenuFileError();
        error->repair = xmlError.repair;
        error->replacedBytes = xmlError.replacedBytes;
      }
      document.filePath = path;
      // Has to follow TakeXml, since it works on the settings that were just moved in.
      if (document.documentKind != 2) ApplyAdvancedFlagRule(*document.GetGlobalSettings());
      menuFolder.Keep();
      return true;
    }
    LegacyParts parts;
    const LegacyStatus legacy = ReadLegacyFile(path, parts);
    if (legacy != LegacyStatus::Ok) {
      // A file that is no older menu either is reported as the XML it was meant to be.
      if (error) {
        // Well-formed XML with unusable content keeps its XML error, and so does a file without
        // description markers. A file whose description reads but whose parameter part is not
        // closed is reported with the text-layout reason instead.
        if (code != kLoadXmlNotXml || legacy == LegacyStatus::NoDescription) *error = xmlError;
        else Report(error, kLoadXmlNotMenu, path, LegacyStatusText(legacy));
      }
      return false;
    }
    // The records are kept as read: the oldest ones are upgraded afresh whenever a model is built.
    LegacyMap upgraded = parts.parameters;
    LegacyBuildResult built;
    // Builds into separate objects, so the document is still unchanged if the records cannot be
    // read.
    if (!BuildLegacyModel(parts.description, upgraded, folder, document.templateFlag != 0, built)) {
      Report(error, kLoadXmlNotMenu, path, "the menu's records cannot be read");
      return false;
    }
    document.descriptionMap = std::move(parts.description);
    // BuildFromParameters starts from this map and the description whenever the model is rebuilt.
    document.parameterMap = std::move(parts.parameters);
    document.ReplaceModel(std::move(built.root), std::move(built.settings));
    document.documentKind = 0;
    document.documentFolder = folder;
    document.filePath = path;
    menuFolder.Keep();
    return true;
  } catch (...) {
    Report(error, kLoadXmlError, path, CurrentExceptionText());
    return false;
  }
}

bool OpenDocument(MenuPagelet& document, const std::string& path, MenuFileError* error) {
  MenuFileError why;
  // A local error is always passed, even when the caller gave none, because the messages below
  // depend on its contents.
  if (OpenFile(document, path, &why)) {
    // Texts that are not what the file says they are: the user sees them before a save keeps them.
    if (why.repair == Utf8Repair::ReadAsCp1252)
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kMenuFileReadAsCp1252, path);
    else if (why.repair == Utf8Repair::Replaced)
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kMenuFileBytesReplaced, path, std::to_string(why.replacedBytes));
    if (error) *error = std::move(why);
    return true;
  }
  // A document made for this open is thrown away; the menu still open keeps its folder.
  if (document.filePath.empty()) SetMenuFolder(document.menuFolderBefore());
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked first so that an oversized file gets the message naming the limit. If the
  // size cannot be read, ec is set and the choice falls to the reason, if there is one.
  if (!ec && size > kMenuFileMaxBytes)
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kMenuFileTooLargeToOpen, path, std::to_string(kMenuFileMaxBytes >> 20));
  else if (const std::string reason = why.Reason(); !reason.empty())
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kOpenFailedBecause, path, reason);
  else
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kOpenFailed, path);
  // Set after a message has been shown on each of the three branches, so the caller can tell that
  // the user already knows.
  why.reported = true;
  if (error) *error = std::move(why);
  return false;
}

bool BuildFromParameters(MenuPagelet& document) {
  try {
    // A copy, because the upgrade rewrites records in place and a failure can leave some
    // rewritten. With the stored map untouched, each rebuild starts from the records as they were
    // read.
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
    // Failure comes back as an empty string, which CopyToClipboard takes as nothing to put.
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
    // The context carries the kind, folder, version and tab setting of the receiving document, so
    // pasted nodes are read by its rules. The document itself is not changed; adding the returned
    // nodes is up to the caller.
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
