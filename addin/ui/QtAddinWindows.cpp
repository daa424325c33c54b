#include "addin/ui/QtAddinWindows.h"

#include "addin/ui/frmAbout.h"
#include "addin/ui/frmAfterInsert.h"
#include "addin/ui/frmNewWidget.h"
#include "addin/AddinRegistration.h"
#include "controls/ui/PlainLabel.h"
#include "platform/BrowserSandbox.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"
#include "resources/AddinStringIds.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace ob::addin {

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

bool QtAddinWindows::Ready() {
  // The add-in's windows hold browsers, whatever made the application.
  AllowBrowserEngineAsRoot();
  if (!QApplication::instance()) {
    // A host that is no Qt program: the add-in makes the application its windows need, once, and
    // keeps it for the life of the process (taking Qt down while the host exits is not safe).
    if (!HasDisplay()) return false;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the About window holds a browser
    static int argc = 1;
    static char name[] = "velmora-widgets";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  if (!CurrentPrompt()) {
    static QtPrompt prompt("Velmora Widgets");
    SetPrompt(&prompt);
  }
  return true;
}

QtAddinWindows::QtAddinWindows(AddinContext& context, QWidget* parent) : context_(context), parent_(parent) {}

QtAddinWindows::~QtAddinWindows() = default;

void QtAddinWindows::ShowAbout() {
  if (!Ready()) {
    // No window can be shown: the facts go where the add-in's prompts go.
    const StringTable& text = GetStringTable(StringTableName::Addin);
    ShowPrompt(context_.edition.aboutTitle + "\n" + text.Get(ids::addin::kVersionLine) + VersionText(),
               text.Get(ids::addin::kAboutCaption), MB_OK | MB_ICONINFORMATION);
    return;
  }
  frmAbout about(context_, parent_);
  about.exec();
}

void QtAddinWindows::ShowTipAfterInsert() {
  if (!Ready()) return;
  frmAfterInsert tip(context_, parent_);
  tip.exec();
}

frmNewWidget* QtAddinWindows::newWidgetDialog() {
  if (!newWidget_) newWidget_ = std::make_unique<frmNewWidget>(context_, parent_);
  return newWidget_.get();
}

bool QtAddinWindows::RunNewWidget(NewWidgetRequest& request) { return Ready() && newWidgetDialog()->Run(request); }

void QtAddinWindows::ShowAddinForm(bool show) {
  if (!Ready()) return;
  if (!show) {
    if (addinForm_) addinForm_->hide();
    return;
  }
  if (!addinForm_) {
    // The helper form of an external connection: a small picture area, OK (no action) and Cancel.
    addinForm_ = std::make_unique<QDialog>(parent_);
    addinForm_->setWindowTitle("Form1");
    auto* layout = new QVBoxLayout(addinForm_.get());
    auto* picture = new PlainLabel(addinForm_.get());
    picture->setFixedSize(16, 16);
    layout->addWidget(picture);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton("OK", addinForm_.get());
    auto* cancel = new QPushButton("Cancel", addinForm_.get());
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, addinForm_.get(), [this] { ShowAddinForm(false); });
  }
  addinForm_->setModal(false);
  addinForm_->show();
}

}  // namespace ob::addin
