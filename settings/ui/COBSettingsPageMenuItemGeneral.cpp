/*
 * Builds the page on which the selected menu items get their content type, text, alignment, size,
 * link, tip and status text. OnInitDialog creates the controls under the ids that kRows names and
 * then hands the rows to the base class, which ties each control to its field.
 * RefreshFromSelection fills the page from the selection, and AfterWrite does the work that
 * depends on which row was just written. Text travels both ways over the item-text channel: the
 * page announces its own edits with kItemTextFromPage and listens for kItemTextFromTree alone, so
 * it never answers itself. BrowseLink turns a chosen file into a link and puts it into the link
 * edit.
 */
#include "settings/ui/COBSettingsPageMenuItemGeneral.h"

#include "controls/HelpTopics.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/HoverButtons.h"
#include "model/MenuPagelet.h"
#include "platform/PathUtil.h"
#include "resources/ControlIds.h"
#include "settings/ItemLinks.h"
#include "settings/ItemSizeSharing.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>

#include <filesystem>

namespace ob {

namespace {
using I = ItemSettings;
constexpr unsigned kCaseless = kBindCaseless;

// Several rows share one field and differ in the number after the flags, the value their button
// stands for: the type rows all bind general.type with 0 for text, 1 for HTML and 2 for image. The
// same holds for align_h (left 0, center 1, right 2) and align_v (top 0, middle 1, bottom 2). A
// new row needs a control of the same id in OnInitDialog.
const BindingRow kRows[] = {
    {ctl::kItemGeneralTypeText, Collection::Items, OB_BIND(I, "general", "type", general.type), 60040, kBindChecked, 0},
    {ctl::kItemGeneralTypeHtml, Collection::Items, OB_BIND(I, "general", "type", general.type), 60040, kBindChecked, 1},
    {ctl::kItemGeneralTypeImage, Collection::Items, OB_BIND(I, "general", "type", general.type), 60040, kBindChecked,
     2},
    {ctl::kItemGeneralText, Collection::Items, OB_BIND(ItemOwnFields, "a", "text", text), 60041, kCaseless},
    {ctl::kItemGeneralAlignLeft, Collection::Items, OB_BIND(I, "general", "align_h", general.align_h), 60042,
     kBindRefreshAfter, 0},
    {ctl::kItemGeneralAlignCenter, Collection::Items, OB_BIND(I, "general", "align_h", general.align_h), 60042,
     kBindRefreshAfter, 1},
    {ctl::kItemGeneralAlignRight, Collection::Items, OB_BIND(I, "general", "align_h", general.align_h), 60042,
     kBindRefreshAfter, 2},
    {ctl::kItemGeneralAlignTop, Collection::Items, OB_BIND(I, "general", "align_v", general.align_v), 60042,
     kBindRefreshAfter, 0},
    {ctl::kItemGeneralAlignMiddle, Collection::Items, OB_BIND(I, "general", "align_v", general.align_v), 60042,
     kBindRefreshAfter, 1},
    {ctl::kItemGeneralAlignBottom, Collection::Items, OB_BIND(I, "general", "align_v", general.align_v), 60042,
     kBindRefreshAfter, 2},
    {ctl::kItemGeneralWidth,
     Collection::Items,
     OB_BIND(I, "general", "width", general.width),
     60047,
     kBindEmptyIfNotPositive,
     0,
     nullptr,
     {},
     &ShareItemWidth},
    {ctl::kItemGeneralHeight,
     Collection::Items,
     OB_BIND(I, "general", "height", general.height),
     60047,
     kBindEmptyIfNotPositive,
     0,
     nullptr,
     {},
     &ShareItemHeight},
    {ctl::kItemGeneralLink, Collection::Items, OB_BIND(ItemOwnFields, "a", "href", href), 60043,
     kBindTrimWhite | kCaseless | kBindPercentBlank},
    {ctl::kItemGeneralTarget, Collection::Items, OB_BIND(ItemOwnFields, "a", "target", target), 60044,
     kBindTrimWhite | kCaseless},
    {ctl::kItemGeneralTipText, Collection::Items, OB_BIND(I, "general", "tip_text", general.tip_text), 60046,
     kCaseless},
    {ctl::kItemGeneralStatus, Collection::Items, OB_BIND(I, "general", "status", general.status), 60045, kCaseless},
    {ctl::kItemGeneralStatusDefault, Collection::Items, OB_BIND(I, "general", "status_default", general.status_default),
     60045},
};

// The id becomes the object name, which is how the rest of the page refers to the button. The
// parent owns it, so callers keep no ownership.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}

// Radio buttons with one parent exclude each other in Qt. The three type buttons are all given the
// page itself as parent, so checking one clears the others without a button group.
QRadioButton* Radio(QWidget* parent, const char* id, const QString& text) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::fromLatin1(id));
  return radio;
}

