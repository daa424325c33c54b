/*
 * Lets the user choose two cursors for a menu, one for items with a link and one for items
 * without, from two lists of eight rows. A CursorList per side translates between the stored path
 * and the row and holds the custom cursor file. A chosen row goes through ItemChosen to Write, and
 * a file goes through Browse, which loads it, shows it in the custom row and writes it. Rows set
 * by the program are hidden from this path by updating_, and selected_ remembers the last valid
 * row of each side.
 */
#include "settings/ui/COBSettingsPageGlobalCursor.h"

#include "controls/ui/FileDialogs.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/GlobalSettings.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace ob {

namespace {
constexpr int kModifyCursor = 176;
constexpr unsigned kCursorFilter = 158;


// A picture of a cursor shape for the lists (the shapes themselves belong to the browser).
QIcon ShapeIcon(int index) {
  // The canvas has the icon size of the lists and starts transparent, so the list background shows
  // around the shape.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  // The index is the row in the list. Rows 0 and 7 have no case of their own and both get the
  // plain arrow.
  switch (index) {
    case 2:  // crosshair
      p.drawLine(16, 4, 16, 28);
      p.drawLine(4, 16, 28, 16);
      break;
    case 3: {  // help: arrow and question mark
      QPainterPath arrow;
      arrow.addPolygon(QPolygonF({QPointF(6, 4), QPointF(6, 24), QPointF(11, 19), QPointF(16, 26), QPointF(18, 24),
                                  QPointF(14, 18), QPointF(20, 18), QPointF(6, 4)}));
      p.drawPath(arrow);
      p.drawText(QRect(18, 2, 14, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case 4:  // text
      p.drawLine(16, 6, 16, 26);
      p.drawLine(12, 6, 20, 6);
      p.drawLine(12, 26, 20, 26);
      break;
    case 5:  // move
      p.drawLine(16, 4, 16, 28);
      p.drawLine(4, 16, 28, 16);
      p.drawLine(16, 4, 13, 8);
      p.drawLine(16, 4, 19, 8);
      p.drawLine(16, 28, 13, 24);
      p.drawLine(16, 28, 19, 24);
      break;
    case 6:  // wait
      p.drawEllipse(QPointF(16, 16), 10, 10);
      p.drawLine(16, 16, 16, 9);
      p.drawLine(16, 16, 21, 16);
      break;
    case 1:  // hand
      p.drawRoundedRect(10, 12, 14, 14, 3, 3);
      p.drawRoundedRect(12, 3, 4, 12, 2, 2);
      break;
    default: {  // pointer and custom
      QPainterPath arrow;
      arrow.addPolygon(QPolygonF({QPointF(8, 4), QPointF(8, 26), QPointF(13, 21), QPointF(18, 29), QPointF(21, 27),
                                  QPointF(16, 20), QPointF(23, 20), QPointF(8, 4)}));
      p.drawPath(arrow);
      break;
    }
  }
  return QIcon(pixmap);
}

// Makes a list icon from a loaded cursor, or the plain arrow when the picture is not valid.
QIcon PictureIcon(const CursorPicture& picture) {
  if (!picture.image.IsValid()) return ShapeIcon(0);
  // This QImage uses the bits of the picture without copying them, so the picture must stay alive
  // until the pixmap is made.
  const QImage image(picture.image.bits(), picture.image.width(), picture.image.height(), picture.image.bytesPerLine(),
                     QImage::Format_RGBA8888);
  // The proportions are kept: a picture of 64 by 32 becomes 32 by 16.
  return QIcon(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QString FileName(const std::string& path) { return QString::fromStdString(std::string(PathFileNamePart(path))); }
}  // namespace

COBSettingsPageGlobalCursor::COBSettingsPageGlobalCursor(QWidget* parent)
    : COBSettingsPage(4176, tr("Global - Cursor "), parent) {}

// Keeps both custom paths for the next run; OnInitDialog reads them back under the same keys.
COBSettingsPageGlobalCursor::~COBSettingsPageGlobalCursor() {
  WriteProfileString("Custom Cursor", "Link", link_.CustomPath());
  WriteProfileString("Custom Cursor", "Unlink", noLink_.CustomPath());
}

// No control is bound to a field by the table. This page stores its values through Write.
BindingTable COBSettingsPageGlobalCursor::Table() { return {}; }

// Hands out the dialog function by reference, so a caller can put another one in its place. It
// takes the starting folder, where empty leaves the dialog's own choice, and returns an empty
// string when the user cancels.
std::function<std::string(const std::string&)>& COBSettingsPageGlobalCursor::CursorFileDialog() {
  static std::function<std::string(const std::string&)> dialog = [](const std::string& folder) {
    CCustomDialog d(true, QStringLiteral("cur"), QString(), FilterListFromText(LoadString(kCursorFilter)));
    if (!folder.empty()) d.setDirectory(QString::fromStdString(folder));
    d.setFileMode(QFileDialog::ExistingFile);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front().toStdString()
                                                                          : std::string();
  };
  return dialog;
}

void COBSettingsPageGlobalCursor::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  // Side 0 is the cursor without a link and side 1 the one with a link. The same numbers index
  // pending_ and selected_, and 2 * l places the sides in grid columns 0 and 2.
  for (int l = 0; l < 2; ++l) {
    const bool link = l == 1;
    auto* list = new QListWidget(this);
    list->setObjectName(link ? ctl::kCursorLinkList : ctl::kCursorNoLinkList);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setGridSize(QSize(80, 60));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    // The rows must follow the index order of CursorList, because a row number is passed to it
    // unchanged.
    for (int i = 0; i < 8; ++i) list->addItem(new QListWidgetItem(ShapeIcon(i), QString::fromStdString(LoadString(CursorTextId(i)))));
    auto* browse = new CImageButton(this);
    browse->setObjectName(link ? ctl::kCursorLinkBrowse : ctl::kCursorNoLinkBrowse);
    browse->setText(link ? tr("B&rowse...") : tr("&Browse..."));
    browse->SetBitmap(4, PageBitmap(4113));
    AddToolTip(0, browse);
    auto* label = new PlainLabel(link ? tr("&Linking cursor:") : tr("&No linking cursor: "), this);
    label->setObjectName(link ? ctl::kCursorLinkLabel : ctl::kCursorNoLinkLabel);
    label->setBuddy(list);
    grid->addWidget(label, 0, 2 * l);
    grid->addWidget(browse, 0, 2 * l + 1, Qt::AlignRight);
    grid->addWidget(list, 1, 2 * l, 1, 2);
    (link ? linkList_ : noLinkList_) = list;
    // currentRowChanged also fires when the program sets the row, so updating_ is tested before
    // the row counts as a choice.
    connect(list, &QListWidget::currentRowChanged, this, [this, link](int row) {
      if (!updating_) ItemChosen(link, row);
    });
    connect(browse, &CImageButton::clicked, this, [this, link] { Browse(link); });
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(200);
    // Runs 200 ms after the custom row was picked without a file. If the user cancels, the path is
    // still empty and the list returns to the earlier row: with row 2 chosen before, row 2 is
    // marked again.
    connect(timer, &QTimer::timeout, this, [this, link] {
      Browse(link);
      CursorList& c = cursors(link);
      Select(link, c.CustomPath().empty() ? selected_[link ? 1 : 0] : kCursorCustom);
    });
    pending_[l] = timer;
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
  // The custom cursor files of the last run.
  for (bool link : {false, true}) {
    const std::string path = GetProfileString("Custom Cursor", link ? "Link" : "Unlink", "");
    // A remembered file that no longer loads is passed over, and the custom row keeps its standard
    // text and icon.
    if (!path.empty() && cursors(link).LoadCustom(path, false) != CursorList::kLoadFailed) ShowCustom(link);
  }
}

// Marks a row and scrolls to it without writing anything, since updating_ keeps ItemChosen out.
void COBSettingsPageGlobalCursor::Select(bool link, int index) {
  QListWidget* l = list(link);
  updating_ = true;
  l->setCurrentRow(index);
  if (l->item(index)) l->scrollToItem(l->item(index));
  updating_ = false;
}

// Puts the file name and picture of the custom cursor into its row. The path must have been loaded
// into the CursorList before.
void COBSettingsPageGlobalCursor::ShowCustom(bool link) {
  const CursorList& c = cursors(link);
  QListWidgetItem* item = list(link)->item(kCursorCustom);
  if (!item) return;
  updating_ = true;
  item->setText(FileName(c.CustomPath()));
  item->setIcon(PictureIcon(c.CustomPicture()));
  updating_ = false;
}

void COBSettingsPageGlobalCursor::RefreshFromSelection() {
  SettingsContext* ctx = context();
  GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  if (!g || ctx->Globals(Collection::GlobalSettings).empty()) return;
  // An empty value shows the cursor the menu uses for it; showing the page writes nothing.
  for (bool link : {false, true}) {
    CursorList& c = cursors(link);
    // Looking up a stored value may change the custom path of the list. Comparing it before and
    // after tells whether the custom row must be redrawn.
    const std::string before = c.CustomPath();
    const int index = c.IndexOfValue((link ? g->cursor_link : g->cursor_nolink).GetPath());
    if (c.CustomPath() != before) ShowCustom(link);
    selected_[link ? 1 : 0] = index;
    Select(link, index);
  }
}

// Stores the value in each global settings record of the selection and announces the change once.
// With no record nothing is announced.
void COBSettingsPageGlobalCursor::Write(bool link, const std::string& value) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(Collection::GlobalSettings)) {
    (link ? g->cursor_link : g->cursor_nolink).SetPath(value);
    written.push_back({nullptr, g});
  }
  if (written.empty()) return;
  SettingsEdit::NotifyWritten(written, *ctx);
  Announce(kModifyCursor);
}

void COBSettingsPageGlobalCursor::ItemChosen(bool link, int index) {
  // A list without a current row reports -1, which is no choice.
  if (index < 0) return;
  CursorList& c = cursors(link);
  if (index == kCursorCustom && c.CustomPath().empty()) {
    // Custom without a file: the file dialog opens once the click has settled.
    pending_[link ? 1 : 0]->start();
    return;
  }
  // Reached only for a row that can be written. The custom row without a file returns above and
  // leaves the old number for the timer to go back to.
  selected_[link ? 1 : 0] = index;
  Write(link, c.ValueOfIndex(index));
}

// Asks for a cursor file, starting in the folder of the present one if that file still exists. A
// cancelled dialog or a failed load leaves the stored value and the selection alone.
void COBSettingsPageGlobalCursor::Browse(bool link) {
  CursorList& c = cursors(link);
  const std::string folder = FileExists(c.CustomPath()) ? GetPathFolderNoSlash(c.CustomPath()) : std::string();
  const std::string chosen = CursorFileDialog()(folder);
  if (chosen.empty()) return;
  const CursorList::LoadResult result = c.LoadCustom(chosen, true);
  if (result == CursorList::kLoadFailed) return;
  ShowCustom(link);
  selected_[link ? 1 : 0] = kCursorCustom;
  Select(link, kCursorCustom);
  // Select does not lead to ItemChosen, so the path has to be written here explicitly.
  Write(link, c.CustomPath());
}

// Shares one page between callers; the QPointer turns null if the page is deleted, and the next
// call builds a fresh one.
COBSettingsPageGlobalCursor* GetSettingsPageGlobalCursor() {
  static QPointer<COBSettingsPageGlobalCursor> page;
  if (!page) page = new COBSettingsPageGlobalCursor;
  return page;
}

}  // namespace ob
