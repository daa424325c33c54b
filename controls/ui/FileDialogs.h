#pragma once

// File and folder dialogs of the designer. They are the toolkit's own (non-native) dialogs, so the
// extra controls and the thumbnail view can be added to them.

#include <QFileDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ob {

// Converts a filter of the form "Name (*.a;*.b)|*.a;*.b|...||" into the dialog's name filters
// ("*.*" becomes "*": every file, with a dot in its name or not).
QStringList FilterListFromText(const std::string& filter);

// What every file dialog of the designer shares, applied once it has its filters: it opens wide
// enough for the columns of its details list and, unless its caller then names a folder, in the
// folder where the user last took a file, also after a restart (a file dialog closed with OK
// remembers it). Folder dialogs only take the width.
void PrepareFileDialog(QFileDialog& dialog);

// A file dialog whose list shows thumbnails of pictures, used wherever the user picks an image.
class CCustomDialog : public QFileDialog {
  Q_OBJECT
 public:
  CCustomDialog(bool open, const QString& defaultExtension, const QString& fileName, const QStringList& filters,
                QWidget* parent = nullptr);
  ~CCustomDialog() override;
  // Switches the file list to large icons (done when the dialog opens).
  void ShowThumbnails();
  bool thumbnails() const { return thumbnails_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool thumbnails_ = false;
  ViewMode viewModeBefore_ = Detail;
};

// Runs the image dialog, puts the chosen path into the edit and warns (string 303) when the file
// is no picture; the path stays in the edit either way. False when the user cancelled.
bool BrowseImageToEdit(QWidget* dialog, QLineEdit* edit);

// A file dialog with an "Encoding Type:" list (Default or UTF-8) below the file-type list. The
// default extension may come with its dot.
class CFileDialogEx : public QFileDialog {
  Q_OBJECT
 public:
  CFileDialogEx(QWidget* parent, const QStringList& filters, bool open, const QString& defaultExtension,
                const QString& fileName, int encodingIndex);
  // 0 Default, 1 UTF-8; changes as soon as the user picks.
  int encodingIndex() const { return encoding_; }
  QComboBox* encodingBox() const { return combo_; }

 private:
  int encoding_;
  QComboBox* combo_ = nullptr;
  QLabel* label_ = nullptr;
};

// The folder browser: starts at a folder, shows the current selection shortened under the tree.
// The chosen folder follows the selection even when the user then cancels; only DoModal's 1 makes
// it the user's choice.
class CFolderPicker {
 public:
  explicit CFolderPicker(const std::string& startFolder = {}, QWidget* owner = nullptr);
  virtual ~CFolderPicker() = default;
  // 1 when a folder was chosen, else 2.
  virtual int DoModal();
  const std::string& GetFolder() const { return chosen_; }
  // The status text for a folder (35 characters and "...").
  static QString StatusText(const std::string& folder);
  // The dialog while it runs (tests and callers that add to it).
  QFileDialog* dialog() const { return dialog_; }

 protected:
  virtual void OnInitialized();
  virtual void OnSelChanged(const QString& path);

 private:
  std::string start_, chosen_;
  QWidget* owner_;
  QFileDialog* dialog_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace ob
