#pragma once

#include "controls/FontListSource.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace ob {

class CDlgChooseFonts;
class FontList;

// "Edit Font List": the user's list of face lists, and whether font boxes offer only them. OK
// writes them into the list (saved with the program's settings when the designer closes).
class CDlgEditFontList : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgEditFontList(FontList& list, QWidget* parent = nullptr);

  // Runs "Choose Fonts" (tests answer it); by default modally.
  std::function<int(CDlgChooseFonts&)> runChooseFonts;

  void Add();
  void Edit();
  void Remove();
  void Move(int step);
  void accept() override;

  QListWidget* list() const { return list_; }
  QCheckBox* hideOthers() const { return hideOthers_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* upButton() const { return up_; }
  QPushButton* downButton() const { return down_; }

 private:
  FontList& fontList_;
  QListWidget* list_;
  QCheckBox* hideOthers_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
};

// The designer's font list as the font boxes see it: the process's list, edited in the dialog.
class DesignerFontList : public FontListSource {
 public:
  explicit DesignerFontList(QWidget* owner) : owner_(owner) {}
  std::vector<std::string> Entries() const override;
  bool ShowListedOnly() const override;
  bool EditFontList() override;

 private:
  QWidget* owner_;
};

}  // namespace ob
