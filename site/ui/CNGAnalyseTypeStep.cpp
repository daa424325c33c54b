/*
 * Lets the user choose the file type whose filters steer the scan, and edit types and filters in
 * place. The filter map lives in the sheet; the combo box and the two lists only display it, and
 * edits to the map go through NGFileTypes. A change of the current type refills both lists through
 * RefreshLists, while adding or removing one filter touches just the list concerned. Next runs
 * validatePage, which hands the type to the sheet's parameters and remembers it for the next run.
 */
#include "site/ui/CNGAnalyseTypeStep.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "platform/StringTable.h"
#include "site/NGFileTypes.h"
#include "site/NGWizardSettings.h"
#include "site/ui/CNGAddDialogs.h"
#include "site/ui/CNGSheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ob {
namespace {

// The object name is the key by which button() finds the widget, so every caller passes a
// different one.
QPushButton* SmallButton(const char* text, const char* name) {
  auto* b = new QPushButton(QString::fromLatin1(text));
  b->setObjectName(name);
  b->setFixedWidth(32);
  return b;
}

}  // namespace

CNGAnalyseTypeStep::CNGAnalyseTypeStep(CNGSheet* sheet) : sheet_(sheet) {
  setTitle(QString::fromStdString(LoadString(1016)));
  // Leaving this page starts the scan, which cannot be undone by going back.
  setCommitPage(true);
  types_ = new QComboBox;
  types_->setObjectName("types");
  include_ = new QListWidget;
  include_->setObjectName("include");
  // Sorted lists place each new filter by its text, so a row number says nothing about the stored
  // order; RemoveFilter therefore goes by text.
  include_->setSortingEnabled(true);
  exclude_ = new QListWidget;
  exclude_->setObjectName("exclude");
  exclude_->setSortingEnabled(true);

  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new PlainLabel(tr("File type:")));
  typeRow->addWidget(types_, 1);
  QPushButton* addType = SmallButton("+", "addType");
  QPushButton* delType = SmallButton("-", "deleteType");
  typeRow->addWidget(addType);
  typeRow->addWidget(delType);
  auto* lists = new QGridLayout;
  // Builds one captioned box: the list spans three grid rows, with the buttons beside it in rows 0
  // and 1. It returns the button pair so that the connections below can tell include from exclude.
  auto listBox = [&](const QString& caption, QListWidget* list, const char* add, const char* remove, int column) {
    auto* box = new QGroupBox(caption);
    auto* grid = new QGridLayout(box);
    grid->addWidget(list, 0, 0, 3, 1);
    QPushButton* a = SmallButton("+", add);
    QPushButton* r = SmallButton("-", remove);
    grid->addWidget(a, 0, 1);
    grid->addWidget(r, 1, 1);
    lists->addWidget(box, 0, column);
    return std::pair{a, r};
  };
  auto [addInclude, removeInclude] = listBox(tr("Include"), include_, "addInclude", "removeInclude", 0);
  auto [addExclude, removeExclude] = listBox(tr("Exclude"), exclude_, "addExclude", "removeExclude", 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(typeRow);
  layout->addLayout(lists, 1);

  connect(addType, &QPushButton::clicked, this, &CNGAnalyseTypeStep::AddType);
  connect(delType, &QPushButton::clicked, this, &CNGAnalyseTypeStep::DeleteType);
  connect(addInclude, &QPushButton::clicked, this, [this] { AddFilter(true); });
  connect(removeInclude, &QPushButton::clicked, this, [this] { RemoveFilter(true); });
  connect(addExclude, &QPushButton::clicked, this, [this] { AddFilter(false); });
  connect(removeExclude, &QPushButton::clicked, this, [this] { RemoveFilter(false); });
  connect(types_, &QComboBox::currentIndexChanged, this, &CNGAnalyseTypeStep::RefreshLists);
  LoadTypes();
}

// Searches the page's child widgets by object name and gives null when no button has that name.
QPushButton* CNGAnalyseTypeStep::button(const char* name) const { return findChild<QPushButton*>(name); }

void CNGAnalyseTypeStep::LoadTypes() {
  // The first item added to an empty combo box becomes current and would fire currentIndexChanged
  // while the combo is still being filled. The signal stays blocked, and the single RefreshLists
  // call at the end does the work.
  const QSignalBlocker block(types_);
  for (const std::string& name : NGFileTypes::LoadTypes(sheet_->filters())) types_->addItem(QString::fromStdString(name));
  // Sorting moves the rows, so it has to come before the remembered type's index is looked up.
  types_->model()->sort(0);
  const QString last = QString::fromStdString(NGWizardSettings::LastFileType());
  int index = 0;
  // The remembered name matches as a prefix, ignoring case, and the first hit in sorted order
  // wins: "web" with the entries "Audio" and "Web pages" gives index 1. Without a hit the first
  // type is chosen.
  if (!last.isEmpty()) {
    for (int i = 0; i < types_->count(); ++i) {
      if (types_->itemText(i).startsWith(last, Qt::CaseInsensitive)) {
        index = i;
        break;
      }
    }
  }
  types_->setCurrentIndex(types_->count() ? index : -1);
  RefreshLists();
}

