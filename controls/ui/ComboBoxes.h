#pragma once

// The combo boxes of the dialogs and settings pages.

#include "controls/HistoryList.h"

#include <QComboBox>
#include <QListView>
#include <QPointer>

class QTimer;

namespace ob {

// An editable combo box whose list opens while the user types and highlights the entry equal to
// the text, else the first that begins with it; the typed text is never extended. Enter with the
// list open closes it and keeps the text. Typing never reaches the parent as an edit change.
class CAutoCompletionComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CAutoCompletionComboBox(QWidget* parent = nullptr);
  ~CAutoCompletionComboBox() override;

  virtual void AutoComplete();
  // The typing list is open.
  bool listDropped() const;
  // The entry it highlights; -1 for none.
  int highlighted() const;
  QListView* typingList() const { return list_; }

 signals:
  // Enter was pressed (only CAutoCompletionComboBox2 sends it).
  void enterPressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Keys typed into the box reach the combo first; it hands them to its edit directly, past the
  // edit's event filter.
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Whether Enter also goes to the parent.
  bool enterNotifies_ = false;

 private:
  void PlaceList();
  void CloseList();
  // Enter and Escape as the box takes them; true when the key was used up.
  bool TakeKey(QKeyEvent* key);
  QListView* list_;
  QTimer* placeLater_;
};

// The same box that also tells its dialog when Enter was pressed, whether the list was open or not.
class CAutoCompletionComboBox2 : public CAutoCompletionComboBox {
  Q_OBJECT
 public:
  explicit CAutoCompletionComboBox2(QWidget* parent = nullptr) : CAutoCompletionComboBox(parent) { enterNotifies_ = true; }
};

// History behaviour shared by both history boxes: recent texts kept in a profile section.
template <typename Base>
class HistoryComboBase : public Base {
 public:
  using Base::Base;
  void SetHistorySection(const std::string& section, int maximum = 16) { history_.SetHistorySection(section, maximum); }
  // Puts the current text at the top of the list (an equal entry moves instead of repeating).
  void AddCurrentText(bool caseSensitive) {
    Sync();
    history_.AddText(this->currentText().toStdString(), caseSensitive);
    Refill();
  }
  int SaveHistory() {
    Sync();
    return history_.SaveHistory();
  }
  int LoadHistory() {
    Sync();
    const int added = history_.LoadHistory();
    Refill();
    return added;
  }
  const HistoryList& history() const { return history_; }

 protected:
  void showPopup() override;

 private:
  void Sync() {
    history_.entries().clear();
    for (int i = 0; i < this->count(); ++i) history_.entries().push_back(this->itemText(i).toStdString());
  }
  void Refill() {
    const QString text = this->currentText();
    this->blockSignals(true);
    this->clear();
    for (const auto& e : history_.entries()) this->addItem(QString::fromStdString(e));
    this->setCurrentIndex(-1);
    this->setEditText(text);
    this->blockSignals(false);
  }
  HistoryList history_;
};

class CHistoryComboBox : public HistoryComboBase<CAutoCompletionComboBox> {
  Q_OBJECT
 public:
  explicit CHistoryComboBox(QWidget* parent = nullptr) : HistoryComboBase(parent) {}
};

class CHistoryComboBox2 : public HistoryComboBase<CAutoCompletionComboBox2> {
  Q_OBJECT
 public:
  explicit CHistoryComboBox2(QWidget* parent = nullptr) : HistoryComboBase(parent) {}
};

// A combo box that reports every change of its shown text as one signal, editChange(), whether the
// user typed, picked from the list or closed the list.
class CSmartComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CSmartComboBox(QWidget* parent = nullptr);
  // Sets the shown text without a notice.
  void SetText(const QString& text);
  const QString& remembered() const { return remembered_; }

 signals:
  void editChange();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void hidePopup() override;
  virtual void OnSelChange(int index);

  QString remembered_;
};

// The font-face box: the program's font list, a dashed line, "Edit Font List..." and, unless the
// list is shown alone, a dashed line and every installed family. Picking a line or the edit entry
// puts the earlier name back; the edit entry opens the editor and refills every font-face box.
class CFontFaceComboBox : public CSmartComboBox {
  Q_OBJECT
 public:
  enum ItemKind { Family = 0, Separator = 1, EditEntry = 2 };
  explicit CFontFaceComboBox(QWidget* parent = nullptr);
  ~CFontFaceComboBox() override;
  void FillFonts();
  void Refill();

 protected:
  void OnSelChange(int index) override;
  void showPopup() override;

 private:
  void AfterSpecialPick(int kind);
  QString saved_;
};

// A combo box whose list widens to its longest entry.
class CComboBoxFitLong : public QComboBox {
  Q_OBJECT
 public:
  explicit CComboBoxFitLong(QWidget* parent = nullptr) : QComboBox(parent) {}

 protected:
  void showPopup() override;
};

// The width a drop-down list needs: the widest entry (plus `extra` each), plus the width of "0",
// at least the box's own width.
int FitDropDownWidth(const QComboBox& combo, int extra);

template <typename Base>
void HistoryComboBase<Base>::showPopup() {
  Base::showPopup();
  if (this->view()) this->view()->window()->setMinimumWidth(FitDropDownWidth(*this, 0));
}

}  // namespace ob
