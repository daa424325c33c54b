#pragma once

#include "platform/Encoding.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Reading and writing whole menu files for a menu document. A document never holds half of a
// file: everything is read into fresh objects and taken over only when the whole file has been
// read, and a file is written to a temporary file that replaces the old one only when complete.
namespace ob {

class MenuNode;
class MenuPagelet;

// Result codes of LoadXml.
enum LoadXmlResult {
  kLoadXmlOk = 0,
  kLoadXmlNoPlatform = 1,  // kept for the callers' sake; the XML reader is always there
  kLoadXmlNotXml = 2,      // missing, unreadable, too large, not well-formed, or carrying a DTD
  kLoadXmlNotMenu = 4,     // another root, a required section missing or unreadable
  kLoadXmlError = 8,       // anything else that went wrong while reading
};

// Why a menu file could not be read or written, for the message the designer shows: the file, what
// went wrong and, for a file that is not well-formed XML, where (line and column from 1, and the
// byte offset; 0 and -1 where no place applies).
struct MenuFileError {
  int code = kLoadXmlOk;  // a LoadXmlResult
  std::string path;
  std::string detail;
  int line = 0;
  int column = 0;
  long long offset = -1;
  // The user has been told already (a menu too large to save has a message of its own).
  bool reported = false;
  // After a successful read: how a file that says it is UTF-8, and is not, was read.
  Utf8Repair repair = Utf8Repair::None;
  std::size_t replacedBytes = 0;  // bytes shown as U+FFFD

  // "line 3, column 7: <detail>", shortened where parts are unknown.
  std::string Reason() const;
  // "<path>: line 3, column 7: <detail>", shortened where parts are unknown.
  std::string Message() const;
};

// Reads an XML menu file, resolving relative images against the document's documentFolder. On
// success the document's description, model and kind are replaced. error, when given, receives
// the reason of a failure.
int LoadXml(MenuPagelet& document, const std::string& path);
int LoadXml(MenuPagelet& document, const std::string& path, MenuFileError* error);

// Copies the menu's resource files into a folder (ending in a separator) before the menu file is
// saved there; false stops the save, after the copier has told the user what could not be copied.
// Script generation knows the resource files: its SaveResources is the one the designer passes.
using ResourceCopier = bool (*)(MenuPagelet& document, const std::string& folder);

// Writes the document. copyResources: when given, the menu's resource files are first copied beside
// the file with it. False when nothing was written; error, when given, then says why.
bool SaveXml(MenuPagelet& document, const std::string& path, ResourceCopier copyResources = nullptr,
             MenuFileError* error = nullptr);
// The template commands' save: stamps the ProgID and version, then SaveXml, copying resources with
// copyResources when copyFlag is set and the document's options allow it.
bool SaveFile(MenuPagelet& document, const std::string& path, bool copyFlag, ResourceCopier copyResources = nullptr,
              MenuFileError* error = nullptr);

// Only the description of a file (XML, else the older text layout), for template lists.
bool ReadDescription(MenuPagelet& document, const std::string& path);

// Opens a menu file of either layout. A file in the older text layout has its model built at once,
// so a file that cannot be read in full is refused here and the document keeps what it held. The
// process's menu folder becomes the file's folder on success.
bool OpenFile(MenuPagelet& document, const std::string& path);
bool OpenFile(MenuPagelet& document, const std::string& path, MenuFileError* error);
// The designer's open: OpenFile, and when it fails message 51004 followed by the reason (for broken
// XML with its line and column), or 61740 for a file beyond kMenuFileMaxBytes; a new document that
// failed to open gives the menu folder back. error, when given, receives the reason as well. A file
// read although it is not the UTF-8 it says it is opens with a warning that says how it was read.
bool OpenDocument(MenuPagelet& document, const std::string& path, MenuFileError* error = nullptr);
// Builds the model afresh from the parameter map of an older text file (upgrading a copy of the
// oldest records first: the map keeps the records as read); false leaves the document as it was.
bool BuildFromParameters(MenuPagelet& document);

// The clipboard form of the owner's popup (the bytes put on the clipboard); empty on failure.
std::string CopyToClipboardBytes(const MenuNode& owner);
// The nodes of clipboard bytes under a new root, read as the document reads pasted nodes (its kind,
// image folder and version); null when the bytes are not a menu clipboard or do not read.
std::unique_ptr<MenuNode> PasteFromClipboardBytes(MenuPagelet& document, std::string_view bytes);

// Where the designer's private clipboard format travels.
inline constexpr const char* kClipboardMimeType =
    "application/x-orbalune-menu;id=9CAF76A6-1449-11d4-BC50-00400533C4C1";
// Clipboard contents beyond this are not parsed.
inline constexpr std::size_t kClipboardMaxBytes = std::size_t(64) << 20;

}  // namespace ob
