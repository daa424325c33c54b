#pragma once

#include "app/Options.h"

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace ob {

class CColorDropButton;
class COrbaluneDoc;

// The General page: the "Options" values.
class COptionsGeneralPage : public QWidget {
  Q_OBJECT
 public:
  COptionsGeneralPage(COptionsGeneral& options, COrbaluneDoc* document, QWidget* parent = nullptr);
  void Activate();
  bool Validate();
  void Apply();

  QCheckBox* reloadBox() const { return reload_; }
  QCheckBox* undoBox() const { return undo_; }
  QCheckBox* warnBox() const { return warn_; }
  QCheckBox* fastTipBox() const { return fastTip_; }
  QSpinBox* delayEdit() const { return delay_; }

 private:
  void UpdateBorderControls();

  COptionsGeneral& options_;
  COrbaluneDoc* document_;
  QCheckBox* reload_ = nullptr;
  QCheckBox* undo_ = nullptr;
  QCheckBox* linkRoot_ = nullptr;
  QCheckBox* border_ = nullptr;
  QRadioButton* always_ = nullptr;
  QRadioButton* afterDelay_ = nullptr;
  QSpinBox* delay_ = nullptr;
  QCheckBox* fastTip_ = nullptr;
  QCheckBox* noSaveResources_ = nullptr;
  QCheckBox* wittySort_ = nullptr;
  QCheckBox* warn_ = nullptr;
};

// The Workspace page: the layout of the docking bars.
class COptionsWorkspacePage : public QWidget {
  Q_OBJECT
 public:
  COptionsWorkspacePage(COptionsWorkspace& options, int screenWidth, QWidget* parent = nullptr);
  // The layout the controls say: 0 automatic, 1 or 2.
  int ChosenLayout() const;

  QCheckBox* autoBox() const { return auto_; }
  QRadioButton* layoutButton(int layout) const { return layout == 2 ? layout2_ : layout1_; }

 private:
  void UpdateRadios();

  QCheckBox* auto_ = nullptr;
  QRadioButton* layout1_ = nullptr;
  QRadioButton* layout2_ = nullptr;
};

// The Preview page: refresh, margins, background colour and the pages the preview can show.
class COptionsPreviewSetupPage : public QWidget {
  Q_OBJECT
 public:
  COptionsPreviewSetupPage(COptionsPreviewSetup& options, COrbaluneDoc* document, QWidget* parent = nullptr);
  void Activate();
  void Apply();

  QListWidget* pageList() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }
  QLineEdit* colorEdit() const { return color_; }
  QSpinBox* leftMarginEdit() const { return left_; }
  QCheckBox* autoRefreshBox() const { return autoRefresh_; }
  QCheckBox* promptBox() const { return prompt_; }
  // Add with a chosen file (the file dialog's answer).
  void AddPage(const std::string& path);

 private:
  void OnAdd();
  void OnDelete();
  void OnEdit();
  void UpdateButtons();

  COptionsPreviewSetup& options_;
  COrbaluneDoc* document_;
  std::string firstColor_;
  QCheckBox* autoRefresh_ = nullptr;
  QCheckBox* prompt_ = nullptr;
  QSpinBox* left_ = nullptr;
  QSpinBox* top_ = nullptr;
  QLineEdit* color_ = nullptr;
  CColorDropButton* colorButton_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* edit_ = nullptr;
  QCheckBox* inPreview_ = nullptr;
  QCheckBox* inExternal_ = nullptr;
};

// The options sheet: General, Workspace and Preview pages (Workspace alone at the first start),
// OK and Cancel, no Apply.
class COptionsSheet : public QDialog {
  Q_OBJECT
 public:
  COptionsSheet(OptionsOrigin origin, COrbaluneDoc* document, QWidget* parent = nullptr);

  OptionsOrigin origin() const { return origin_; }
  // Set after OK when the user chose to restart the program now.
  bool restartRequested() const { return restart_; }

  QTabWidget* tabs() const { return tabs_; }
  COptionsGeneralPage* generalPage() const { return general_; }
  COptionsWorkspacePage* workspacePage() const { return workspace_; }
  COptionsPreviewSetupPage* previewPage() const { return preview_; }

  void accept() override;

 private:
  OptionsOrigin origin_;
  COrbaluneDoc* document_;
  QTabWidget* tabs_ = nullptr;
  COptionsGeneralPage* general_ = nullptr;
  COptionsWorkspacePage* workspace_ = nullptr;
  COptionsPreviewSetupPage* preview_ = nullptr;
  bool restart_ = false;
};

// The small pictures of the two workspace layouts (1: the side bars take the full height,
// 2: the Properties bar takes the full width).
QPixmap DrawLayoutPicture(int layout);

}  // namespace ob
