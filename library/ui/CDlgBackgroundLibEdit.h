#pragma once

#include <QDialog>
#include <QImage>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ob {

class CStaticBitmap;

// "Add" / "Edit" / "Custom": composes a rounded-corner background from a left end piece, a middle
// picture and a right end piece with two tiling flags and a name, with a small preview.
class CDlgBackgroundLibEdit : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kAdd = 0, kEdit = 1, kCustom = 2 };
  explicit CDlgBackgroundLibEdit(QWidget* parent = nullptr);

  // Set before exec(), read after OK.
  std::string leftImage, middleImage, rightImage;
  std::string name;
  // Ends with a separator; empty in custom mode.
  std::string libraryFolder;
  int tileVertically = 1, tileHorizontally = 1;
  int mode = kAdd;

  // The composed 120 x 30 preview (white is its transparent colour).
  const QImage& preview() const { return preview_; }
  // In custom mode: true after "OK && Add to List" stored the background as a library item.
  bool addedToList() const { return addedToList_; }

  QLineEdit* pathEdit(int row) const { return paths_[row]; }  // 0 left, 1 middle, 2 right
  QLineEdit* nameEdit() const { return name_; }
  QCheckBox* verticalBox() const { return vertical_; }
  QCheckBox* horizontalBox() const { return horizontal_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* addToListButton() const { return addToList_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnPathChanged(int row);
  void ComposePreview();
  void UpdateButtons();
  void OnNameEdited();
  bool CheckPictures();
  void OnAddToList();

  QLineEdit* paths_[3];
  QImage pictures_[3];
  QLineEdit* name_;
  QLabel* nameLabel_;
  QCheckBox* vertical_;
  QCheckBox* horizontal_;
  CStaticBitmap* previewBox_;
  QPushButton* ok_;
  QPushButton* addToList_;
  QImage preview_;
  QString lastName_;
  bool started_ = false;
  bool addedToList_ = false;
};

// "Add Library": asks for the name of a new item of a library folder and refuses a taken one.
class CDlgBgLibGroupName : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgBgLibGroupName(QWidget* parent = nullptr);
  std::string libraryFolder;
  std::string name;
  const std::string& GetGroupName() const { return name; }
  QLineEdit* nameEdit() const { return edit_; }
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
  QString lastName_;
};

// The live name check of the library item dialogs: a forbidden character or a name too long for
// the library files is reported and the last accepted text comes back.
void CheckNameEdit(QLineEdit* edit, const std::string& folder, QString& lastAccepted);

}  // namespace ob
