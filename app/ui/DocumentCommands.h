#pragma once

#include <functional>

class QWidget;

namespace ob {

class CommandTable;
class COrbaluneDoc;

// Numbers of the document's own commands.
namespace cmd {
inline constexpr int kImportArbor = 33052, kReport = 258, kFastPublishJs = 33015;
}  // namespace cmd

// The Arbor file filter of Import.
inline constexpr const char* kArborFilter = "Velmora Arbor File(*.stm)|*.stm||";

// Registers the menu-level commands of the document that open no other area's dialog: Import,
// Vertical Menu, Report and Fast Publish JS. `saveModified` is the frame's save prompt (false when
// the user cancels).
void AddDocumentCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified);

}  // namespace ob
