#pragma once

#include <QDialog>

class QCheckBox;
class QProgressBar;
class QLineEdit;

namespace ob {

class Profile;
class ProductInfo;

// The window of a running update check: a bar that follows the download (a busy bar while the
// reply's size is unknown). It is shown only for a manual check; when the worker is done it tells
// the outcome and goes.
class CDlgCheckForUpdatesProgress : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgCheckForUpdatesProgress(ProductInfo& info);
  ~CDlgCheckForUpdatesProgress() override;

  QProgressBar* bar() const { return bar_; }
  void OnProgress(qint64 received, qint64 expected);
  // The worker has ended: the outcome is told, the address opened on Yes, the window deleted.
  void OnFinished();

 private:
  ProductInfo& info_;
  QProgressBar* bar_ = nullptr;
};

// "Settings": whether and how often (1..365 days) the automatic check runs.
class CDlgCheckForUpdatesSettings : public QDialog {
  Q_OBJECT
 public:
  CDlgCheckForUpdatesSettings(Profile& profile, QWidget* parent = nullptr);
  void accept() override;

  QCheckBox* autoBox() const { return auto_; }
  QLineEdit* intervalEdit() const { return interval_; }

 private:
  Profile& profile_;
  QCheckBox* auto_ = nullptr;
  QLineEdit* interval_ = nullptr;
};

// Starts a check of `info` (command 168 with automatic false, the run loop with true). A manual
// request while an automatic check runs shows that check's window instead of starting another.
void StartUpdateCheck(ProductInfo& info, bool automatic);
// The window of the running check; null when none runs.
CDlgCheckForUpdatesProgress* RunningUpdateCheckWindow();
// Stops a running check without telling anything and deletes its window (end of a run).
void CancelUpdateCheck(ProductInfo& info);
// Command 313: the settings dialog, modal.
void ShowUpdateSettings(Profile& profile, QWidget* parent);

}  // namespace ob