// The combo text is the key into the sheet's map. Both lists are cleared first, so they stay empty
// when no type is selected or the map lacks the name.
void CNGAnalyseTypeStep::RefreshLists() {
  include_->clear();
  exclude_->clear();
  const auto it = sheet_->filters().find(types_->currentText().toStdString());
  if (types_->currentIndex() < 0 || it == sheet_->filters().end()) return;
  for (const std::string& f : it->second.Include) include_->addItem(QString::fromStdString(f));
  for (const std::string& f : it->second.Exclude) exclude_->addItem(QString::fromStdString(f));
}

void CNGAnalyseTypeStep::AddType() {
  CNGAddNewType dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!NGFileTypes::AddType(sheet_->filters(), dialog.name().toStdString())) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 102);
    return;
  }
  // The new name is looked up after the sort because its row may have changed. With the signal
  // blocked, the lists must be refreshed by hand.
  const QSignalBlocker block(types_);
  types_->addItem(dialog.name());
  types_->model()->sort(0);
  types_->setCurrentIndex(types_->findText(dialog.name()));
  RefreshLists();
}

void CNGAnalyseTypeStep::DeleteType() {
  const int index = types_->currentIndex();
  if (index < 0) return;
  // The map entry goes first, while the combo still shows the name to delete; after removeItem the
  // current text would be another type's. Index -1 after the last type leaves both lists empty.
  NGFileTypes::DeleteType(sheet_->filters(), types_->currentText().toStdString());
  const QSignalBlocker block(types_);
  types_->removeItem(index);
  types_->setCurrentIndex(types_->count() ? 0 : -1);
  RefreshLists();
}

void CNGAnalyseTypeStep::AddFilter(bool include) {
  if (types_->currentIndex() < 0) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 1007);
    return;
  }
  CNGAddFileType dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string added;
  switch (NGFileTypes::AddFilter(sheet_->filters(), types_->currentText().toStdString(), include,
                                 dialog.filter().toStdString(), &added)) {
    // The list shows the text NGFileTypes hands back, not the typed one. RemoveFilter later passes
    // this list text as the filter to remove, so the two have to agree.
    case NGFileTypes::FilterResult::Added:
      (include ? include_ : exclude_)->addItem(QString::fromStdString(added));
      break;
    case NGFileTypes::FilterResult::Exists:
      MessageBoxResource(MB_OK | MB_ICONWARNING, 1022);
      break;
    case NGFileTypes::FilterResult::NoType:
      MessageBoxResource(MB_OK | MB_ICONWARNING, 1007);
      break;
    case NGFileTypes::FilterResult::Failed:
      MessageBoxResource(MB_OK | MB_ICONWARNING, 1023);
      break;
  }
}

void CNGAnalyseTypeStep::RemoveFilter(bool include) {
  QListWidget* list = include ? include_ : exclude_;
  const int row = list->currentRow();
  if (row < 0) return;
  // The text is copied before the item is deleted. takeItem gives up the list's ownership, so the
  // item must be deleted here.
  const std::string text = list->item(row)->text().toStdString();
  delete list->takeItem(row);
  NGFileTypes::RemoveFilter(sheet_->filters(), types_->currentText().toStdString(), include, text);
  // The selection stays at the same row, or moves to the new last one: removing row 2 of three
  // items leaves two, and min(2, 1) selects row 1.
  if (list->count()) list->setCurrentRow(std::min(row, list->count() - 1));
}

bool CNGAnalyseTypeStep::validatePage() {
  if (types_->count() == 0 || types_->currentIndex() < 0) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 1007);
    return false;
  }
  const std::string type = types_->currentText().toStdString();
  // The type reaches the parameters even if the check below keeps the page open, but it is
  // remembered for the next run only once the page is accepted. An empty exclude list is no
  // obstacle.
  sheet_->parameters().FileType = type;
  const auto it = sheet_->filters().find(type);
  if (it != sheet_->filters().end() && it->second.Include.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 1008);
    return false;
  }
  NGWizardSettings::SaveLastFileType(type);
  return true;
}

}  // namespace ob
