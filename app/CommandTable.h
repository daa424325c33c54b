#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ob {

// What an update handler decides about a command: menu items, toolbar buttons and tests read it.
struct CommandState {
  bool enabled = true;
  int checked = 0;                  // 0 clear, 1 checked, 2 indeterminate
  std::optional<std::string> text;  // a new text for the menu item
};

// Where a command handler sits in the routing: a command goes to the first target, in this order,
// whose handler takes it.
enum CommandRoute {
  kRouteRecentFiles = 0,
  kRouteTreeBar = 1,  // the menu tree control, then the undo manager
  kRouteUndo = 2,
  kRouteView = 3,
  kRouteDocument = 4,
  kRouteFrame = 5,
  kRouteApp = 6,
};

// The designer's commands by numeric id. Menus, toolbar buttons, accelerators and tests all run a
// command through Run, and ask Update for its enabled, checked and text state.
class CommandTable {
 public:
  // A handler returns false when it does not take the command after all, so routing goes on.
  using Handler = std::function<bool(int id)>;
  // An update handler returns false when it has nothing to say about the command.
  using Updater = std::function<bool(int id, CommandState& state)>;

  // Handles the ids first..last at the route's place.
  void Add(int first, int last, int route, Handler handler, Updater updater = {});
  void Add(int id, int route, std::function<void()> handler, std::function<void(CommandState&)> updater = {});
  // Drops every handler of that route (its target is going away).
  void RemoveRoute(int route);

  // Runs the command; false when no handler took it.
  bool Run(int id) const;
  // The command's state; a command that no handler takes is disabled.
  CommandState Update(int id) const;
  bool Handles(int id) const;

 private:
  struct Entry {
    int first, last, route;
    Handler handler;
    Updater updater;
    std::size_t order;
  };
  std::vector<const Entry*> Route(int id) const;
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace ob
