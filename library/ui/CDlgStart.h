#pragma once

#include "library/ui/TemplateTreeUi.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ob {

class CStartInfoStatic;
class MenuPagelet;
class TemplatePreview;

// The start page: a new horizontal or vertical menu, a new menu from a template (with a preview),
// or an existing file; tips of the day; the template gallery. It only chooses: the caller acts on
// mode() and resultPath after OK.
class CDlgStart : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgStart(QWidget* parent = nullptr);
  ~CDlgStart() override;

  // The chosen radio button (1374, 1375, 1376, 1377) and, after OK, the file to open or start from.
  int mode() const { return mode_; }
  std::string resultPath;

  // Asks for a menu file to open (tests answer it); empty when cancelled.
  std::function<QString()> askFile;

  // Whether the gallery announces new templates; worked out once per process.
  static bool NewTemplatesAvailable();

  void UpdatePreview();
  void UpdateOkButton();
  void SetMode(int mode);
  void ShowTips(bool show);

  QTreeWidget* tree() const { return tree_; }
  TemplatePreview* preview() const { return preview_; }
  QRadioButton* radio(int id) const;
  QCheckBox* previewCheck() const { return previewCheck_; }
  QCheckBox* showAtStartCheck() const { return showAtStart_; }
  QLineEdit* fileEdit() const { return fileEdit_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* moreButton() const { return more_; }
  QPushButton* moreTemplatesButton() const { return moreTemplates_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* hideTipButton() const { return hideTip_; }
  QPushButton* showTipButton() const { return showTip_; }
  CStartInfoStatic* tipPanel() const { return tips_; }
  QLabel* descriptionText() const { return descriptionText_; }
  bool treeFilled() const { return !busy_; }

  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillTree();
  void OnOpen();
  void OnMore();
  void MoveTip(int step);
  void WriteTipState();
  void ShowPage(bool opened);

  int mode_ = 1375;
  bool busy_ = true;
  bool tipsShown_ = true;
  bool announcing_ = false;
  QTreeWidget* tree_;
  TemplatePreview* preview_;
  QRadioButton* radios_[4];
  QCheckBox* previewCheck_;
  QCheckBox* showAtStart_;
  QLineEdit* fileEdit_;
  QPushButton* open_;
  QPushButton* more_;
  QPushButton* moreTemplates_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* next_;
  QPushButton* back_;
  QPushButton* hideTip_;
  QPushButton* showTip_;
  QFrame* separator_;
  CStartInfoStatic* tips_;
  QLabel* descriptionText_;
  QTimer* previewTimer_;
  QTimer* blinkTimer_;
  TemplateEntries entries_;
  std::unique_ptr<MenuPagelet> previewDocument_;
};

}  // namespace ob
