/*
 * Sets up the toolkit's file and folder dialogs and adds thumbnails, an encoding list or a status
 * line to them. Each dialog gets its options, mode and, for files, its filters first, then goes
 * through PrepareFileDialog, which sizes the details columns, installs a one-time widening for the
 * first show and, for file dialogs, restores and records the last folder in the profile. A file
 * name given by the caller is selected after that, so its folder wins over the remembered one. The
 * extra widgets are found or placed through the dialog's inner object names and grid layout, and
 * each such step is skipped when the part is not found.
 */
#include "controls/ui/FileDialogs.h"

#include "controls/ControlMetrics.h"
#include "controls/MessageBoxResource.h"
#include "platform/Image.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace ob {

namespace {
constexpr unsigned kImageFilter = 222;
constexpr unsigned kNotAnImage = 303;
constexpr unsigned kEncodingLabel = 204;
// This string holds the names separated by semicolons; their order gives the encoding index.
constexpr unsigned kEncodingNames = 205;

constexpr const char* kFileDialogSection = "File Dialogs";
constexpr const char* kLastFolder = "Last Folder";

// Picture files show a small copy of themselves; folders, places and other files the system's icons.
class ThumbnailIconProvider : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    // Files of 8 MiB or more get the system's icon without being opened as pictures.
    if (info.isFile() && info.size() < 8 * 1024 * 1024) {
      QImageReader reader(info.absoluteFilePath());
      if (reader.canRead()) {
        // The size must be set before read(). The proportions stay, and small pictures grow too:
        // 640 x 320 becomes 64 x 32, 16 x 16 becomes 64 x 64.
        reader.setScaledSize(reader.size().scaled(64, 64, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
      }
    }
    return QFileIconProvider::icon(info);
  }
  // Overriding one icon() hides the other overload in this class, so it is passed on here.
  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
};

// The widest of the texts in the font, with room for the cell's margins.
int TextRoom(const QFontMetrics& metrics, const QStringList& texts) {
  int width = 0;
  for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
  return width + 2 * metrics.averageCharWidth() + 8;
}

// The details list's columns sized to what they show (sizes, the types of the files the filters let
// through, dates as the list writes them).
void FitColumns(QFileDialog& dialog, QTreeView& tree) {
  QHeaderView* header = tree.header();
  // Columns 1 to 3 are taken as size, type and date; a list with fewer than four columns is left
  // as it is.
  if (header->count() < 4) return;
  const QFontMetrics metrics(tree.font());
  // The home folder stands for any folder, to get the system's type text for one.
  QStringList types{QFileIconProvider().type(QFileInfo(QDir::homePath()))};
  const QMimeDatabase mimes;
  for (const QString& filter : dialog.nameFilters()) {
    // "Images (*.gif *.jpg)" gives "*.gif *.jpg". The last brackets count, so a name may have its
    // own; a filter without brackets is all patterns.
    const int open = filter.lastIndexOf('('), close = filter.lastIndexOf(')');
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts)) {
      // Patterns such as "*" or "*.tar.*" name no single type and add nothing to measure.
      if (!pattern.startsWith(QLatin1String("*.")) || pattern.count('*') > 1) continue;
      // "*.gif" becomes the name "x.gif"; matching by extension needs no such file to exist.
      types << mimes.mimeTypeForFile(QStringLiteral("x") + pattern.mid(1), QMimeDatabase::MatchExtension).comment();
    }
  }
  // Indexed by column. Column 0, the names, stays empty because the loop below starts at 1; the
  // size and date are long samples, the date with two digits in day, month, hour and minute.
  const QStringList shown[4] = {
      {}, {QStringLiteral("1023.99 KiB")}, types,
      {QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)}};
  for (int column = 1; column < 4; ++column) {
    const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
    const int wanted = TextRoom(metrics, shown[column] + QStringList{caption});
    // Columns only grow here; one that is already wider keeps its width.
    header->resizeSection(column, std::max(header->sectionSize(column), wanted));
  }
}

