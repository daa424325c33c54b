#pragma once

#include <functional>

class QWidget;

namespace ob {

class CommandTable;
class COrbaluneDoc;

namespace cmd {
inline constexpr int kStartPage = 165, kSaveAsTemplate = 153, kManageTemplates = 166, kApplyTemplate = 32801;
}  // namespace cmd

// The template commands (start page, Save as Template, Manage Templates, Apply Template to Menu)
// on the designer's open document; installs the font list editor for the run of the frame.
// `saveModified` offers to save the open menu (false when the user cancelled).
void AddTemplateCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified);

}  // namespace ob
