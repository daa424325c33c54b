/*
 * Shows the tip that follows an insertion and stores, as it closes, whether the tip is to come
 * again.
 */
#include "addin/ui/frmAfterInsert.h"

#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob::addin {

namespace {
QString Text(unsigned id) { return QString::fromStdString(GetStringTable(StringTableName::Addin).Get(id)); }
}  // namespace

frmAfterInsert::frmAfterInsert(AddinContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle(Text(ids::addin::kTipCaption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* tip = new QLabel(Text(ids::addin::kTipText).replace("\r\n", "\n"), this);
  chkNotShowAgain = new QCheckBox(Text(ids::addin::kDoNotShowAgain), this);
  // Clear at first: closing the tip without a choice keeps it coming after the next insertion.
  chkNotShowAgain->setChecked(false);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  layout->addWidget(tip);
  layout->addWidget(chkNotShowAgain);
  layout->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog sends OK, Esc and the close box all through done, so the choice is stored whichever way
// the tip is closed. The stored value is the reverse of the box: ticked writes "0", clear writes
// "1". It is written before the base call, which ends the modal loop and lets the caller go on.
void frmAfterInsert::done(int result) {
  context_.settings.Set("Main", "Show Prompt After Insert", chkNotShowAgain->isChecked() ? "0" : "1");
  QDialog::done(result);
}

}  // namespace ob::addin
