#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace ob {

class SiteDocument;

// Shows the open menu's search-engine link block and copies it to the clipboard.
class CDlgSearchEngine : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSearchEngine(SiteDocument& document, QWidget* parent = nullptr);
  void CopyAll();
  QPlainTextEdit* codeEdit() const { return code_; }

 protected:
  void done(int result) override;

 private:
  QPlainTextEdit* code_;
};

}  // namespace ob
