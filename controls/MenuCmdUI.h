#pragma once

#include <string>

namespace ob {

// A popup menu as the command-UI pass sees it: items by position, each with a command id (0 for a
// separator, -1 for an item that opens a sub-menu).
class CmdUIMenu {
 public:
  virtual ~CmdUIMenu() = default;
  virtual int ItemCount() const = 0;
  virtual int ItemId(int index) const = 0;
  // The sub-menu the item opens, or null.
  virtual CmdUIMenu* SubMenu(int index) = 0;
  virtual void EnableItem(int index, bool enable) = 0;
  virtual void CheckItem(int index, int check) = 0;  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetItemText(int index, const std::string& text) = 0;
};

// What an update handler may change about one item.
class CmdUI {
 public:
  CmdUI(CmdUIMenu& menu, int index, int id) : menu_(menu), index_(index), id_(id) {}
  int id() const { return id_; }
  int index() const { return index_; }
  CmdUIMenu& menu() const { return menu_; }

  void Enable(bool enable = true) {
    menu_.EnableItem(index_, enable);
    enableChanged_ = true;
  }
  void SetCheck(int check = 1) { menu_.CheckItem(index_, check); }
  void SetText(const std::string& text) { menu_.SetItemText(index_, text); }
  bool enableChanged() const { return enableChanged_; }

 private:
  CmdUIMenu& menu_;
  int index_;
  int id_;
  bool enableChanged_ = false;
};

// The window whose handlers decide about the items.
class CmdUIOwner {
 public:
  virtual ~CmdUIOwner() = default;
  // Runs the update handler of the command, if there is one (it may also remove menu items).
  virtual void UpdateCmdUI(CmdUI& ui) = 0;
  // True when some window would carry out the command.
  virtual bool HandlesCommand(int id) = 0;
};

// System commands start here; they are never disabled for want of a handler.
inline constexpr int kFirstSystemCommand = 0xF000;

// Runs the owner's update for every item of the popup before it shows. Nothing happens for the
// system menu. An ordinary command below kFirstSystemCommand that no handler enabled or disabled
// is disabled when nobody handles it; an item opening a sub-menu is updated under the id of the
// sub-menu's first item (skipped when that is 0 or the sub-menu is empty). When an update removed
// items, the visit goes on at the item that now follows the updated one.
void UpdateMenuCmdUI(bool systemMenu, CmdUIMenu& popup, CmdUIOwner& owner);

}  // namespace ob
