#pragma once

#include "settings/BindingRow.h"
#include "settings/SettingsContext.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QAbstractButton;
class QLineEdit;

namespace ob {

// The base of every settings page. A page builds its controls in OnInitDialog (the settings bar
// calls Create the first time the page is shown) and declares its binding table; the base then
// follows the common editing pattern for every row: RefreshFromSelection shows the first record of
// the row's collection with a mixed state where the others differ, and a user change of a control
// is written to every record and announced with the row's undo label.
//
// Refresh writes nothing: handlers listen to user signals only (textEdited, activated, clicked), the
// refresh blocks the signals of the controls it sets, and the refresh that follows a user's edit
// never rewrites the control being edited.
class COBSettingsPage : public QWidget {
  Q_OBJECT
 public:
  // dialogId: the page's dialog number; caption: the text the Properties bar takes as its title.
  COBSettingsPage(int dialogId, const QString& caption, QWidget* parent = nullptr);
  ~COBSettingsPage() override;

  int dialogId() const { return dialogId_; }
  QString caption() const { return caption_; }
  // Builds the controls once (OnInitDialog), binds the table, then the page counts as initialized.
  void Create();
  bool created() const { return created_; }
  bool initialized() const { return initialized_; }
  // The size the page was built for; the bar sizes itself from it.
  QSize initialSize() const { return initialSize_; }

  // Shows the selection's values.
  virtual void RefreshFromSelection();

  BindingTable bindings() const { return rows_; }
  // The control a row names (object name), null when the page has none.
  QWidget* control(const char* name) const;
  const BindingRow* RowOf(const QWidget* control) const;

  // The selection and menu the page works on: the one set for the page, else the run's.
  SettingsContext* context() const;
  void SetContext(SettingsContext* context) { context_ = context; }

  // A control of a row was changed by the user (or by page code acting for the user, such as a
  // Browse filling a path edit): its value is written and announced.
  void UserChanged(QWidget* control);
  // Writes a value for a row and announces it (no control involved).
  void WriteRow(const BindingRow& row, const std::string& value);

  // Tooltips: the string of the id, or with id 0 the control's own caption; an empty text adds
  // nothing.
  void AddToolTip(unsigned stringId, QWidget* control);
  bool FindToolTip(const QWidget* control, QString& text) const;

  // Opens the image library on a section; the chosen path goes into the path edit and, when a
  // width control is given and the picture's size can be read, its size into the width and height
  // controls, each through its own handler. 1 when a path was chosen, else 0.
  int ChooseFromImageLibrary(QWidget* widthControl, QWidget* pathEdit, int section, QWidget* heightControl);
  // Puts a text into a control as the user would and runs the control's handler.
  void PutUserText(QWidget* control, const QString& text);
  // Picks a picture file for the path edit (through its handler) and, when width and height controls
  // are given and the picture's size can be read, puts its size into them. False when cancelled.
  bool BrowseImageFile(QWidget* pathEdit, QWidget* widthControl, QWidget* heightControl);
  // The picture file for a path edit: the image file dialog, starting in the folder of the picture
  // the edit names (ChooseImageFile). Empty when cancelled.
  std::string AskImageFile(const QLineEdit* pathEdit);
  // The picture file dialog of BrowseImageFile (argument: the current path; result: the chosen file,
  // empty when cancelled). Tests replace it.
  static std::function<std::string(const std::string&)>& ImageFileDialog();
  // Copies a group of item settings (MenuNode::CopyItemState) from the other mouse state into
  // `state` for every node of the collection, refreshes the page and announces 60091 or 60090.
  void ApplyItemState(Collection collection, int state, unsigned groups);

 protected:
  // Builds the page's controls (object names as the binding table uses them) and its table.
  virtual void OnInitDialog() = 0;
  void SetBindings(BindingTable rows) { rows_ = rows; }
  // Shows every row of the table.
  void RefreshRows();
  void ShowRow(const BindingRow& row);
  // Page hooks around a user write: BeforeWrite may change the value or refuse the write (false);
  // AfterWrite runs after the records were written and before the label is announced.
  virtual bool BeforeWrite(const BindingRow& row, std::string& value) { return true; }
  virtual void AfterWrite(const BindingRow& row) {}
  // Announces a label for a change made by page code.
  void Announce(int labelId);
  // Announces a change the person gave as one command (a button): an undo step of its own.
  void AnnounceCommand(int labelId);
  // Enables the control unless the open menu is a Tab menu.
  void EnableUnlessTabMenu(QWidget* control);
  // Captions of the two mouse-state columns: "Normal" and "Select" for a Tab menu, else "Mouse out"
  // and "Mouse over".
  void SetStateCaptions(QWidget* outColumn, QWidget* overColumn);
  bool IsTabMenu() const;
  // True while the page's own refresh is putting values into the controls.
  bool refreshing() const { return refreshing_ > 0; }
  // The control whose user change is being handled (the refresh leaves it alone).
  QWidget* editingControl() const { return editing_; }

  void changeEvent(QEvent* event) override;

 private:
  void Bind(const BindingRow& row, QWidget* control);
  std::string ValueOf(const BindingRow& row, QWidget* control) const;

  int dialogId_;
  QString caption_;
  BindingTable rows_;
  bool created_ = false;
  bool initialized_ = false;
  int refreshing_ = 0;
  QPointer<QWidget> editing_;
  QPointer<QWidget> rememberedFocus_;
  QSize initialSize_;
  SettingsContext* context_ = nullptr;
  QMap<const QWidget*, QString> toolTips_;
};

// Deletes every settings page object that exists, or the one of a dialog number (the getters make
// new ones).
void DeleteSettingsPages();
void DeleteSettingsPage(int dialogId);

// The number of pixels a dialog unit stands for on the settings pages.
QSize DialogUnitsToPixels(int width, int height);

}  // namespace ob
