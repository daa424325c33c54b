#pragma once

#include "platform/Image.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace ob {

class CColorDropButton;
class CFolderLinkStatic;
class CImagePreviewStatic;
class CThumbnailListCtrl;
class TintControls;

// "Background Library": the background library as thumbnails on the tabs "Normal" and "Rounded
// Corners"; the user picks a background, adds, edits and removes items and adds tinted copies.
// After OK the chosen item's pictures and tiling flags are the results.
class CDlgBackgroundImageLib : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgBackgroundImageLib(QWidget* parent = nullptr);
  ~CDlgBackgroundImageLib() override;

  // Results, filled by OK.
  std::string viewImage, backgroundImage, leftImage, rightImage;
  int tileVertically = 1, tileHorizontally = 1;

  // The tab shown first (0 Normal, 1 Rounded Corners).
  int currentTab = 0;

  // Add on the "Normal" tab after the file dialog: one item per picture.
  void AddPictures(const QStringList& files);
  // Add on the "Rounded Corners" tab after the background item dialog.
  bool AddRoundedItem(const std::string& name, const QImage& view, const std::string& middle, const std::string& left,
                      const std::string& right, int tileHorz, int tileVert);
  void OnRemove();
  void OnEdit();
  void OnAddToLibrary();
  void SetTab(int tab);

  int tabCount() const;
  CThumbnailListCtrl* list(int tab) const;
  CThumbnailListCtrl* currentList() const;
  QLineEdit* colorEdit() const;
  QSpinBox* percentEdit() const;
  QLineEdit* brightnessEdit() const;
  QPushButton* addButton() const { return add_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* okButton() const { return ok_; }
  QCheckBox* verticalBox() const { return vertical_; }
  QCheckBox* horizontalBox() const { return horizontal_; }
  QLabel* widthLabel() const { return width_; }
  const Image& displayed() const { return displayed_; }
  // Re-tints now (the 200 ms timer does it after the last change).
  void RenderNow();

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool Initialise();
  void LoadTab(int tab, const std::string& folderName);
  void ShowCurrentTab();
  void RefreshSelection();
  void RefreshPreview();
  void ScheduleRender();
  void OnAdd();
  void DestroyLists();
  void AppendAndSelect(std::unique_ptr<class LibraryItem> item);

  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::vector<CThumbnailListCtrl*> lists_;
  std::vector<std::string> targets_;
  std::vector<std::string> folderNames_;
  CFolderLinkStatic* path_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* edit_;
  CImagePreviewStatic* preview_;
  TintControls* tint_;
  QPushButton* addToLibrary_;
  QLabel* widthCaption_;
  QLabel* width_;
  QLabel* heightCaption_;
  QLabel* height_;
  QCheckBox* vertical_;
  QCheckBox* horizontal_;
  QPushButton* ok_;
  QTimer* timer_;
  Image kept_;
  Image displayed_;
  bool initialised_ = false;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace ob
