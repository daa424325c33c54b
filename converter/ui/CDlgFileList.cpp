/*
 * Shows a list of paths and opens the selected file or its folder through one replaceable opener.
 * Selection changes drive the two buttons, and the slots read the selected row again when they
 * run. Column width and window position are read from the profile in the constructor and written
 * back in the destructor, so they are kept however the dialog is closed.
 */
#include "converter/ui/CDlgFileList.h"

#include "controls/MessageBoxResource.h"
#include "converter/ConverterSettings.h"
#include "converter/ui/TessarineText.h"
#include "platform/Profile.h"

#include <QDesktopServices>

#include <cerrno>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QUrl>

namespace ob {

std::function<bool(const std::string&)>& CDlgFileList::Opener() {
  // The static is created at the first call and handed out by reference, so assigning to the
  // result changes the opener for every dialog, including those already open.
  static std::function<bool(const std::string&)> opener = [](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  return opener;
}

CDlgFileList::CDlgFileList(const std::vector<std::string>& paths, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tsr(DialogTextId(112, 1000)));
  setObjectName("CDlgFileList");
  list_ = new QTreeWidget(this);
  list_->setObjectName("list1026");
  list_->setColumnCount(1);
  list_->setHeaderLabels({Tsr(208)});
  list_->setRootIsDecorated(false);
  list_->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its file name
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  open_ = new QPushButton(Tsr(DialogTextId(112, 1027)), this);
  explore_ = new QPushButton(Tsr(DialogTextId(112, 1028)), this);
  auto* close = new QPushButton(Tsr(DialogTextId(112, 1029)), this);
  open_->setObjectName("open1027");
  explore_->setObjectName("explore1028");
  close->setObjectName("close");

  // the list takes all the room; the buttons keep to the right edge, Close to the bottom corner
  auto* grid = new QGridLayout(this);
  grid->addWidget(list_, 0, 0, 4, 1);
  grid->addWidget(open_, 0, 1);
  grid->addWidget(explore_, 1, 1);
  grid->setRowStretch(2, 1);
  grid->addWidget(close, 3, 1, Qt::AlignBottom);
  setSizeGripEnabled(true);
  resize(520, 300);
  // The smallest size is the layout's hint, capped at the default in each direction: a hint of 600
  // by 200 gives 520 by 200.
  setMinimumSize(sizeHint().boundedTo(QSize(520, 300)));

  for (const std::string& p : paths) new QTreeWidgetItem(list_, {QString::fromStdString(p)});
  list_->setColumnWidth(0, LoadColumnWidth(kFileListSection, 0, 300, 100));
  StoredPlacement placement;
  // A missing, unreadable or empty rectangle is ignored, and the default size above stands.
  if (ParsePlacement(GetProfileString(kFileListSection, "Position"), placement) && placement.right > placement.left &&
      placement.bottom > placement.top) {
    setGeometry(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
  }

  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CDlgFileList::UpdateButtons);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &CDlgFileList::OnOpen);
  connect(open_, &QPushButton::clicked, this, &CDlgFileList::OnOpen);
  connect(explore_, &QPushButton::clicked, this, &CDlgFileList::OnExplore);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Nothing is selected yet, so this starts both buttons disabled.
  UpdateButtons();
}

CDlgFileList::~CDlgFileList() {
  // The child widgets are still alive here; the base class deletes them after this body.
  SaveColumnWidth(kFileListSection, 0, list_->columnWidth(0));
  // For a maximized window the normal geometry is the size it returns to, which is the one worth
  // storing.
  const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
  // Right and bottom are computed as left plus width and top plus height, because QRect::right()
  // is one less. With left 100 and width 520 this stores 620, and the constructor gets 620 - 100 =
  // 520 back, so the window does not shrink each time.
  StoredPlacement p{r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), isMaximized() ? 3 : 1, 0};
  WriteProfileString(kFileListSection, "Position", FormatPlacement(p));
}

QString CDlgFileList::Selected() const {
  const auto items = list_->selectedItems();
  // Single selection is set, so the first item is the only one.
  return items.isEmpty() ? QString() : items.first()->text(0);
}

void CDlgFileList::UpdateButtons() {
  const bool any = !list_->selectedItems().isEmpty();
  open_->setEnabled(any);
  explore_->setEnabled(any);
}

void CDlgFileList::OnOpen() {
  const QString path = Selected();
  // A double click reaches this slot without passing the buttons' enabled state, so an empty
  // selection is checked here as well.
  if (path.isEmpty()) return;
  if (!Opener()(path.toStdString())) {
    // The opener only reports failure, so the reason is worked out afterwards: a file that exists
    // had nothing to open it, otherwise it is gone.
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", QFileInfo::exists(path) ? GetErrorText(EOPNOTSUPP) : GetErrorText(ENOENT));
  }
}

void CDlgFileList::OnExplore() {
  const QString path = Selected();
  if (path.isEmpty()) return;
  // file managers differ in how they select a file; its folder opened is what all of them can do
  if (!Opener()(QFileInfo(path).absolutePath().toStdString())) {
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", GetErrorText(ENOENT));
  }
}

}  // namespace ob
