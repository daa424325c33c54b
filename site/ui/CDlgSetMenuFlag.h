#pragma once

#include "platform/PageCodec.h"

#include <QDialog>

#include <string>

class QPushButton;

namespace ob {

class PageTextEdit;

// "Place to Display Menu": shows a page read-only; the user moves the caret to where the menu goes
// and OK writes the page back with the marker comment there. Only the marker is added: the rest
// of the page keeps its bytes.
class CDlgSetMenuFlag : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSetMenuFlag(QWidget* parent = nullptr);
  // False, keeping the previous path, when no file is there.
  bool SetPageFile(const std::string& path);
  // Where the caret starts: an offset in the page's text, as FindMarker gives it.
  void SetInitialCaretPosition(int offset) { initialCaret_ = offset; }
  // 1 when the page was written with the marker, 2 otherwise.
  int exec() override;
  void OnOk();

  PageTextEdit* editor() const { return editor_; }
  QPushButton* okButton() const { return ok_; }

 private:
  std::string path_;
  int initialCaret_ = 0;
  PageContent page_;
  bool loaded_ = false;
  PageTextEdit* editor_;
  QPushButton* ok_;
};

}  // namespace ob
