/*
 * Lets the user pick a spot in a page's text and writes the page back with the menu marker there.
 * SetPageFile() and SetInitialCaretPosition() must be called before exec(), which reads the file,
 * fills the editor and starts the event loop. The page's codec is kept with its text from reading
 * to writing, so the marker and the saved file use the encoding the page was read with.
 */
#include "site/ui/CDlgSetMenuFlag.h"

#include "controls/ui/PlainLabel.h"
#include "platform/PathUtil.h"
#include "script/PreviewPage.h"
#include "site/PageFile.h"
#include "site/ui/PageTextEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ob {

CDlgSetMenuFlag::CDlgSetMenuFlag(QWidget* parent) : QDialog(parent) {
  setObjectName("setMenuFlag");
  setWindowTitle(tr("Place to Display Menu"));
  setSizeGripEnabled(true);
  editor_ = new PageTextEdit;
  editor_->setReadOnly(true);
  editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ok_ = new QPushButton(tr("OK"));
  ok_->setObjectName("ok");
  ok_->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName("cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PlainLabel(tr("Move cursor to the place you want to display the menu:")));
  layout->addWidget(editor_, 1);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &CDlgSetMenuFlag::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 480);
}

bool CDlgSetMenuFlag::SetPageFile(const std::string& path) {
  if (!FileExists(path)) return false;
  path_ = path;
  return true;
}

int CDlgSetMenuFlag::exec() {
  // Without an accepted path the dialog is not shown at all, and the result is the same as for
  // Cancel.
  if (path_.empty()) return 2;
  loaded_ = ReadPageFileReporting(path_, page_);
  // Nothing read, nothing to mark: writing the marker alone would replace the user's page.
  ok_->setEnabled(loaded_);
  editor_->SetPageText(loaded_ ? page_.text : std::string());
  // The caret is placed once the dialog is on the screen.
  const std::size_t caret = static_cast<std::size_t>(std::clamp<long long>(initialCaret_, 0, static_cast<long long>(page_.text.size())));
  QPointer<CDlgSetMenuFlag> self(this);
  // The timer can only fire once QDialog::exec() below runs its event loop, so it has to be
  // started before that call.
  QTimer::singleShot(100, this, [self, caret] {
    if (self) self->editor_->PlaceCaretAtOffset(caret);
  });
  const int result = QDialog::exec();
  return result == QDialog::Accepted ? 1 : 2;
}

void CDlgSetMenuFlag::OnOk() {
  if (!loaded_) return;
  std::string text = editor_->pageText();
  const std::size_t start = editor_->selectionStartOffset(), end = editor_->selectionEndOffset();
  // With a plain caret, start equals end and nothing is removed: at offset 120 the marker goes in
  // before the character at 120. The codec prepares the marker for this page's encoding.
  text.replace(start, end - start, page_.codec.Generated(kMenuMarker, Unrepresentable::HtmlReference));
  // After a failed write the dialog stays open with the editor unchanged, so OK can be tried again
  // without adding a second marker.
  if (!WritePageFileReporting(path_, page_.codec, text)) return;
  accept();
}

}  // namespace ob