QLineEdit* Edit(QWidget* parent, const char* id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(id));
  return edit;
}
}  // namespace

// No control exists yet after construction; OnInitDialog makes them. The page is already on the
// text channel from here on, which is why OnChange has to test created() first.
COBSettingsPageMenuItemGeneral::COBSettingsPageMenuItemGeneral(QWidget* parent)
    : COBSettingsPage(4141, tr("Menu Item - General"), parent) {
  GetItemTextChangedSubject()->Register(this);
}

COBSettingsPageMenuItemGeneral::~COBSettingsPageMenuItemGeneral() = default;

// Static, so the rows can be read without making a page.
BindingTable COBSettingsPageMenuItemGeneral::Table() { return kRows; }

// Lays the page out in a grid of seven columns: content type and text on top, then alignment and
// size, then link and target, then tip and status.
void COBSettingsPageMenuItemGeneral::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  auto* types = new QVBoxLayout;
  types->addWidget(Radio(this, ctl::kItemGeneralTypeText, tr("&Text")));
  types->addWidget(Radio(this, ctl::kItemGeneralTypeHtml, tr("&HTML")));
  types->addWidget(Radio(this, ctl::kItemGeneralTypeImage, tr("&Image")));
  types->addStretch(1);
  // Spans rows 0 and 1, so the type buttons stand beside both the text box and the alignment row.
  grid->addLayout(types, 0, 0, 2, 1);
  auto* text = new QPlainTextEdit(this);
  text->setObjectName(ctl::kItemGeneralText);
  // Tab moves on to the next control instead of putting a tab character into the item's text.
  text->setTabChangesFocus(true);
  grid->addWidget(text, 0, 1, 1, 6);
  // The text row takes the spare height, so the text box grows with the page while the rows below
  // keep theirs.
  grid->setRowStretch(0, 1);

  auto* row = new QHBoxLayout;
  auto* alignLabel = MakeLabel(this, tr("&Align:"));
  alignLabel->setObjectName(ctl::kItemGeneralAlignLabel);
  row->addWidget(alignLabel);
  // The captions are kept as plain literals and go through tr() in the loop, so they are
  // translated when the page is built.
  const struct {
    const char* id;
    const char* caption;
    int bitmap;
  } aligns[] = {{ctl::kItemGeneralAlignLeft, "Left", 299},     {ctl::kItemGeneralAlignCenter, "Center", 298},
                {ctl::kItemGeneralAlignRight, "Right", 300},   {ctl::kItemGeneralAlignTop, "Top", 297},
                {ctl::kItemGeneralAlignMiddle, "Middle", 296}, {ctl::kItemGeneralAlignBottom, "Bottom", 295}};
  for (const auto& a : aligns) {
    CImageButton* b = Button(this, a.id, tr(a.caption), a.bitmap);
    row->addWidget(b);
    AddToolTip(0, b);
  }
  // The edits and the arrows made for them below carry the same range, 0 to 1024. Change both
  // together, or the arrows and the typed values would disagree about the limits.
  CNumberEdit* width = MakeNumberEdit(this, ctl::kItemGeneralWidth, 0, 1024, 0);
  CNumberEdit* height = MakeNumberEdit(this, ctl::kItemGeneralHeight, 0, 1024, 0);
  row->addSpacing(8);
  row->addWidget(MakeLabel(this, tr("Item &width:"), width));
  row->addLayout(NumberWithArrows(width, MakeUpDown(this, width, 0, 1024, ctl::kItemGeneralWidthSpin)));
  row->addWidget(MakeLabel(this, tr("Item h&eight:"), height));
  row->addLayout(NumberWithArrows(height, MakeUpDown(this, height, 0, 1024, ctl::kItemGeneralHeightSpin)));
  row->addStretch(1);
  grid->addLayout(row, 1, 1, 1, 6);

  QLineEdit* link = Edit(this, ctl::kItemGeneralLink);
  grid->addWidget(MakeLabel(this, tr("&Link:"), link), 2, 0);
  grid->addWidget(link, 2, 1, 1, 3);
  CImageButton* browse = Button(this, ctl::kItemGeneralLinkBrowse, tr("Browse"), 4113);
  CImageButton* linkHelp = Button(this, ctl::kItemGeneralLinkHelp, tr("Help"), 4376);
  grid->addWidget(browse, 2, 4);
  grid->addWidget(linkHelp, 2, 5);
  auto* target = new CSmartComboBox(this);
  target->setObjectName(ctl::kItemGeneralTarget);
  target->setEditable(true);
  FillComboFromResource(target, 508);
  // Filling an empty combo box makes its first entry current and shows it. Clearing the edit text
  // keeps the page from starting with a target that no item has.
  target->setEditText(QString());
  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(MakeLabel(this, tr("Ta&rget:"), target));
  targetRow->addWidget(target, 1);
  CImageButton* targetHelp = Button(this, ctl::kItemGeneralTargetHelp, tr("Help"), 4376);
  targetRow->addWidget(targetHelp);
  grid->addLayout(targetRow, 2, 6);

  QLineEdit* tip = Edit(this, ctl::kItemGeneralTipText);
  grid->addWidget(MakeLabel(this, tr("Tip te&xt:"), tip), 3, 0);
  grid->addWidget(tip, 3, 1, 1, 3);
  auto* statusRow = new QHBoxLayout;
  QLineEdit* status = Edit(this, ctl::kItemGeneralStatus);
  statusRow->addWidget(MakeLabel(this, tr("&Status:"), status));
  statusRow->addWidget(status, 1);
  auto* useDefault = new CTriStateCheck(tr("Use &default"), this);
  useDefault->setObjectName(ctl::kItemGeneralStatusDefault);
  statusRow->addWidget(useDefault);
  grid->addLayout(statusRow, 3, 4, 1, 3);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(6, 1);

  for (QWidget* w : {static_cast<QWidget*>(browse), static_cast<QWidget*>(linkHelp), static_cast<QWidget*>(targetHelp)})
    AddToolTip(0, w);
  connect(browse, &CImageButton::clicked, this, [this] { BrowseLink(); });
  connect(linkHelp, &CImageButton::clicked, this, [] { ShowHelpTopic("howto/link.htm#link"); });
  connect(targetHelp, &CImageButton::clicked, this, [] { ShowHelpTopic("howto/link.htm#target"); });
  // Comes last because the rows refer to the controls by id, and those must exist by then.
  SetBindings(kRows);
}

