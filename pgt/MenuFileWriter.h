#pragma once

#include "platform/XmlDocument.h"

#include <map>
#include <string>
#include <string_view>

// Writers of the sections of an XML menu file. Each appends its content to the element it is given,
// with the whitespace text nodes of the file layout, and answers false on the first failure: a
// section that could not be written completely is never saved as if it had been.
namespace ob {

class CrossFrameSettings;
class GlobalSettings;
class MenuNode;
class MenuPagelet;
class PopupSettings;
class ScrollSettings;

bool WriteDescriptionSection(XmlNode section, std::map<std::string, std::string>& descriptionMap,
                             std::string_view indent);
bool WriteGlobalSection(XmlNode section, const GlobalSettings& settings, const MenuNode& root,
                        std::string_view indent);
// The `ul` list of the owner's popup; nested lists follow their item as siblings.
bool WriteItemTree(XmlNode list, const MenuNode* owner, const std::string& indent, int depth = 0);
// The `layer` of the owner's popup: its `setting`, then one `node` per child. The caller adds the
// line of the layer's closing tag.
bool WriteLayer(XmlNode layer, const MenuNode* owner, const std::string& indent, int depth = 0);
bool WriteNode(const MenuNode& node, XmlNode element, const std::string& indent);
bool WritePopupSetting(XmlNode setting, const PopupSettings* popup, const std::string& indent);
bool WriteEdgeDecoration(int edge, XmlNode element, const PopupSettings& popup);
bool WriteColumnSeparator(XmlNode element, const PopupSettings& popup);
bool WriteCrossFrameSection(const CrossFrameSettings* block, XmlNode section, std::string_view indent);
bool WriteScrollSection(const ScrollSettings& block, XmlNode section, std::string_view indent);

// The whole menu file of a document whose model exists: declaration, root and the seven sections.
bool BuildMenuDocument(XmlDocument& xml, MenuPagelet& document);
// The clipboard form of the owner's popup: root, `ul` and `layer` only.
bool BuildClipboardDocument(XmlDocument& xml, const MenuNode& owner);

}  // namespace ob
