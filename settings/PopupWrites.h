#pragma once

#include <vector>

// The popups of the selected popup owners, ready to be written: each owner's node is told first,
// so that the undo history keeps what it held (MenuNode::MutablePopup).
namespace ob {

class MenuNode;
class PopupSettings;

std::vector<PopupSettings*> WritablePopups(const std::vector<MenuNode*>& owners);
// The same for reading only.
std::vector<PopupSettings*> PopupsOf(const std::vector<MenuNode*>& owners);

}  // namespace ob
