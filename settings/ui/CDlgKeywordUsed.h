#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;

namespace ob {

// Reserved Keywords: tells the user that a typed frame name is a reserved word of the page script
// and shows the whole list with that word highlighted.
class CDlgKeywordUsed : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgKeywordUsed(const std::string& keyword, QWidget* parent = nullptr);
  QPlainTextEdit* list() const { return list_; }

  // Shows the dialog modally; tests replace the way it is shown.
  static std::function<void(const std::string& keyword, QWidget* parent)>& Show();

 private:
  QPlainTextEdit* list_;
};

}  // namespace ob
