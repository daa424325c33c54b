/*
 * Builds a modal warning around a read-only word list, in which the offending keyword is selected
 * as the highlight. The constructor does all the work, and callers open the dialog through the
 * function that Show returns.
 */
#include "settings/ui/CDlgKeywordUsed.h"

#include "controls/ui/PlainLabel.h"
#include "resources/ControlIds.h"
#include "settings/ReservedWords.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ob {

CDlgKeywordUsed::CDlgKeywordUsed(const std::string& keyword, QWidget* parent) : QDialog(parent) {
  setObjectName("4137");
  setWindowTitle(tr("Reserved Keywords"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new PlainLabel(tr("You have used a JavaScript reserved keyword (highlighted). This may cause errors. "
                             "Please select a different name."),
                          this);
  text->setWordWrap(true);
  list_ = new QPlainTextEdit(this);
  list_->setObjectName(ctl::kKeywordUsedList);
  list_->setReadOnly(true);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(text);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
  resize(420, 260);

  const ReservedWordListView view = ReservedWordList(keyword);
  const QString all = QString::fromStdString(view.text);
  list_->setPlainText(all);
  // A length of 0 means there is no word to mark, and the list is shown without a selection.
  if (view.length > 0) {
    // Offsets of the list are bytes of plain ASCII words, the same as characters.
    QTextCursor cursor(list_->document());
    cursor.setPosition(static_cast<int>(view.start));
    // Keeping the anchor at the start makes the second move select the word: start 10 and length 5
    // select positions 10 to 15.
    cursor.setPosition(static_cast<int>(view.start + view.length), QTextCursor::KeepAnchor);
    list_->setTextCursor(cursor);
    list_->ensureCursorVisible();
  }
}

// Returns a reference to one static function, so assigning to it changes how the dialog is shown
// for the whole process.
std::function<void(const std::string&, QWidget*)>& CDlgKeywordUsed::Show() {
  static std::function<void(const std::string&, QWidget*)> show = [](const std::string& keyword, QWidget* parent) {
    CDlgKeywordUsed dialog(keyword, parent);
    dialog.exec();
  };
  return show;
}

}  // namespace ob
