#pragma once

#include "addin/AddinContext.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWebEngineView;

namespace ob::addin {

// "About": the add-in's version, and its update page from the maker's server, shown in the grown
// window once it has loaded.
class frmAbout : public QDialog {
  Q_OBJECT
 public:
  frmAbout(AddinContext& context, QWidget* parent = nullptr);

  QLabel* versionLabel() const { return lblVersion; }
  QPushButton* updateButton() const { return cmdUpdate; }
  QFrame* indicator() const { return shI; }
  QFrame* track() const { return shP; }
  QWebEngineView* browser() const { return wb; }
  bool checking() const;

  void cmdUpdate_Click();
  // The browser's events.
  void PageLoaded();
  void NavigateError();

 private:
  void Timer_Timer();
  void ShowUpdatePage();

  AddinContext& context_;
  QLabel* lblVersion = nullptr;
  QPushButton* cmdUpdate = nullptr;
  QFrame* shP = nullptr;
  QFrame* shI = nullptr;
  QTimer* Timer = nullptr;
  QWebEngineView* wb = nullptr;
  bool NavigateFailed = false;
  bool grown_ = false;
};

}  // namespace ob::addin
