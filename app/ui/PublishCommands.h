#pragma once

class QWidget;

namespace ob {

class CommandTable;
class COrbaluneDoc;

namespace cmd {
inline constexpr int kPublish = 32784, kPublishJs = 33042, kViewCopyCode = 33044, kViewCopyResource = 33046;
}  // namespace cmd

// The publishing commands of the document, and the designer's own prompts of the copy runs (the
// overwrite question and the Copy Support Files dialog).
void AddPublishCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document);

}  // namespace ob
