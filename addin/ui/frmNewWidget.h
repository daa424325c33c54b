#pragma once

#include "addin/NewWidgetForm.h"

#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWebEngineView;

namespace ob::addin {

// "New Widget": start from a blank widget, a template of the server or an existing widget file,
// with a live preview. One dialog serves the whole life of the add-in; OK and Cancel only hide it.
class frmNewWidget : public QDialog {
  Q_OBJECT
 public:
  frmNewWidget(AddinContext& context, QWidget* parent = nullptr);

  // Loads the dialog for the request and shows it modally; false when it could not be prepared.
  bool Run(NewWidgetRequest& request);

  NewWidgetForm& form() { return form_; }
  QListWidget* templateList() const { return LstTemplate; }
  QCheckBox* previewBox() const { return chkPreview; }
  QWebEngineView* previewBrowser() const { return WBPreview; }
  QButtonGroup* options() const { return OptCreateSel; }
  QLineEdit* widgetFileBox() const { return TxtWidgetFile; }
  // What the browse button would show; tests answer it.
  std::function<std::string(const QString& folder, const QString& filter)> chooseFile;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void OptCreateSel_Click(int index);
  void LstTemplate_Click();
  void CmdBrowse_Click();
  void CmdOK_Click();
  void PreviewWidget();
  void Navigate(const std::string& address);
  void FillList();

  NewWidgetForm form_;
  QButtonGroup* OptCreateSel = nullptr;
  QListWidget* LstTemplate = nullptr;
  QLineEdit* TxtWidgetFile = nullptr;
  QPushButton* CmdBrowse = nullptr;
  QCheckBox* chkPreview = nullptr;
  QWebEngineView* WBPreview = nullptr;
  NewWidgetRequest* request_ = nullptr;
};

}  // namespace ob::addin