// The text box is usable as soon as the selection holds at least one text item. With a mixed
// selection it stays enabled; with none, or without a context, it is greyed.
void COBSettingsPageMenuItemGeneral::UpdateTextEnabled() {
  SettingsContext* ctx = context();
  if (QWidget* text = control(ctl::kItemGeneralText))
    text->setEnabled(ctx && !ctx->Nodes(Collection::TextItems).empty());
}

// The channel is followed before the early return below, so the page hears tree edits of a new
// document even while nothing is selected.
void COBSettingsPageMenuItemGeneral::RefreshFromSelection() {
  // The channels are made afresh with each document: follow the current one.
  GetItemTextChangedSubject()->Register(this);
  SettingsContext* ctx = context();
  // With no item selected the controls keep what they last showed.
  if (!ctx || ctx->Nodes(Collection::Items).empty()) return;
  // Must precede the enabling below, which reads the state this call puts into the check box.
  RefreshRows();
  UpdateTextEnabled();
  auto* useDefault = static_cast<QCheckBox*>(control(ctl::kItemGeneralStatusDefault));
  // The status edit is open only when the default is plainly off. A partially checked box disables
  // it too, so with one item using the default and another not, the edit stays closed.
  control(ctl::kItemGeneralStatus)->setEnabled(useDefault->checkState() == Qt::Unchecked);
  if (ctx->EditContentHint() == 1) control(ctl::kItemGeneralText)->setFocus(Qt::OtherFocusReason);
}

