/*
 * Runs the update check's windows: a progress window tied to one check, and a settings dialog that
 * stores the automatic check in the profile. StartUpdateCheck creates the window and gives the
 * worker hooks that post back to the window's thread. OnFinished ends the check there and deletes
 * the window. The window exists for an automatic check too, but hidden, so that a later manual
 * request can bring it up.
 */
#include "app/ui/UpdateCheckWindows.h"

#include "app/ProductInfo.h"
#include "controls/DesktopServices.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/CUpDown.h"
#include "controls/ui/WindowHelp.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace ob {

namespace {
// The running check's window. The pointer clears itself when the window is deleted, so no code
// here has to reset it.
QPointer<CDlgCheckForUpdatesProgress> g_window;
}  // namespace

CDlgCheckForUpdatesProgress::CDlgCheckForUpdatesProgress(ProductInfo& info) : QDialog(nullptr), info_(info) {
  setObjectName("checkForUpdatesProgress");
  SetWindowHelpId(this, 5004);
  setWindowTitle(tr("Check for Updates"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Checking for updates, please wait..."), this));
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 0);
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(280);
  layout->addWidget(bar_);
  // Closing the window does not stop the check: it ends by itself and tells its outcome.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  adjustSize();
  // Needs the final size, so it follows adjustSize: rect().center() is half the window, and
  // subtracting it puts the window's middle on the screen's middle.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

CDlgCheckForUpdatesProgress::~CDlgCheckForUpdatesProgress() = default;

void CDlgCheckForUpdatesProgress::OnProgress(qint64 received, qint64 expected) {
  if (expected > 0) {
    // Large replies are shown in kilobytes so the range fits the bar.
    const int shift = expected > (qint64(1) << 30) ? 10 : 0;
    // The bar takes int values. A reply of 3 GiB (3221225472 bytes) is too large for that, but
    // shifted by 10 it becomes 3145728. The min keeps the value inside the range if more arrives
    // than was announced.
    bar_->setRange(0, static_cast<int>(expected >> shift));
    bar_->setValue(static_cast<int>(std::min(received, expected) >> shift));
  } else {
    // The range 0 to 0 turns the bar into a busy indicator, also when a size was known before.
    bar_->setRange(0, 0);
  }
  bar_->repaint();
}

void CDlgCheckForUpdatesProgress::OnFinished() {
  hide();
  const UpdateOutcome outcome = info_.FinishCheck();
  if (!outcome.openUrl.empty()) {
    if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(outcome.openUrl);
  }
  // Deferred, because this runs in a call delivered to the window itself.
  deleteLater();
}

void StartUpdateCheck(ProductInfo& info, bool automatic) {
  if (info.running()) {
    // An automatic request never disturbs a check that is already running.
    if (automatic) return;
    info.StartCheck(false);  // an automatic check becomes manual and shows its window
    if (g_window) {
      g_window->show();
      g_window->raise();
      g_window->activateWindow();
    }
    return;
  }
  auto* window = new CDlgCheckForUpdatesProgress(info);
  // The worker calls these from its own thread; the window's thread runs them. The window lives
  // until the worker has been joined, so it is there when they arrive.
  ProductInfo::Hooks hooks;
  hooks.progress = [window](std::int64_t received, std::int64_t expected) {
    QMetaObject::invokeMethod(window, [window, received, expected] { window->OnProgress(received, expected); },
                              Qt::QueuedConnection);
  };
  hooks.finished = [window] { QMetaObject::invokeMethod(window, [window] { window->OnFinished(); }, Qt::QueuedConnection); };
  // On any result but Started the window goes at once, before g_window could refer to it.
  if (info.StartCheck(automatic, std::move(hooks)) != ProductInfo::Start::Started) {
    delete window;
    return;
  }
  // Not too late for a quick worker: its calls are queued to this thread and wait for the event
  // loop.
  g_window = window;
  if (!automatic) window->show();
}

CDlgCheckForUpdatesProgress* RunningUpdateCheckWindow() { return g_window.data(); }

void CancelUpdateCheck(ProductInfo& info) {
  // Cancelling comes before the delete, because the worker's hooks hold a plain pointer to the
  // window. With no window, deleting null does nothing.
  info.Cancel();
  delete g_window.data();
}

CDlgCheckForUpdatesSettings::CDlgCheckForUpdatesSettings(Profile& profile, QWidget* parent)
    : QDialog(parent), profile_(profile) {
  setObjectName("checkForUpdatesSettings");
  SetWindowHelpId(this, 5005);
  setWindowTitle(tr("Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  auto_ = new QCheckBox(tr("Automatically check for updates every"), this);
  // A plain edit with arrows: whatever is typed stays until OK checks it.
  interval_ = new QLineEdit(this);
  interval_->setMaximumWidth(60);
  CUpDown* arrows = MakeUpDown(this, interval_, 1, 365);
  row->addWidget(auto_);
  row->addLayout(NumberWithArrows(interval_, arrows));
  row->addWidget(new QLabel(tr("days"), this));
  layout->addLayout(row);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &CDlgCheckForUpdatesSettings::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CDlgCheckForUpdatesSettings::reject);
  layout->addWidget(box);
  auto_->setChecked(GetAutoCheck(profile_));
  // A stored value outside the limits is shown as the nearest one: 0 becomes 1 and 400 becomes
  // 365.
  interval_->setText(QString::number(std::clamp(GetCheckInterval(profile_), 1, 365)));
  for (QWidget* w : {static_cast<QWidget*>(interval_), static_cast<QWidget*>(arrows)}) {
    // The starting state is set by hand, since toggled reports only later changes.
    w->setEnabled(auto_->isChecked());
    connect(auto_, &QCheckBox::toggled, w, &QWidget::setEnabled);
  }
}

void CDlgCheckForUpdatesSettings::accept() {
  int days = 0;
  // Checked before anything is written, so a bad number leaves the profile untouched and the
  // dialog open. The check applies with the box off as well, as the interval is stored either way.
  if (!ReadIntegerInRange(interval_, 1, 365, days)) return;
  SetAutoCheck(profile_, auto_->isChecked());
  SetCheckInterval(profile_, days);
  QDialog::accept();
}

void ShowUpdateSettings(Profile& profile, QWidget* parent) {
  CDlgCheckForUpdatesSettings dialog(profile, parent);
  dialog.exec();
}

}  // namespace ob
