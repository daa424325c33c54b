#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ob {

class CNumberEdit;
class CStaticBitmap;

// "Add Surround": four corner and four edge pictures, a corner size and a name make a new surround
// (popup border) item; a preview shows the frame they make.
class CDlgAddBorder : public QDialog {
  Q_OBJECT
 public:
  // Rows in the order of the pictures array.
  enum Row { kLeftTop, kRightTop, kRightBottom, kLeftBottom, kLeft, kTop, kRight, kBottom, kRows };

  explicit CDlgAddBorder(QWidget* parent = nullptr);
  // Stores the "&Preview" box in the profile ("Border Lib\Add", "Preview"), whichever button closed.
  ~CDlgAddBorder() override;

  // Set before exec(), read after OK.
  std::array<std::string, kRows> pictures;
  std::string name;
  // The surround library folder, ending with a separator.
  std::string libraryFolder;
  int cornerSize = 20;

  // The 100 x 80 preview. It is built whether or not "&Preview" is ticked, so the caller always has
  // a view picture to store.
  const QImage& preview() const { return preview_; }

  // After OK: saves the preview as <work>/tmp/<name>view.png and makes <folder><name>.ini from the
  // dialog's pictures (a surround library item). Returns the item's path; empty when nothing was
  // made.
  std::string StoreAsLibraryItem() const;

  QLineEdit* pathEdit(int row) const { return paths_[row]; }
  CNumberEdit* sizeEdit() const { return size_; }
  QCheckBox* previewBox() const { return previewCheck_; }
  QLineEdit* nameEdit() const { return name_; }
  QPushButton* okButton() const { return ok_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnPathChanged(int row);
  void OnSizeChanged(const QString& text);
  void PaintPreview();

  QLineEdit* paths_[kRows];
  std::array<QImage, kRows> images_;
  CNumberEdit* size_;
  QCheckBox* previewCheck_;
  CStaticBitmap* previewArea_;
  QLineEdit* name_;
  QPushButton* ok_;
  QImage preview_;
  QString lastName_;
  bool initialised_ = false;
};

}  // namespace ob
