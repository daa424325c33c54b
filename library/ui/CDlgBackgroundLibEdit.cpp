/*
 * Collects up to three picture paths, two tiling flags and a name, and redraws the preview
 * whenever a path or a flag changes. The caller fills the public fields after construction and
 * before exec(); the first show copies them into the controls, and accept() copies them back. In
 * custom mode OnAddToList offers a second way out: it asks for a name through the small group name
 * dialog, stores the background as a library item and then closes. Both dialogs check a name
 * twice, on each edit through CheckNameEdit and again on OK.
 */
#include "library/ui/CDlgBackgroundLibEdit.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/StaticControls.h"
#include "library/BackgroundLibItem.h"
#include "library/LibraryFolders.h"
#include "library/LibraryNames.h"
#include "library/ui/LibraryPreviews.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

// Keeps lastAccepted as the undo value: it moves forward only when the text passes, so a refused
// keystroke or paste brings back the whole text as it stood before that edit. The caller must set
// it to the starting text first, or the first refusal would empty the field.
void CheckNameEdit(QLineEdit* edit, const std::string& folder, QString& lastAccepted) {
  const std::string text = edit->text().toStdString();
  const unsigned problem = CheckItemNameTyping(folder, text);
  if (problem == 0) {
    lastAccepted = edit->text();
    return;
  }
  MessageBoxResource(problem == 106 ? MB_OK | MB_ICONWARNING : MB_OK | MB_ICONERROR, problem);
  // setText emits textChanged, so signals are held back while the old text returns.
  const QSignalBlocker block(edit);
  edit->setText(lastAccepted);
}

namespace {

// A path the item can copy: an existing file named by an absolute path.
bool PicturePathUsable(const std::string& path) {
  // An empty path is usable because each of the three pictures is optional. That test also has to
  // come first, since back() on an empty string is undefined. A relative path is refused even if
  // the file exists, and so is a path that ends in a separator.
  return path.empty() || (IsNativeAbsolutePath(path) && path.size() > 2 && !IsPathSeparator(path.back()) &&
                          FileExists(path));
}

}  // namespace

