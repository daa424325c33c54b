/*
 * Lists the resource files of a menu, one row with name and folder for each. The filling is a free
 * function apart from the dialog, taking the list and the column widths from its caller. The
 * dialog calls it once while it is built, so the rows show the menu as it was at that moment.
 */
#include "site/ui/CDialogResourceView.h"

#include "controls/ui/WindowPlacementUi.h"
#include "model/MenuPagelet.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/ResourceFiles.h"
#include "site/ResourceCopyRun.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ob {

void FillResourceList(QTreeWidget* list, MenuPagelet& menu, int nameWidth, int pathWidth) {
  // One string holds both column titles, separated by a line feed. value() gives an empty title
  // when a part is absent, where indexing would go out of range.
  const QStringList columns = QString::fromStdString(LoadString(ids::kResourceColumns)).split('\n');
  list->setColumnCount(2);
  list->setHeaderLabels({columns.value(0), columns.value(1)});
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->header()->resizeSection(0, nameWidth);
  list->header()->resizeSection(1, pathWidth);
  list->clear();
  // This has to come before the loop, which reads its rows from menu.resourceList.
  CollectResources(menu);
  for (const ResourceFile& row : ResourceListRows(menu.resourceList))
    list->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(row.name), QString::fromStdString(row.localPath)}));
}

CDialogResourceView::CDialogResourceView(MenuPagelet& menu, QWidget* parent) : QDialog(parent) {
  setObjectName("resourceView");
  setWindowTitle(tr("Resource File"));
  setSizeGripEnabled(true);
  list_ = new QTreeWidget;
  list_->setObjectName("resourceList");
  FillResourceList(list_, menu, 80, 260);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
  resize(400, 300);
  RestoreWindowPlacement(nullptr, this, "PUBLISHRESOURCE_DLG");
}

void CDialogResourceView::done(int result) {
  // OK, Escape and closing the window all end in done(), so the placement is saved on each of
  // these ways out, while the window is still showing.
  SaveWindowPlacement(this, "PUBLISHRESOURCE_DLG");
  QDialog::done(result);
}

}  // namespace ob
