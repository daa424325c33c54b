#include "addin/ui/QtAddinWindows.h"

#include "addin/ui/frmAbout.h"
#include "addin/ui/frmAfterInsert.h"
#include "addin/ui/frmNewWidget.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob::addin {

QtAddinWindows::QtAddinWindows(AddinContext& context, QWidget* parent) : context_(context), parent_(parent) {}

QtAddinWindows::~QtAddinWindows() = default;

void QtAddinWindows::ShowAbout() {
  frmAbout about(context_, parent_);
  about.exec();
}

void QtAddinWindows::ShowTipAfterInsert() {
  frmAfterInsert tip(context_, parent_);
  tip.exec();
}

frmNewWidget* QtAddinWindows::newWidgetDialog() {
  if (!newWidget_) newWidget_ = std::make_unique<frmNewWidget>(context_, parent_);
  return newWidget_.get();
}

bool QtAddinWindows::RunNewWidget(NewWidgetRequest& request) { return newWidgetDialog()->Run(request); }

void QtAddinWindows::ShowAddinForm(bool show) {
  if (!show) {
    if (addinForm_) addinForm_->hide();
    return;
  }
  if (!addinForm_) {
    // The helper form of an external connection: a small picture area, OK (no action) and Cancel.
    addinForm_ = std::make_unique<QDialog>(parent_);
    addinForm_->setWindowTitle("Form1");
    auto* layout = new QVBoxLayout(addinForm_.get());
    auto* picture = new QLabel(addinForm_.get());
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
