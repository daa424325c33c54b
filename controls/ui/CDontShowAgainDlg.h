#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ob {

// A message box with a "Do not show this message again." check box, built from the same type bits
// as a message box (buttons, icon, default button). It sizes itself to its text.
class CDontShowAgainDlg : public QDialog {
  Q_OBJECT
 public:
  CDontShowAgainDlg(const std::string& caption, const std::string& text, const std::string& checkText, unsigned type,
                    bool checked);
  bool checked() const;
  const std::vector<int>& buttonIds() const { return ids_; }
  QPushButton* button(int id) const;
  QCheckBox* checkBox() const { return check_; }
  QLabel* textLabel() const { return text_; }
  // The button that closed the box (IDOK ... IDNO).
  int result() const { return result_; }
  // False when Escape or the window's close button ended it.
  bool closedByButton() const { return result_ != 0 && !escaped_; }

 protected:
  void reject() override;

 private:
  std::vector<int> ids_;
  std::vector<QPushButton*> buttons_;
  QCheckBox* check_;
  QLabel* text_;
  int result_ = 0;
  bool escaped_ = false;
};

// Shows the box modally; checkState holds the check box's state on entry and, when a button closed
// the box, on return (Escape and closing leave it as it was). Returns the button's id. An empty
// caption stands for the program's title.
int DontShowAgainMessageBoxText(const std::string& caption, int& checkState, const std::string& text,
                                const std::string& checkText, unsigned type);
// The same with texts from the string table (caption 0: the program's title).
int DontShowAgainMessageBox(unsigned textId, unsigned checkTextId, int& checkState, unsigned type, unsigned captionId = 0);

}  // namespace ob