// Widens the dialog as it opens, its layout done and before it is on the screen (and placed over its
// owner), until the details list holds its columns without a scroll bar.
class ColumnRoom : public QObject {
 public:
  // Owned by the dialog, so it goes with it even if the dialog is never shown.
  ColumnRoom(QFileDialog& dialog, QTreeView& tree) : QObject(&dialog), tree_(tree) { dialog.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = static_cast<QWidget*>(watched);
    // Room for the vertical scroll bar is set aside whether or not it shows yet. With a viewport
    // of 500, a bar of 16 and columns of 620, 136 are missing, and a dialog of 800 grows to 936,
    // or to 900 on a screen with 1000 available.
    const int room = tree_.viewport()->width() - tree_.verticalScrollBar()->sizeHint().width();
    const int missing = tree_.header()->length() - room;
    if (missing > 0) {
      int width = dialog->width() + missing;
      if (const QScreen* screen = dialog->screen()) width = std::min(width, screen->availableGeometry().width() * 9 / 10);
      // The screen limit may lie below the present width; the dialog is never made narrower.
      dialog->resize(std::max(width, dialog->width()), dialog->height());
    }
    // The work is done once. The object is still inside its own event filter, so it may not delete
    // itself directly.
    watched->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  QTreeView& tree_;
};
}  // namespace

// Mode and filters must be set before this call: the filters decide the width of the type column,
// and the Directory mode ends it before the folder memory.
void PrepareFileDialog(QFileDialog& dialog) {
  if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    FitColumns(dialog, *tree);
    new ColumnRoom(dialog, *tree);
  }
  if (dialog.fileMode() == QFileDialog::Directory) return;
  const QString last = QString::fromStdString(GetProfileString(kFileDialogSection, kLastFolder));
  // The remembered folder may have gone since; then the dialog keeps the folder it has.
  if (!last.isEmpty() && QFileInfo(last).isDir()) dialog.setDirectory(last);
  QObject::connect(&dialog, &QFileDialog::accepted, &dialog, [&dialog] {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    // With several files chosen the first one decides: /a/b/c.gif stores /a/b.
    WriteProfileString(kFileDialogSection, kLastFolder, QFileInfo(chosen.front()).absolutePath().toStdString());
  });
}

QStringList FilterListFromText(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Texts come in pairs of name and patterns. "Images (*.gif;*.jpg)|*.gif;*.jpg||" gives "Images
  // (*.gif *.jpg)"; the empty name after it ends the list, and a last name without patterns is
  // dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Here a file name need not have a dot: "all files" is every name.
    if (patterns.trimmed() == QLatin1String("*.*")) patterns = QStringLiteral("*");
    QString name = parts[i];
    const int paren = name.indexOf('(');
    // The name's own brackets are cut because the patterns are added in brackets below and would
    // appear twice. A name that starts with a bracket stays whole.
    if (paren > 0) name = name.left(paren).trimmed();
    out << QStringLiteral("%1 (%2)").arg(name, patterns);
  }
  return out;
}

// ---- CCustomDialog ----

CCustomDialog::CCustomDialog(bool open, const QString& defaultExtension, const QString& fileName,
                             const QStringList& filters, QWidget* parent)
    : QFileDialog(parent) {
  // Comes first because the list views and the layout used later belong to the toolkit's own
  // dialog, not to a native one.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setDefaultSuffix(defaultExtension);
  setNameFilters(filters);
  PrepareFileDialog(*this);
  if (!fileName.isEmpty()) selectFile(fileName);
  // Kept before the thumbnails change it, for the destructor to put back.
  viewModeBefore_ = viewMode();
  // The dialog does not own its icon provider, and its file model may still ask it while the dialog
  // goes: one provider, stateless, serves every dialog of the process.
  static ThumbnailIconProvider* const thumbnails = new ThumbnailIconProvider;
  setIconProvider(thumbnails);
}

CCustomDialog::~CCustomDialog() {
  // The thumbnails belong to this dialog: the view the file dialogs keep between runs stays as it was.
  setViewMode(viewModeBefore_);
}

void CCustomDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  // Switches a tenth of a second after the dialog is shown. With the dialog as the receiver, the
  // call is dropped if the dialog is destroyed earlier.
  QTimer::singleShot(100, this, &CCustomDialog::ShowThumbnails);
}

void CCustomDialog::ShowThumbnails() {
  auto* list = findChild<QListView*>(QStringLiteral("listView"));
  if (!list) return;
  // The dialog must leave its details tree, or the icons would be laid out in a view that is not
  // on show.
  setViewMode(QFileDialog::List);
  list->setViewMode(QListView::IconMode);
  list->setIconSize(QSize(64, 64));
  // Around a 64 x 64 icon this leaves 32 across and 26 down, for the gap and the file name.
  list->setGridSize(QSize(96, 90));
  list->setWrapping(true);
  thumbnails_ = true;
}

