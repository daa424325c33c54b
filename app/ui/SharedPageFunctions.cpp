/*
 * Helpers shared by the option pages: two adjust controls to whether the current document's menu
 * is a tab menu, and two handle picking an image. The tab menu helpers leave controls as they are
 * until a document with global settings is open. BrowseImageFile builds on ChooseImageFile and
 * then fills in the path and, where it can, the picture's size.
 */
#include "app/ui/SharedPageFunctions.h"

#include "app/COrbaluneDoc.h"
#include "app/ui/FileDialogs.h"
#include "controls/FileFunctions.h"
#include "model/MenuPagelet.h"
#include "pgt/ImageSize.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <filesystem>

namespace ob {

namespace {
constexpr unsigned kNormal = 293, kMouseOut = 294, kMouseOver = 295, kSelect = 429, kImageFilter = 222;

bool IsTabMenu() {
  COrbaluneDoc* doc = CurrentDocument();
  return doc && doc->menu() && doc->menu()->model().IsTabMenu();
}

void SetCaption(QWidget* control, unsigned id) {
  const QString text = QString::fromStdString(LoadString(id));
  // The control arrives as a plain QWidget, so its real type picks the setter; other types are
  // left unchanged.
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
}

void SetNumber(QWidget* control, int value) {
  // A spin box clamps the value to its own range, while a line edit takes the number as it is.
  if (auto* spin = qobject_cast<QSpinBox*>(control)) spin->setValue(value);
  else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::number(value));
}
}  // namespace

void EnableUnlessTabMenu(QWidget* page, QWidget* control) {
  if (!page || !control) return;
  COrbaluneDoc* doc = CurrentDocument();
  if (!doc || !doc->menu() || !doc->menu()->GetGlobalSettings()) return;
  control->setEnabled(!IsTabMenu());
}

void SetStateCaptions(QWidget* dialog, QWidget* a, QWidget* b) {
  if (!dialog) return;
  COrbaluneDoc* doc = CurrentDocument();
  if (!doc || !doc->menu() || !doc->menu()->GetGlobalSettings()) return;
  const bool tab = IsTabMenu();
  // Either control may be null, for a page that shows just one of the two states.
  if (a) SetCaption(a, tab ? kNormal : kMouseOut);
  if (b) SetCaption(b, tab ? kSelect : kMouseOver);
  dialog->update();
}

std::string ChooseImageFile(QWidget* dialog, const std::string& current) {
  FileDialogRequest request;
  request.save = false;
  request.pictures = true;
  request.filter = LoadString(kImageFilter);
  request.defaultSuffix = "gif";
  std::error_code ec;
  const bool absolute = !current.empty() && (current[0] == '/' || IsValidFolderPath(current));
  // Only an existing file under a full path sets the start folder: /pics/a.gif proposes /pics/.
  // The error_code form keeps a failed file check from throwing.
  if (absolute && std::filesystem::is_regular_file(current, ec))
    request.proposed = std::filesystem::path(current).parent_path().string() + "/";
  return AskFile(dialog, request).path;
}

bool BrowseImageFile(QLineEdit* path, QWidget* dialog, QWidget* width, QWidget* height) {
  if (!path) return false;
  const std::string chosen = ChooseImageFile(dialog, path->text().toStdString());
  if (chosen.empty()) return false;
  path->setText(QString::fromStdString(chosen));
  int w = 0, h = 0;
  // The size is written only when both sides are known and nonzero, and height only along with
  // width. An unreadable size keeps the old numbers, yet the path stays set and the result is
  // still true.
  if (width && GetImageSize(chosen, w, h) && w != 0 && h != 0) {
    SetNumber(width, w);
    if (height) SetNumber(height, h);
  }
  return true;
}

}  // namespace ob
