#pragma once

#include <string>

namespace ob {

class MenuPagelet;

// Fast Publish JS: writes the menu's code for published pages into its script file
// (`fast_js_path`, in the encoding `fast_js_type`), then copies the menu's images and the runtime
// scripts into the folders set for them. Unless `quiet` (the "No Show Fast Tip" option), the user
// confirms first and is told of the success. A failure is always reported. True on success.
bool FastPublishJs(MenuPagelet& menu, bool quiet);

// The confirmation text of a run on that menu (strings 225 and 226).
std::string FastPublishQuestion(MenuPagelet& menu);

}  // namespace ob