bool BrowseImageToEdit(QWidget* dialog, QLineEdit* edit) {
  CCustomDialog files(true, QStringLiteral("gif"), QString(), FilterListFromText(LoadString(kImageFilter)), nullptr);
  (void)dialog;
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return false;
  const QString path = files.selectedFiles().front();
  if (edit) edit->setText(path);
  if (!path.isEmpty()) {
    // Loaded just to learn whether the file is a picture; the result is thrown away. A null edit
    // skips the text but not this test.
    Image image;
    if (!image.Load(path.toStdString())) MessageBoxResource(MB_OK | MB_ICONWARNING, kNotAnImage);
  }
  return true;
}

// ---- CFileDialogEx ----

CFileDialogEx::CFileDialogEx(QWidget* parent, const QStringList& filters, bool open, const QString& defaultExtension,
                             const QString& fileName, int encodingIndex)
    : QFileDialog(parent), encoding_(encodingIndex) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // ".txt" and "txt" both give "txt"; one leading dot is removed.
  setDefaultSuffix(defaultExtension.startsWith('.') ? defaultExtension.mid(1) : defaultExtension);
  setNameFilters(filters);
  PrepareFileDialog(*this);
  if (!fileName.isEmpty()) selectFile(fileName);
  label_ = new QLabel(QString::fromStdString(LoadString(kEncodingLabel)), this);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("encodingCombo"));
  for (const QString& name : QString::fromStdString(LoadString(kEncodingNames)).split(';', Qt::SkipEmptyParts)) {
    combo_->addItem(name);
  }
  // Selected before the connection below, so the starting choice does not come back through the
  // handler.
  combo_->setCurrentIndex(encoding_);
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) { encoding_ = index; });
  // One row below the file-type row, in the same columns.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    // Read once, since adding the label raises the row count and the list would land one row
    // lower.
    const int row = grid->rowCount();
    grid->addWidget(label_, row, 0);
    grid->addWidget(combo_, row, 1);
  }
}

// ---- CFolderPicker ----

CFolderPicker::CFolderPicker(const std::string& startFolder, QWidget* owner) : start_(startFolder), owner_(owner) {}

QString CFolderPicker::StatusText(const std::string& folder) { return QString::fromStdString(ShortenFolderText(folder)); }

void CFolderPicker::OnInitialized() {
  // The folder is read back from the dialog afterwards, so the choice starts as an absolute path
  // even for a relative or empty start folder.
  if (!start_.empty()) dialog_->setDirectory(QString::fromStdString(start_));
  OnSelChanged(dialog_->directory().absolutePath());
}

// Needs the status label, which exists while DoModal runs.
void CFolderPicker::OnSelChanged(const QString& path) {
  chosen_ = path.toStdString();
  status_->setText(StatusText(chosen_));
}

int CFolderPicker::DoModal() {
  chosen_ = start_;
  QFileDialog dialog(owner_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setWindowTitle(QObject::tr("Current Selection"));
  PrepareFileDialog(dialog);
  // Both pointers must be set before the handlers and OnInitialized, which use them.
  dialog_ = &dialog;
  status_ = new QLabel(&dialog);
  status_->setObjectName(QStringLiteral("folderStatus"));
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(status_, grid->rowCount(), 0, 1, -1);
  // The line names what OK would choose: the folder picked in the list, else the one open.
  QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [this](const QString& path) {
    OnSelChanged(path.isEmpty() ? dialog_->directory().absolutePath() : path);
  });
  QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this](const QString& path) { OnSelChanged(path); });
  OnInitialized();
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The dialog is local and the label is its child, so neither pointer may outlive this call.
  dialog_ = nullptr;
  status_ = nullptr;
  // On this way out the choice stays at the last folder shown, not at the start folder.
  if (!ok || dialog.selectedFiles().isEmpty()) return 2;
  const QFileInfo info(dialog.selectedFiles().front());
  if (!info.isDir()) return 2;
  // What the dialog returns replaces the followed selection, once it is known to be an existing
  // folder.
  chosen_ = info.absoluteFilePath().toStdString();
  return 1;
}

}  // namespace ob
