#pragma once

#include "platform/Image.h"

#include <QDialog>

#include <string>
#include <vector>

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

// "Image Library": picks a picture for an icon, arrow, background or separator from the picture
// library, adds picture files to it, deletes them, and derives new pictures from a library picture
// (rotated, flipped, tinted, brightened, resized) that are kept as custom pictures.
class CDlgImageLib : public QDialog {
  Q_OBJECT
 public:
  enum Tab { kIcon = 0, kArrow = 1, kBackground = 2, kSeparator = 3 };

  explicit CDlgImageLib(QWidget* parent = nullptr);
  ~CDlgImageLib() override;

  // The tab shown first; out of range shows the first tab.
  int initialTab = kIcon;
  // After OK: the chosen picture's full path.
  std::string resultPath;

  // Add after the file dialog: copies the files into the current tab's user folder (asking before
  // replacing one of the same name).
  void AddFiles(const QStringList& files);
  void OnRemove();
  void OnDeleteCustom();
  void OnAddToCustom();
  void RotateClockwise();
  void RotateCounterClockwise();
  void Rotate180();
  void FlipHorizontal();
  void FlipVertical();
  void ResetSize();
  void SetConstrain(bool on);
  void RenderNow();

  int currentTab() const { return current_; }
  int tabCount() const { return static_cast<int>(lists_.size()); }
  CThumbnailListCtrl* tabList(int tab) const;
  CThumbnailListCtrl* customList() const { return custom_; }
  CThumbnailListCtrl* activeList() const;
  bool customActive() const { return customActive_; }
  QLineEdit* widthEdit() const { return width_; }
  QLineEdit* heightEdit() const { return height_; }
  QLineEdit* brightnessEdit() const;
  QSpinBox* percentEdit() const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* deleteCustomButton() const { return deleteCustom_; }
  QTabBar* tabBar() const { return tabs_; }
  const Image& sourcePicture() const { return source_; }
  const Image& workPicture() const { return work_; }
  void MakeActive(bool custom);

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CThumbnailListCtrl* MakeList(const std::vector<std::string>& folders, const QString& name);
  void SetTab(int tab);
  void LoadSelectedImage();
  void UpdateEnabling();
  void UpdateLabels();
  void OnSizeEdited(bool widthField);
  void ScheduleRender();
  void UpdatePreview();
  void RemoveFrom(CThumbnailListCtrl* list, bool forgetUsage);
  void DestroyLists();

  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::vector<CThumbnailListCtrl*> lists_;
  std::vector<std::string> userFolders_;
  CThumbnailListCtrl* custom_ = nullptr;
  std::string customFolder_;
  CFolderLinkStatic* tabPath_;
  CFolderLinkStatic* customPath_;
  QLabel* widthLabel_;
  QLabel* heightLabel_;
  QPushButton* add_;
  QPushButton* remove_;
  CImagePreviewStatic* preview_;
  TintControls* tint_;
  QLineEdit* width_;
  QLineEdit* height_;
  QPushButton* constrain_;
  QPushButton* addCustom_;
  QPushButton* deleteCustom_;
  QPushButton* ok_;
  std::vector<QWidget*> editing_;
  QTimer* timer_;
  Image source_;
  Image work_;
  int current_ = 0;
  bool customActive_ = false;
  bool constrainOn_ = true;
  bool initialised_ = false;
  bool updating_ = false;
  bool started_ = false;
  bool failed_ = false;
};

// Runs the image library on a tab; the chosen picture's path, or empty when the user cancelled.
std::string ChooseLibraryImage(QWidget* parent, int tab);

}  // namespace ob