// The row's id is compared as a string_view, that is by its characters and not by its address.
void COBSettingsPageMenuItemGeneral::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == ctl::kItemGeneralTypeText || id == ctl::kItemGeneralTypeHtml || id == ctl::kItemGeneralTypeImage) {
    // The task panel sorts the items into text and image items again before the step is recorded.
    GetItemContentTypeSubject()->Notify(row.value);
    // Has to follow the notification: it asks for the text items, and the listeners may just have
    // sorted those anew.
    UpdateTextEnabled();
  } else if (id == ctl::kItemGeneralText) {
    // Marks the text as coming from this page. OnChange ignores that value, so the text box isn't
    // refilled under the user's cursor while typing.
    GetItemTextChangedSubject()->Notify(kItemTextFromPage);
  } else if (id == ctl::kItemGeneralStatusDefault) {
    // Repeats the rule of RefreshFromSelection, since the status default row has no
    // kBindRefreshAfter flag and the edit would otherwise keep its old state.
    control(ctl::kItemGeneralStatus)
        ->setEnabled(static_cast<QCheckBox*>(control(ctl::kItemGeneralStatusDefault))->checkState() == Qt::Unchecked);
  }
}

// Takes the text of the first selected item; the others aren't looked at. Values other than
// kItemTextFromTree, and calls before the controls exist, are dropped.
void COBSettingsPageMenuItemGeneral::OnChange(ChangeArg value) {
  if (value != kItemTextFromTree || !created()) return;
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> items = ctx ? ctx->Nodes(Collection::Items) : std::vector<MenuNode*>{};
  if (items.empty() || !items.front()->item) return;
  auto* text = static_cast<QPlainTextEdit*>(control(ctl::kItemGeneralText));
  // Without the blocker setPlainText would emit textChanged, which can be taken for typing and
  // would send the tree's text back as an edit of this page.
  const QSignalBlocker block(text);
  text->setPlainText(QString::fromStdString(items.front()->item->a.text.Value()));
}

// Works out a start folder from the present link, the site root and the remembered file, asks for
// a file, and converts it into a link. A missing context is tolerated: root and target file are
// then empty.
void COBSettingsPageMenuItemGeneral::BrowseLink() {
  SettingsContext* ctx = context();
  MenuPagelet* menu = ctx ? ctx->Menu() : nullptr;
  const GlobalSettings* settings = ctx ? ctx->Settings() : nullptr;
  const std::string root = settings ? SiteRootFolder(settings->site_root.Value()) : std::string();
  std::error_code ec;
  // The error_code form reports an unreachable folder as false instead of throwing. An empty root
  // is never looked up.
  const bool rootExists = !root.empty() && std::filesystem::is_directory(root, ec);
  auto* linkEdit = static_cast<QLineEdit*>(control(ctl::kItemGeneralLink));
  const LinkBrowseStart start = LinkBrowseFolder(linkEdit->text().toStdString(), root, rootExists, lastLinkFile_);
  std::string file;
  // A set callback replaces the dialog altogether; both ways end with an empty name when nothing
  // was chosen.
  if (chooseLinkFile) {
    file = chooseLinkFile(start.folder);
  } else {
    QFileDialog dialog(this, QString(), QString::fromStdString(start.folder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(FilterListFromText(
        "HTML Files(*.htm;*.html;*.asp;*.php;*.pl)|*.htm;*.html;*.asp;*.php;*.pl|All Files(*.*)|*.*||"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      file = dialog.selectedFiles().front().toStdString();
  }
  // Cancelling leaves the link and the remembered file untouched.
  if (file.empty()) return;
  // The first chosen file stays the remembered one; later choices don't replace it until
  // SetLastLinkFile empties it.
  if (lastLinkFile_.empty()) lastLinkFile_ = file;
  const std::string target = menu ? menu->GetTargetHtmlFile() : std::string();
  PutUserText(linkEdit, QString::fromStdString(LinkForChosenFile(file, start, root, target)));
}

// One page for the whole program, made on first use. The QPointer turns null when the page is
// deleted, for instance along with its parent, so the next call makes a new one instead of
// returning a dangling pointer.
COBSettingsPageMenuItemGeneral* GetSettingsPageMenuItemGeneral() {
  static QPointer<COBSettingsPageMenuItemGeneral> page;
  if (!page) page = new COBSettingsPageMenuItemGeneral;
  return page;
}

}  // namespace ob
