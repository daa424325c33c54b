#pragma once

#include "controls/NumberEditRules.h"
#include "controls/ui/CPopupSlider.h"

#include <QLineEdit>
#include <QTextEdit>

class QComboBox;

namespace ob {

// A line edit with a three-step check that runs when the user leaves it, presses Enter or ends a
// drag on its popup slider: IsValueValid, then AcceptValue, then valueCommitted. Enter after a
// successful check presses the dialog's default button.
class CSmartEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CSmartEdit(QWidget* parent = nullptr);

  virtual bool IsValueValid() { return true; }
  virtual void AcceptValue() { modified_ = false; }
  // The leave check; false when the text was not valid (or, for a number edit, whenever it had
  // changed, so that Enter commits without closing the dialog).
  virtual bool ValidateOnLeave();

  // Sets the text as the program does: an equal text is not set again (and sends no change), but
  // the value is accepted in both cases.
  void SetText(const QString& text);

  bool strict() const { return strict_; }
  void setStrict(bool strict) { strict_ = strict; }
  bool modified() const { return modified_; }
  void setModifiedFlag(bool modified) { modified_ = modified; }

 signals:
  // The user has finished editing the value.
  void valueCommitted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  // Gives the focus back with the whole text selected (strict edits after a bad value).
  void TakeFocusBack();

  bool strict_ = false;
  bool modified_ = false;
};

// A number edit: an integer range with a default after SetRange, a real range 0.0..100.0 with one
// decimal before. Bad input never stays: it is replaced as the rules say and, when strict, the
// report is shown through the prompt once the focus change has finished. It is the buddy of a popup
// slider.
class CNumberEdit : public CSmartEdit, public CPopupSliderBuddy {
  Q_OBJECT
 public:
  explicit CNumberEdit(QWidget* parent = nullptr);

  void SetRange(int first, int second, int defaultValue, bool emptyAllowed = false, bool strict = false);
  void AllowMinusSign() { model_.AllowMinusSign(); }
  int GetValue() const;
  double GetRealValue() const;
  const NumberEditModel& model() const { return model_; }
  // The last report text (kept until the next report).
  const std::string& pendingError() const { return pendingError_; }

  bool IsValueValid() override;
  void AcceptValue() override;
  bool ValidateOnLeave() override;

  bool SliderPosChanged(int value) override;
  void SliderEndTracking() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPendingError();

  NumberEditModel model_;
  std::string pendingError_;
};

// The number a window reads from a number edit: the edit's default for an empty or unreadable text,
// otherwise the number clamped into the edit's range.
int NumberEditValue(const CNumberEdit* edit);

// Sets a combo box's text unchanged: no list entry that merely begins with it gets selected.
void SetTextUnlimited(QComboBox* combo, const QString& text);
// The text of a combo box or line edit as the user left it.
QString TextUnlimited(const QWidget* control);
// The data exchange of a page: saving reads the control's text into `text`, loading sets it
// unchanged (SetTextUnlimited for combo boxes).
void DDX_TextUnlimited(bool save, QWidget* control, std::string& text);

// Reads a whole number from a plain edit of a dialog as the framework's data check does: a text that
// is no number, or a number outside minimum..maximum, is refused with the framework's message and
// the edit gets the focus back with its text selected. False when refused.
bool ReadIntegerInRange(QLineEdit* edit, int minimum, int maximum, int& value);

// The edit's whole text as a real number; `readable` says whether it was one.
double ReadRealFromDlgItem(const QLineEdit* edit, bool& readable);
// Writes the number with that many decimals (trailing zeros trimmed when asked).
void SetDlgItemReal(QLineEdit* edit, int decimals, bool trim, double number);

// A rich text box. The rich edit library is part of the toolkit here, so creation cannot fail for
// want of it.
class CRichEditCtrl2 : public QTextEdit {
  Q_OBJECT
 public:
  explicit CRichEditCtrl2(QWidget* parent = nullptr) : QTextEdit(parent) { setFrameShape(QFrame::StyledPanel); }
};

}  // namespace ob
