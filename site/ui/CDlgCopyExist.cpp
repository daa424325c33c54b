/*
 * Asks what to do about a file that already exists and returns the answer as a dialog result code.
 * Each button ends the dialog with its own code, and rejecting it counts as Cancel.
 * InstallCopyExistQuestion() registers a function that builds a new dialog for each question, so
 * no state is carried from one question to the next.
 */
#include "site/ui/CDlgCopyExist.h"

#include "controls/ui/PlainLabel.h"
#include "site/ResourceCopyRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ob {

CDlgCopyExist::CDlgCopyExist(QWidget* parent) : QDialog(parent) {
  setObjectName("copyExist");
  setWindowTitle(tr("Orbalune"));
  auto* icon = new PlainLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  message_ = new PlainLabel;
  message_->setObjectName("message");
  message_->setWordWrap(true);
  message_->setMinimumWidth(320);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(message_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  struct Button {
    const char* name;
    QString text;
    int result;
  } list[] = {{"yes", tr("&Yes"), kCopyExistYes},
              {"yesToAll", tr("Yes to &All"), kCopyExistYesToAll},
              {"no", tr("&No"), kCopyExistNo},
              {"cancel", tr("Cancel"), kCopyExistCancel}};
  for (const Button& b : list) {
    auto* button = new QPushButton(b.text);
    button->setObjectName(b.name);
    if (b.result == kCopyExistYes) button->setDefault(true);
    // The click handler runs long after this loop, when the local table is gone, so it captures a
    // copy of the code and not the reference b.
    const int result = b.result;
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

void CDlgCopyExist::SetMessage(const QString& text) { message_->setText(text); }

// Escape and closing the window arrive here. Without the override they would end with QDialog's
// own 0, which is not the Cancel code.
void CDlgCopyExist::reject() { done(kCopyExistCancel); }

void InstallCopyExistQuestion(QWidget* owner) {
  // The registered function can outlive the owner. QPointer turns null when the owner is
  // destroyed, and the dialog then opens without a parent.
  QPointer<QWidget> parent(owner);
  SetOverwriteQuestion([parent](const std::string& message) {
    CDlgCopyExist dialog(parent.data());
    dialog.SetMessage(QString::fromStdString(message));
    return dialog.exec();
  });
}

}  // namespace ob
