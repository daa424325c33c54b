#pragma once

#include "app/CUndoManager.h"
#include "model/MenuPagelet.h"
#include "settings/SettingsContext.h"
#include "tests/support/TestAppContext.h"

#include <string>
#include <vector>

class QWidget;

namespace ob::test {

// A menu, a selection and an undo history for settings pages, without the designer around them.
//
// The menu: a horizontal top-level popup with the items A, B, C and a separator; A, B and C each own
// a vertical popup (A1 A2 A3, B1 B2, C1 C2). The selection is kept as paths of child indexes, so it
// finds the nodes again after an undo has replaced the whole tree, as the task panel does when it
// refills. The collections follow the task panel's rules. Every announced label is logged and
// recorded as an undo step, as the document does.
class SettingsFixture : public SettingsContext, public UndoHost {
 public:
  SettingsFixture();

  // The node at a path of child indexes from the root ({} is the root).
  MenuNode* Node(const std::vector<int>& path) const;
  MenuNode* root() const { return menu.GetRootNode(); }
  void Select(std::vector<std::vector<int>> paths) { selected = std::move(paths); }
  // The selection a row of a collection is tested with: two records of the collection, and one
  // record that is not selected.
  void SelectForCollection(Collection collection);
  MenuNode* Unselected(Collection collection) const;

  // SettingsContext
  std::vector<MenuNode*> Nodes(Collection collection) const override;
  std::vector<GlobalSettings*> Globals(Collection collection) const override;
  int EditContentHint() const override { return hint; }
  MenuPagelet* Menu() const override { return const_cast<MenuPagelet*>(&menu); }
  void Announce(int labelId) override;

  // UndoHost
  MenuPagelet* UndoMenu() override { return &menu; }
  bool EnsureUndoModel() override { return true; }
  bool IsModified() const override { return modified; }
  void SetModified(bool m, bool) override { modified = m; }

  TestAppContext app;
  MenuPagelet menu;
  CUndoManager undo{this};
  std::vector<std::vector<int>> selected;
  std::vector<int> announced;
  int hint = 0;
  bool modified = false;
};

// Writes the widget's picture as <build>/test-output/settings/<name>.png.
bool SaveScreenshot(QWidget& widget, const std::string& name);

}  // namespace ob::test
