#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace ob {

class CCustomToolBar;
class CMainFrame;
class CMenuTreeCtrl;
class COBSlidingPanel;
class CommandTable;
class COrbaluneDoc;

// Makes the frame's menu tree with its commands in the command table and their actions (the tree's
// keys work while the tree has the focus).
CMenuTreeCtrl* CreateMenuTree(CMainFrame& frame, COrbaluneDoc& document, CommandTable& table, QWidget* parent);
// The task panel over the tree's selection.
COBSlidingPanel* CreateTaskPanel(COrbaluneDoc& document, CMenuTreeCtrl* tree, std::function<void()> showPropertiesBar,
                                 QWidget* parent);
// The tree commands in the frame's Edit menu and on the tree toolbar.
void AddTreeMenuEntries(CMainFrame& frame, QMenu* edit);
void AddTreeToolbarButtons(CMainFrame& frame, CCustomToolBar* bar);

}  // namespace ob
