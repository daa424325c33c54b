#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace ob {

class CommandTable;
class COrbaluneDoc;

namespace cmd {
inline constexpr int kStartPage = 165, kSaveAsTemplate = 153, kManageTemplates = 166, kApplyTemplate = 32801;
// The library windows of the Advanced menu's "Libraries" submenu.
inline constexpr int kImageLibrary = 704100, kBackgroundLibrary = 704101, kAddSurround = 704102,
                     kItemStyleLibrary = 704103;
}  // namespace cmd

// The entries of the "Libraries" submenu: command id and menu text.
std::vector<std::pair<int, std::string>> LibraryMenuEntries();

// The picture, background, surround and item style library commands: the windows of the
// "Libraries" submenu, and the item style commands (apply, save, replace, rename, delete,
// settings) on the item style panel shown last.
void AddLibraryItemCommands(CommandTable& commands, QWidget* frame);

// The template commands (start page, Save as Template, Manage Templates, Apply Template to Menu)
// on the designer's open document; installs the font list editor for the run of the frame.
// `saveModified` offers to save the open menu (false when the user cancelled).
void AddTemplateCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified);

}  // namespace ob