CDlgBackgroundLibEdit::CDlgBackgroundLibEdit(QWidget* parent) : QDialog(parent) {
  setObjectName("CDlgBackgroundLibEdit");
  setWindowTitle(tr("Add"));
  // A default the caller may replace before exec(). Add mode turns it into a proposed name on the
  // first show, and OnAddToList starts its own proposal from it.
  name = LoadString(296);
  auto* grid = new QGridLayout;
  const char* rows[3] = {"Left Image", "Middle Image", "Right Image"};
  const char* names[3] = {"leftPath", "middlePath", "rightPath"};
  for (int i = 0; i < 3; ++i) {
    paths_[i] = new QLineEdit(this);
    paths_[i]->setObjectName(names[i]);
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QString("browse%1").arg(i));
    browse->setToolTip(browse->text());
    grid->addWidget(new PlainLabel(tr(rows[i]), this), i, 0);
    grid->addWidget(paths_[i], i, 1);
    grid->addWidget(browse, i, 2);
    // textChanged fires for typing, for Browse and for setText in showEvent alike, so
    // OnPathChanged is the one place where a row's picture gets loaded.
    connect(paths_[i], &QLineEdit::textChanged, this, [this, i] { OnPathChanged(i); });
    connect(browse, &QPushButton::clicked, this, [this, i] {
      CCustomDialog dialog(true, "gif", {}, FilterListFromText(LoadString(222)), this);
      dialog.setFileMode(QFileDialog::ExistingFile);
      if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        paths_[i]->setText(dialog.selectedFiles().first());
    });
  }
  vertical_ = new QCheckBox(tr("Tile &vertically"), this);
  vertical_->setObjectName("tileVertically");
  horizontal_ = new QCheckBox(tr("Tile &horizontally"), this);
  horizontal_->setObjectName("tileHorizontally");
  // One handler serves both boxes and writes both flags from the current checks, whichever box was
  // toggled. Code that sets the boxes from the flags must therefore block their signals.
  for (QCheckBox* box : {vertical_, horizontal_})
    connect(box, &QCheckBox::toggled, this, [this] {
      tileVertically = vertical_->isChecked() ? 1 : 0;
      tileHorizontally = horizontal_->isChecked() ? 1 : 0;
      ComposePreview();
    });
  grid->addWidget(vertical_, 3, 1);
  grid->addWidget(horizontal_, 4, 1);
  previewBox_ = new CStaticBitmap(this);
  previewBox_->setObjectName("preview");
  previewBox_->setFixedSize(122, 32);
  grid->addWidget(previewBox_, 3, 2, 2, 1);
  nameLabel_ = new PlainLabel(tr("Group Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName("name");
  grid->addWidget(nameLabel_, 5, 0);
  grid->addWidget(name_, 5, 1, 1, 2);
  // textEdited fires for the user's edits only, so the name put in by showEvent is not checked
  // here.
  connect(name_, &QLineEdit::textEdited, this, [this] { OnNameEdited(); });

  auto* buttons = new QDialogButtonBox(this);
  // A button with ActionRole triggers neither accepted nor rejected of the button box, so it gets
  // its own connection below.
  addToList_ = buttons->addButton(tr("OK && Add to List"), QDialogButtonBox::ActionRole);
  addToList_->setObjectName("addToList");
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgBackgroundLibEdit::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgBackgroundLibEdit::reject);
  connect(addToList_, &QPushButton::clicked, this, [this] { OnAddToList(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

// The mode and the values are set after the constructor has run, so the controls can only be
// filled here. A dialog can be shown more than once, and started_ keeps a later show from
// overwriting what the user has typed.
void CDlgBackgroundLibEdit::showEvent(QShowEvent* event) {
  if (!started_) {
    started_ = true;
    if (mode == kAdd) {
      name = ProposeItemName(libraryFolder, name);
      addToList_->hide();
    } else if (mode == kEdit) {
      // The name is displayed but locked, and accept() leaves the name field alone in this mode.
      name_->setEnabled(false);
      addToList_->hide();
      setWindowTitle(QString::fromStdString(LoadString(297)));
    } else {
      name_->hide();
      nameLabel_->hide();
      addToList_->show();
      setWindowTitle(QString::fromStdString(LoadString(299)));
    }
    const std::string* values[3] = {&leftImage, &middleImage, &rightImage};
    for (int i = 0; i < 3; ++i) paths_[i]->setText(QString::fromStdString(*values[i]));
    name_->setText(QString::fromStdString(name));
    lastName_ = name_->text();
    {
      // Without the blockers the first setChecked would run the shared handler too early. With
      // both flags 1, checking the vertical box would set tileHorizontally to 0, because the
      // horizontal box is still unchecked, and the next line would then leave that box off.
      const QSignalBlocker a(vertical_), b(horizontal_);
      vertical_->setChecked(tileVertically != 0);
      horizontal_->setChecked(tileHorizontally != 0);
    }
    // Setting an empty text on an empty field emits no signal, so rows without a picture have not
    // been handled yet. This pass also composes the preview with the final checks and sets the
    // buttons.
    for (int i = 0; i < 3; ++i) OnPathChanged(i);
  }
  QDialog::showEvent(event);
}

// Runs at each keystroke. While the path names no existing file the row's picture is a null image,
// so a half-typed path removes the old picture from the preview.
void CDlgBackgroundLibEdit::OnPathChanged(int row) {
  const std::string path = paths_[row]->text().toStdString();
  pictures_[row] = FileExists(path) ? LoadPicture(path) : QImage();
  ComposePreview();
  UpdateButtons();
}

// The image is kept in preview_ besides being displayed, since OnAddToList saves it and callers
// read it through preview().
void CDlgBackgroundLibEdit::ComposePreview() {
  preview_ = ComposeBackgroundPreview(pictures_[0], pictures_[1], pictures_[2], vertical_->isChecked(),
                                      horizontal_->isChecked());
  previewBox_->setBitmap(QPixmap::fromImage(preview_));
}

// One filled row is enough to enable the buttons. Whether the files exist is left to CheckPictures
// when a button is pressed.
void CDlgBackgroundLibEdit::UpdateButtons() {
  bool any = false;
  for (QLineEdit* e : paths_) any = any || !e->text().isEmpty();
  ok_->setEnabled(any);
  addToList_->setEnabled(any);
}

void CDlgBackgroundLibEdit::OnNameEdited() { CheckNameEdit(name_, libraryFolder, lastName_); }

// Stops at the first unusable path, so the user gets one message at a time.
bool CDlgBackgroundLibEdit::CheckPictures() {
  for (QLineEdit* e : paths_) {
    const std::string path = e->text().toStdString();
    if (!PicturePathUsable(path)) {
      MessageBoxResource(MB_OK | MB_ICONWARNING, 51004, path);
      return false;
    }
  }
  return true;
}

// Returning before QDialog::accept() keeps the dialog open for another try. The name is checked
// and written in add mode only.
void CDlgBackgroundLibEdit::accept() {
  if (!CheckPictures()) return;
  leftImage = paths_[0]->text().toStdString();
  middleImage = paths_[1]->text().toStdString();
  rightImage = paths_[2]->text().toStdString();
  tileVertically = vertical_->isChecked() ? 1 : 0;
  tileHorizontally = horizontal_->isChecked() ? 1 : 0;
  if (mode == kAdd) {
    const std::string typed = name_->text().toStdString();
    if (const unsigned problem = CheckItemNameFinal(typed)) {
      MessageBoxResource(MB_OK | MB_ICONWARNING, problem);
      return;
    }
    // An item counts as taken when its .ini file exists: the name Blue is refused if the folder
    // holds Blue.ini. With no folder set there is nothing to compare against and the test is
    // skipped.
    if (!libraryFolder.empty() && FileExists(JoinPath(libraryFolder, typed + ".ini"))) {
      MessageBoxResource(MB_OK | MB_ICONWARNING, 305, typed);
      return;
    }
    name = typed;
  }
  QDialog::accept();
}

// Saves the composed background in the user's library and closes the dialog with the same values
// OK would return. It ends in QDialog::accept() directly, because the pictures are already checked
// and the name comes from the second dialog.
void CDlgBackgroundLibEdit::OnAddToList() {
  if (!CheckPictures()) return;
  const std::string folder = LibraryUserFolder("images/Corner");
  if (!CreateFolderTree(folder)) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 104, folder);
    return;
  }
  CDlgBgLibGroupName ask(this);
  ask.libraryFolder = folder;
  ask.name = ProposeItemName(folder, name.empty() ? LoadString(296) : name);
  if (ask.exec() != QDialog::Accepted) return;
  const std::string title = ask.GetGroupName();
  // The preview goes to a temporary PNG first, because the item takes it as a file path. For the
  // title Blue the file is named Blueview.png.
  const std::string view = JoinPath(LibraryTempFolder(), title + "view.png");
  if (!SavePreviewPng(preview_, view)) return;
  leftImage = paths_[0]->text().toStdString();
  middleImage = paths_[1]->text().toStdString();
  rightImage = paths_[2]->text().toStdString();
  tileVertically = vertical_->isChecked() ? 1 : 0;
  tileHorizontally = horizontal_->isChecked() ? 1 : 0;
  {
    // The block ends the item's lifetime before the temporary picture it was given is removed.
    BackgroundLibItem item(JoinPath(folder, title + ".ini"));
    item.SetBackground(view, middleImage, leftImage, rightImage, tileHorizontally, tileVertically);
  }
  RemoveFileQuietly(view);
  addedToList_ = true;
  QDialog::accept();
}

CDlgBgLibGroupName::CDlgBgLibGroupName(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
  setObjectName("CDlgBgLibGroupName");
  setWindowTitle(tr("Add Library"));
  edit_->setObjectName("name");
  auto* row = new QGridLayout;
  row->addWidget(new PlainLabel(tr("Group Name:"), this), 0, 0);
  row->addWidget(edit_, 0, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgBgLibGroupName::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgBgLibGroupName::reject);
  connect(edit_, &QLineEdit::textEdited, this, [this] { CheckNameEdit(edit_, libraryFolder, lastName_); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  resize(320, sizeHint().height());
}

// The field is loaded from name at every show, so the caller sets name before exec(). lastName_
// takes the same text as the first value to fall back on.
void CDlgBgLibGroupName::showEvent(QShowEvent* event) {
  edit_->setText(QString::fromStdString(name));
  lastName_ = edit_->text();
  QDialog::showEvent(event);
}

// name changes only after both tests pass, so GetGroupName() gives a checked, free name once
// exec() returns Accepted.
void CDlgBgLibGroupName::accept() {
  const std::string typed = edit_->text().toStdString();
  if (const unsigned problem = CheckItemNameFinal(typed)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, problem);
    return;
  }
  if (!libraryFolder.empty() && FileExists(JoinPath(libraryFolder, typed + ".ini"))) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 305, typed);
    return;
  }
  name = typed;
  QDialog::accept();
}

}  // namespace ob
