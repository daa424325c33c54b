#pragma once

#include "platform/XmlDocument.h"

#include <map>
#include <memory>
#include <string>

// Readers of the sections of an XML menu file. They are lenient about values (a missing element or
// attribute leaves the field as the new record has it) and strict about structure (a missing
// required section or a tree that does not match its layer fails the whole read).
namespace ob {

class CrossFrameSettings;
class GlobalSettings;
class ItemSettings;
class MenuNode;
class NodeAppender;
class PopupSettings;
class ScrollSettings;

// What a read depends on besides the XML: the kind of document (2 reads tree-menu nodes in their
// reduced form), the base folder of relative image paths (the global section may move it to the
// site's image folder) and the version text whose popups need their corner sizes converted.
struct MenuReadMemos;

struct MenuReadContext {
  // What equal elements read to, kept while one file is read (none: every element is read anew).
  MenuReadMemos* memos = nullptr;
  int documentKind = 1;
  std::string documentFolder;
  std::string version;
  // The receiving menu is a tab menu (its items share heights in every popup).
  bool tabMenu = false;
};

// Fills `map` with exactly the six description entries; false (map untouched) when one is missing
// or the ProgID is not accepted.
bool ReadDescriptionSection(XmlNode section, std::map<std::string, std::string>& map);
bool ReadGlobalSection(XmlNode section, GlobalSettings& settings, MenuReadContext& context, int& topState);
// Gives the owner a popup and appends one node per entry of the list.
bool ReadItemTree(XmlNode list, MenuNode* owner, NodeAppender& appender, int depth = 0);
bool ReadLayer(XmlNode layer, MenuNode* owner, const MenuReadContext& context, int depth = 0);
bool ReadNode(XmlNode element, MenuNode* node, const MenuReadContext& context);
bool ReadItemNode(XmlNode element, ItemSettings* item, const MenuReadContext& context);
bool ReadTreeNodeTexts(XmlNode element, MenuNode* node);
bool ReadTreeNodeAttributes(XmlNode element, MenuNode* node);
bool ReadPopupSetting(XmlNode setting, PopupSettings* popup, const MenuReadContext& context);
bool ReadEdgeDecoration(int edge, XmlNode element, PopupSettings& popup, const MenuReadContext& context);
bool ReadColumnSeparator(XmlNode element, PopupSettings& popup, const MenuReadContext& context);
bool ReadCrossFrameSection(XmlNode section, CrossFrameSettings& block);
bool ReadScrollSection(XmlNode section, ScrollSettings& block, const MenuReadContext& context);

// A whole menu file read into fresh objects; the document takes them only when all went well.
struct MenuReadResult {
  std::map<std::string, std::string> description;
  std::unique_ptr<GlobalSettings> settings;
  std::unique_ptr<MenuNode> root;
  int documentKind = 0;
  std::string documentFolder;

  MenuReadResult();
  ~MenuReadResult();
  MenuReadResult(MenuReadResult&&) noexcept;
  MenuReadResult& operator=(MenuReadResult&&) noexcept;
};

// Reads a parsed menu file: 0 on success, 4 for another root element, a missing required section
// or a section that cannot be read (detail, when given, says which). documentFolder is the folder
// of the file. A file without a menu name gets a new one.
int ReadMenuDocument(const XmlDocument& xml, const std::string& documentFolder, MenuReadResult& out,
                     std::string* detail = nullptr);

// The nodes of a clipboard document under a new root, read as the receiving document reads them;
// null when the document is not a menu clipboard or does not read.
std::unique_ptr<MenuNode> ReadClipboardDocument(const XmlDocument& xml, const MenuReadContext& context);

}  // namespace ob
