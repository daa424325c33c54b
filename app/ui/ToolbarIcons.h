#pragma once

#include <QIcon>

#include <vector>

namespace ob {

// The designer's own toolbar pictures, 18 x 18, drawn for each command that has a button; a null
// icon for a command without a picture of its own.
QIcon ToolbarIcon(int commandId);
// The commands that have a picture.
std::vector<int> CommandsWithToolbarIcons();

}  // namespace ob
