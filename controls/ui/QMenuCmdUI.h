#pragma once

#include "controls/MenuCmdUI.h"

#include <map>
#include <memory>

class QAction;
class QMenu;

namespace ob {

// A Qt menu for the command-UI pass. An action's command id is its data() as an integer (0 when it
// has none, so such actions are passed over like separators).
class QMenuCmdUI : public CmdUIMenu {
 public:
  explicit QMenuCmdUI(QMenu* menu);
  ~QMenuCmdUI() override;

  int ItemCount() const override;
  int ItemId(int index) const override;
  CmdUIMenu* SubMenu(int index) override;
  void EnableItem(int index, bool enable) override;
  void CheckItem(int index, int check) override;
  void SetItemText(int index, const std::string& text) override;

 private:
  QAction* ActionAt(int index) const;
  QMenu* menu_;
  std::map<QMenu*, std::unique_ptr<QMenuCmdUI>> subMenus_;
};

// UpdateMenuCmdUI over a Qt menu (for its aboutToShow).
void UpdateMenuCmdUI(bool systemMenu, QMenu* popup, CmdUIOwner& owner);

}  // namespace ob
