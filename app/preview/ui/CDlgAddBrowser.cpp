/*
 * Asks for the name and program path of an external browser, either for a new entry or for one
 * being edited. The constructor builds the form and takes the mode from whether a name was handed
 * in; every change of text then decides again whether OK is enabled. Accepting puts the name
 * through the list's check and keeps the dialog open when that refuses it. The list is only read
 * here: the caller fetches both texts after the dialog is accepted and stores them itself.
 */
#include "app/preview/ui/CDlgAddBrowser.h"

#include "app/preview/CBrowserList.h"
#include "controls/ui/FileDialogs.h"
#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ob {

namespace {
constexpr unsigned kAddCaption = 195, kEditCaption = 193;
}

CDlgAddBrowser::CDlgAddBrowser(const CBrowserList& list, const QString& editedName, const QString& path, QWidget* parent)
    : QDialog(parent), list_(list) {
  setObjectName("addBrowserDialog");
  const bool editing = !editedName.isEmpty();
  setWindowTitle(QString::fromStdString(LoadString(editing ? kEditCaption : kAddCaption)));
  // Stays -1 for a new entry. Otherwise accept() hands this index to the name check, so that the
  // entry being edited may keep its own name.
  if (editing) edited_ = list.FindCustom(editedName.toStdString());
  auto* grid = new QGridLayout(this);
  name_ = new QLineEdit(editedName, this);
  name_->setObjectName("browserName");
  name_->setMaxLength(255);
  path_ = new QLineEdit(path, this);
  path_->setObjectName("browserPath");
  path_->setMaxLength(255);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName("browseProgram");
  grid->addWidget(new QLabel(tr("Name:"), this), 0, 0);
  grid->addWidget(name_, 0, 1, 1, 2);
  grid->addWidget(new QLabel(tr("Path:"), this), 1, 0);
  grid->addWidget(path_, 1, 1);
  grid->addWidget(browse, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  grid->addWidget(buttons, 2, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddBrowser::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto update = [this] { ok_->setEnabled(!name_->text().isEmpty() && !path_->text().isEmpty()); };
  connect(name_, &QLineEdit::textChanged, this, update);
  connect(path_, &QLineEdit::textChanged, this, update);
  // Both fields were filled before their signals were connected, so the state is set once by hand:
  // a new entry starts with OK disabled.
  update();
  connect(browse, &QPushButton::clicked, this, [this] {
    // Programs: any file the user may run.
    QFileDialog dialog(this, tr("Program"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // AllDirs keeps folders listed whatever the permission filter says, so the user can still
    // browse down to a program.
    dialog.setFilter(QDir::Files | QDir::Executable | QDir::AllDirs | QDir::NoDotAndDotDot);
    PrepareFileDialog(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) path_->setText(dialog.selectedFiles().first());
  });
  resize(420, sizeHint().height());
}

QString CDlgAddBrowser::name() const { return name_->text(); }
QString CDlgAddBrowser::path() const { return path_->text(); }

void CDlgAddBrowser::accept() {
  // OK is disabled in this state, but accept() is a public slot and can also be called directly.
  if (name_->text().isEmpty() || path_->text().isEmpty()) return;
  if (!CheckBrowserName(list_, name_->text().toStdString(), edited_)) {
    name_->setFocus();
    name_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace ob
