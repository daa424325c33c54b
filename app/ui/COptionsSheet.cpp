/*
 * Builds the tabbed options dialog and moves values between its controls and the program's option
 * objects. The page constructors fill their controls from the options they are given; General and
 * Preview write back in Apply, while Workspace just reports a layout number. COptionsSheet::accept
 * ties them together: it validates General first, then applies General, Workspace and Preview in
 * that order and closes. Until then edits stay in the controls, apart from the undo switch, which
 * acts at the click. At the first start there is just the Workspace page, so the pointers to the
 * other two are null and are tested before use.
 */
#include "app/ui/COptionsSheet.h"

#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/PlaceMarkerDialog.h"
#include "controls/ColorFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "script/PreviewPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace ob {

namespace {
// The first three are read through LoadString; kOpenFailed is passed as a number to
// MessageBoxResource, which gets the path with it.
constexpr unsigned kOptionsCaption = 124, kNoPageSelected = 159, kHtmlFilter = 160, kOpenFailed = 51004;

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

QString HexColor(ColorRef c) {
  // Eight bytes hold the "#", six hex digits and the closing zero. Red 255, green 128 and blue 0
  // give "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return QString::fromLatin1(text);
}

// Without a primary screen the width is taken as 1024, so the automatic layout can still be worked
// out.
int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 1024;
}
}  // namespace

// With a one-pixel pen drawRect covers one pixel more than the given width and height, so the 95
// by 71 frame fills the 96 by 72 picture exactly. The other rectangles rely on the same rule.
QPixmap DrawLayoutPicture(int layout) {
  QPixmap picture(96, 72);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const QRect frame(0, 0, 95, 71);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(QColor(245, 245, 245));
  p.drawRect(frame);
  p.setBrush(QColor(70, 110, 190));
  p.drawRect(1, 1, 93, 7);  // caption
  p.setBrush(QColor(215, 215, 215));
  p.drawRect(1, 9, 93, 5);  // toolbar
  const QColor tree(120, 170, 230), tasks(130, 200, 150), properties(235, 190, 110);
  // The area below the toolbar runs from y 15 to y 70. The left bar covers x 1 to 23 and the right
  // bar, which starts at 94 - 22 = 72, covers x 72 to 94.
  const int top = 15, bottom = 70, side = 22, propHeight = 16;
  if (layout == 2) {
    // The Properties bar takes the full width; the side bars stop above it.
    p.setBrush(tree);
    // The height is 70 - 15 - 16 = 39, so the side bars end at y 54, the row where the Properties
    // bar begins, and the two share one border line.
    p.drawRect(1, top, side, bottom - top - propHeight);
    p.setBrush(tasks);
    p.drawRect(94 - side, top, side, bottom - top - propHeight);
    p.setBrush(properties);
    p.drawRect(1, bottom - propHeight, 93, propHeight);
  } else {
    // The side bars take the full height; the Properties bar lies between them.
    p.setBrush(tree);
    p.drawRect(1, top, side, bottom - top);
    p.setBrush(tasks);
    p.drawRect(94 - side, top, side, bottom - top);
    p.setBrush(properties);
    // It starts at x 24, just right of the tree bar, and is 94 - 44 - 3 = 47 wide, so it ends at x
    // 71, just before the right bar at 72.
    p.drawRect(1 + side + 1, bottom - propHeight, 94 - 2 * side - 3, propHeight);
  }
  // The preview in the middle.
  p.setBrush(Qt::white);
  // The same rectangle fits both layouts: its height of 38 ends it at y 53, one row above the
  // Properties bar.
  p.drawRect(1 + side + 1, top, 94 - 2 * side - 3, bottom - top - propHeight - 1);
  return picture;
}

// General.

COptionsGeneralPage::COptionsGeneralPage(COptionsGeneral& options, COrbaluneDoc* document, QWidget* parent)
    : QWidget(parent), options_(options), document_(document) {
  setObjectName("optionsGeneral");
  // The option values have to be read before the controls below take them over.
  options_.ReadPageValues();
  auto* layout = new QVBoxLayout(this);
  reload_ = new QCheckBox(tr("&Reload last menu at startup *"), this);
  undo_ = new QCheckBox(tr("Enable &Undo/Redo "), this);
  linkRoot_ = new QCheckBox(tr("&Auto modify items' links begin with \"file:///\" if Site Root is set"), this);
  border_ = new QCheckBox(tr("Show the selection &border"), this);
  always_ = new QRadioButton(tr("Always"), this);
  afterDelay_ = new QRadioButton(tr("Hide after (ms):"), this);
  delay_ = new QSpinBox(this);
  delay_->setRange(kBorderDelayMin, kBorderDelayMax);
  fastTip_ = new QCheckBox(tr("Do not ask or report when running &Fast Publish JS"), this);
  noSaveResources_ = new QCheckBox(tr("Do not copy the menu's &images when saving a menu file"), this);
  wittySort_ = new QCheckBox(tr("Sort &library items by how often they are used"), this);
  warn_ = new QCheckBox(tr("&Warn when opening *.pgt files created by old version"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{reload_, undo_, linkRoot_, fastTip_, noSaveResources_, wittySort_, warn_})
    layout->addWidget(w);
  // The selection border options only pass through this page.
  for (QWidget* w : std::initializer_list<QWidget*>{border_, always_, afterDelay_, delay_}) {
    // The hidden controls still get their values from the options and are read again in Apply, so
    // pressing OK carries these settings through instead of resetting them.
    layout->addWidget(w);
    w->hide();
  }
  layout->addStretch(1);
  auto* note = new PlainLabel(tr("Options ending with an * are available only when running this program alone."), this);
  note->setWordWrap(true);
  layout->addWidget(note);

  reload_->setChecked(options_.reloadLastMenu != 0);
  undo_->setChecked(options_.enableUndo != 0);
  linkRoot_->setChecked(options_.linkSiteRoot != 0);
  border_->setChecked(options_.showSelectBorder != 0);
  (options_.noShowAlways ? afterDelay_ : always_)->setChecked(true);
  // A stored time outside the allowed range is brought into it here, and Apply then stores the
  // corrected value.
  delay_->setValue(ClampBorderDelay(options_.showTime));
  fastTip_->setChecked(options_.noShowFastTip != 0);
  noSaveResources_->setChecked(options_.noSavePgtResource != 0);
  wittySort_->setChecked(options_.wittySort != 0);
  // The box has the opposite sense of the document's flag: it is checked when noShowNotice is 0.
  // Without a document it starts checked.
  warn_->setChecked(document_ ? document_->noShowNotice == 0 : true);
  UpdateBorderControls();

  // SwitchUndo runs at the click and may return another state than the one asked for, in which
  // case the box goes back to the real state. The clicked signal is not sent by setChecked, so
  // this correction does not call the handler again.
  connect(undo_, &QCheckBox::clicked, this, [this](bool on) {
    const bool state = SwitchUndo(on);
    if (state != on) undo_->setChecked(state);
  });
  connect(border_, &QCheckBox::toggled, this, [this] { UpdateBorderControls(); });
  // The two radio buttons share a parent and exclude each other, so a change of either one also
  // toggles this one and a single connection is enough.
  connect(always_, &QRadioButton::toggled, this, [this] { UpdateBorderControls(); });
}

// The delay can be edited only when the border is shown and the "Hide after" choice is made; the
// two choices themselves depend just on the border box.
void COptionsGeneralPage::UpdateBorderControls() {
  const bool border = border_->isChecked();
  always_->setEnabled(border);
  afterDelay_->setEnabled(border);
  delay_->setEnabled(border && afterDelay_->isChecked());
}

// Called by the sheet when this tab comes to the front.
void COptionsGeneralPage::Activate() { delay_->setValue(ClampBorderDelay(delay_->value())); }

// A false result makes COptionsSheet::accept show this page and stay open, with nothing applied
// yet.
bool COptionsGeneralPage::Validate() {
  const int v = delay_->value();
  return v >= kBorderDelayMin && v <= kBorderDelayMax;
}

// Stores the boxes as 0 or 1, whatever nonzero value was there before. SaveOnOk comes last because
// it needs the finished values; it gets the warning box as shown, not inverted like the document's
// flag.
void COptionsGeneralPage::Apply() {
  options_.reloadLastMenu = reload_->isChecked() ? 1 : 0;
  options_.enableUndo = undo_->isChecked() ? 1 : 0;
  options_.linkSiteRoot = linkRoot_->isChecked() ? 1 : 0;
  options_.showSelectBorder = border_->isChecked() ? 1 : 0;
  options_.noShowAlways = afterDelay_->isChecked() ? 1 : 0;
  options_.showTime = delay_->value();
  options_.noShowFastTip = fastTip_->isChecked() ? 1 : 0;
  options_.noSavePgtResource = noSaveResources_->isChecked() ? 1 : 0;
  options_.wittySort = wittySort_->isChecked() ? 1 : 0;
  options_.SaveOnOk(document_, warn_->isChecked());
}

// Workspace.

COptionsWorkspacePage::COptionsWorkspacePage(COptionsWorkspace& options, int screenWidth, QWidget* parent)
    : QWidget(parent) {
  setObjectName("optionsWorkspace");
  auto* layout = new QVBoxLayout(this);
  auto_ = new QCheckBox(tr("&Auto select according to the screen resolution"), this);
  layout->addWidget(auto_);
  auto* row = new QHBoxLayout();
  auto* group = new QButtonGroup(this);
  for (int n : {1, 2}) {
    auto* column = new QVBoxLayout();
    auto* picture = new PlainLabel(this);
    picture->setObjectName(QStringLiteral("layoutPicture%1").arg(n));
    picture->setPixmap(DrawLayoutPicture(n));
    auto* radio = new QRadioButton(tr("Layout %1").arg(n), this);
    // The ids match the layout numbers, and the group makes the two buttons exclude each other.
    group->addButton(radio, n);
    column->addWidget(picture);
    column->addWidget(radio);
    row->addLayout(column);
    (n == 1 ? layout1_ : layout2_) = radio;
  }
  layout->addLayout(row);
  layout->addStretch(1);
  // A stored 0 means automatic. The radio buttons then show the layout that fits the screen, but
  // they are disabled and the choice remains 0 unless the user clears the box.
  const int stored = ClampLayout(options.layout);
  auto_->setChecked(stored == 0);
  const int shown = stored == 0 ? LayoutForScreen(screenWidth) : stored;
  (shown == 2 ? layout2_ : layout1_)->setChecked(true);
  UpdateRadios();
  connect(auto_, &QCheckBox::toggled, this, [this] { UpdateRadios(); });
}

void COptionsWorkspacePage::UpdateRadios() {
  layout1_->setEnabled(!auto_->isChecked());
  layout2_->setEnabled(!auto_->isChecked());
}

// The automatic box wins over the radio buttons, since one of them stays checked even while they
// are disabled.
int COptionsWorkspacePage::ChosenLayout() const {
  if (auto_->isChecked()) return 0;
  return layout2_->isChecked() ? 2 : 1;
}

// Preview.

COptionsPreviewSetupPage::COptionsPreviewSetupPage(COptionsPreviewSetup& options, COrbaluneDoc* document,
                                                   QWidget* parent)
    : QWidget(parent), options_(options), document_(document) {
  setObjectName("optionsPreview");
  auto* layout = new QVBoxLayout(this);
  autoRefresh_ = new QCheckBox(tr("&Auto-refresh preview window"), this);
  prompt_ = new QCheckBox(tr("&Prompt to refresh if the menu is modified"), this);
  layout->addWidget(autoRefresh_);
  layout->addWidget(prompt_);

  auto* grid = new QGridLayout();
  left_ = new QSpinBox(this);
  top_ = new QSpinBox(this);
  for (QSpinBox* s : {left_, top_}) s->setRange(0, kMarginMax);
  auto* leftLabel = new PlainLabel(tr("&Left margin:"), this);
  leftLabel->setBuddy(left_);
  auto* topLabel = new PlainLabel(tr("&Top margin:"), this);
  topLabel->setBuddy(top_);
  grid->addWidget(leftLabel, 0, 0);
  grid->addWidget(left_, 0, 1);
  grid->addWidget(topLabel, 0, 2);
  grid->addWidget(top_, 0, 3);
  color_ = new QLineEdit(this);
  // Seven characters are enough for "#RRGGBB", the form HexColor writes.
  color_->setMaxLength(7);
  colorButton_ = new CColorDropButton(this);
  colorButton_->setAlphaEnabled(false);
  auto* colorLabel = new PlainLabel(tr("&Background color:"), this);
  colorLabel->setBuddy(color_);
  colorButton_->setToolTip(colorLabel->text().remove('&'));
  grid->addWidget(colorLabel, 1, 0);
  grid->addWidget(color_, 1, 1);
  grid->addWidget(colorButton_, 1, 2);
  layout->addLayout(grid);

  auto* pages = new QGroupBox(tr("Preview page"), this);
  auto* pagesLayout = new QGridLayout(pages);
  list_ = new QListWidget(pages);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  add_ = new QPushButton(tr("A&dd..."), pages);
  delete_ = new QPushButton(tr("D&elete"), pages);
  edit_ = new QPushButton(tr("&Edit..."), pages);
  pagesLayout->addWidget(list_, 0, 0, 4, 1);
  pagesLayout->addWidget(add_, 0, 1);
  pagesLayout->addWidget(delete_, 1, 1);
  pagesLayout->addWidget(edit_, 2, 1);
  inPreview_ = new QCheckBox(tr("Display the &HTML page in program's preview window."), pages);
  inExternal_ = new QCheckBox(tr("Display the HTML page in the &external preview window."), pages);
  pagesLayout->addWidget(inPreview_, 4, 0, 1, 2);
  pagesLayout->addWidget(inExternal_, 5, 0, 1, 2);
  layout->addWidget(pages);

  autoRefresh_->setChecked(options_.autoRefresh != 0);
  prompt_->setChecked(options_.promptRefresh != 0);
  prompt_->setEnabled(!autoRefresh_->isChecked());
  left_->setValue(ReadMargin(options_.leftMargin));
  top_->setValue(ReadMargin(options_.topMargin));
  MenuPagelet* menu = document_ ? document_->menu() : nullptr;
  // Without a menu or its settings firstColor_ stays empty. It is kept as read so that Apply can
  // hand over both the first text and the edited one.
  if (menu && menu->GetGlobalSettings()) firstColor_ = menu->GetGlobalSettings()->preview_bg_color;
  color_->setText(QString::fromStdString(firstColor_));
  // A colour of -1 stands for no colour here and in the handlers below.
  colorButton_->SetColor(firstColor_.empty() ? -1 : HtmlToColor(firstColor_));

  // Row 0 is the "no page" entry, so the pages begin at row 1 and the loops over them in this
  // class start there.
  list_->addItem(Text(kNoPageSelected));
  for (const std::string& page : LoadCandidatePages()) list_->addItem(QString::fromStdString(page));
  // The stored path is looked up without regard to case. If it is not in the list, row 0 stays
  // selected.
  int selected = 0;
  for (int i = 1; i < list_->count(); ++i) {
    if (list_->item(i)->text().compare(QString::fromStdString(options_.htmlPath), Qt::CaseInsensitive) == 0) {
      selected = i;
      break;
    }
  }
  list_->setCurrentRow(selected);
  inPreview_->setChecked(options_.showHtmlInPreview != 0);
  inExternal_->setChecked(options_.showHtmlInExternalPreview != 0);
  const bool editMode = document_ && document_->views().InEditMode();
  // In edit mode the two boxes are locked, but they keep their stored values, and Apply writes the
  // same values back.
  inPreview_->setEnabled(!editMode);
  inExternal_->setEnabled(!editMode);
  // The row was set before the signals are connected, so the button states have to be worked out
  // once by hand.
  UpdateButtons();

  connect(autoRefresh_, &QCheckBox::toggled, this, [this](bool on) { prompt_->setEnabled(!on); });
  // The textEdited signal comes from typing and not from setText, so text written by the colour
  // button's handler below does not come back here.
  connect(color_, &QLineEdit::textEdited, this, [this](const QString& text) {
    colorButton_->SetColor(text.isEmpty() ? -1 : HtmlToColor(text.toStdString()));
  });
  connect(colorButton_, &CColorDropButton::colorChanged, this, [this] {
    // A negative colour has no hex form, so the text is left as it is.
    if (colorButton_->color() >= 0) color_->setText(HexColor(colorButton_->color()));
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(add_, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });
}

// Row 0 is no page and -1 is no selection; neither can be deleted or edited.
void COptionsPreviewSetupPage::UpdateButtons() {
  const bool row = list_->currentRow() > 0;
  delete_->setEnabled(row);
  edit_->setEnabled(row);
}

void COptionsPreviewSetupPage::Activate() {
  left_->setValue(std::min(left_->value(), kMarginMax));
  top_->setValue(std::min(top_->value(), kMarginMax));
}

// The dialog starts in the folder of the menu's current preview page if that file still exists.
// The error code overload makes a failed lookup count as "not there" instead of throwing.
void COptionsPreviewSetupPage::OnAdd() {
  FileDialogRequest request;
  request.save = false;
  request.filter = LoadString(kHtmlFilter);
  request.defaultSuffix = "htm";
  MenuPagelet* menu = document_ ? document_->menu() : nullptr;
  std::error_code ec;
  if (menu && !menu->previewPagePath.empty() && std::filesystem::is_regular_file(menu->previewPagePath, ec))
    request.proposed = GetPathFolder(menu->previewPagePath);
  const std::string path = AskFile(this, request).path;
  if (!path.empty()) AddPage(path);
}

// Puts a page on the list after checking its name. The list is the working copy; Apply passes its
// rows on when the sheet is accepted.
void COptionsPreviewSetupPage::AddPage(const std::string& path) {
  if (!IsCandidatePageName(path)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, kOpenFailed, path);
    return;
  }
  std::vector<std::string> rows;
  for (int i = 1; i < list_->count(); ++i) rows.push_back(list_->item(i)->text().toStdString());
  if (!HasCandidatePage(rows, path)) {
    // A page that is new to the list needs a marker. If none is found the user is asked to place
    // one, and cancelling that leaves the list unchanged.
    if (FindMarker(path) < 0 && !RunPlaceMarkerDialog(this, path, -1)) return;
    list_->addItem(QString::fromStdString(path));
  }
  list_->setCurrentRow(list_->count() - 1);
  UpdateButtons();
}

void COptionsPreviewSetupPage::OnDelete() {
  const int row = list_->currentRow();
  if (row <= 0) return;
  const int before = list_->count();
  // The takeItem call hands the item over to the caller, so it must be deleted here. The row and
  // the count are both from before the removal, as RowAfterDelete expects.
  delete list_->takeItem(row);
  list_->setCurrentRow(RowAfterDelete(row, before));
  UpdateButtons();
}

void COptionsPreviewSetupPage::OnEdit() {
  const int row = list_->currentRow();
  std::string page;
  if (row > 0) page = list_->item(row)->text().toStdString();
  else if (document_ && document_->menu()) page = document_->menu()->previewPagePath;
  if (page.empty()) return;
  // The marker dialog is passed as a callback: EditCandidatePage supplies the file and the offset
  // to show, and gets back whether the user confirmed.
  EditCandidatePage(page, [this](const std::string& copy, int offset) { return RunPlaceMarkerDialog(this, copy, offset); });
}

// Gathers the controls into one answer and leaves the storing to ApplyPreviewSetupOk. The two
// refresh flags are written directly and before that call.
void COptionsPreviewSetupPage::Apply() {
  options_.autoRefresh = autoRefresh_->isChecked() ? 1 : 0;
  options_.promptRefresh = prompt_->isChecked() ? 1 : 0;
  PreviewSetupAnswer answer;
  answer.colorText = color_->text().toStdString();
  answer.firstColorText = firstColor_;
  // Row 0 gives an empty path, so its display text is not mistaken for a file name.
  answer.selectedPage = list_->currentRow() > 0 ? list_->currentItem()->text().toStdString() : std::string();
  for (int i = 1; i < list_->count(); ++i) answer.pages.push_back(list_->item(i)->text().toStdString());
  answer.showHtmlInPreview = inPreview_->isChecked() ? 1 : 0;
  answer.showHtmlInExternalPreview = inExternal_->isChecked() ? 1 : 0;
  answer.leftMargin = left_->value();
  answer.topMargin = top_->value();
  ApplyPreviewSetupOk(options_, answer, document_);
}

// Sheet.

COptionsSheet::COptionsSheet(OptionsOrigin origin, COrbaluneDoc* document, QWidget* parent)
    : QDialog(parent), origin_(origin), document_(document) {
  setObjectName("optionsSheet");
  setWindowTitle(Text(kOptionsCaption));
  tabs_ = new QTabWidget(this);
  // Skipped pages leave general_ and preview_ null.
  if (origin != OptionsOrigin::FirstStart) {
    general_ = new COptionsGeneralPage(GetOptionsGeneral(), document, tabs_);
    tabs_->addTab(general_, tr("General"));
  }
  workspace_ = new COptionsWorkspacePage(GetOptionsWorkspace(), ScreenWidth(), tabs_);
  tabs_->addTab(workspace_, tr("Workspace"));
  if (origin != OptionsOrigin::FirstStart) {
    preview_ = new COptionsPreviewSetupPage(GetOptionsPreviewSetup(), document, tabs_);
    tabs_->addTab(preview_, tr("Preview"));
  }
  // F1 opens the help of the page in front.
  auto helpOf = [this](QWidget* page) { return page == general_ ? 4135 : page == workspace_ ? 4172 : 4175; };
  // The first tab became current while the pages were added, before the signal was connected, so
  // its help number is set here.
  SetWindowHelpId(this, helpOf(tabs_->currentWidget()));
  connect(tabs_, &QTabWidget::currentChanged, this, [this, helpOf](int index) {
    QWidget* page = tabs_->widget(index);
    SetWindowHelpId(this, helpOf(page));
    if (page == general_) general_->Activate();
    else if (page == preview_) preview_->Activate();
  });
  // This runs after the connection, so switching to the Preview tab also goes through the handler
  // and calls its Activate.
  if (origin == OptionsOrigin::PreviewSetup) tabs_->setCurrentWidget(preview_);
  SetWindowHelpId(this, helpOf(tabs_->currentWidget()));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
  connect(box, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(box);
}

void COptionsSheet::accept() {
  // Checked before anything is applied, so a refused value leaves all the options as they were.
  if (general_ && !general_->Validate()) {
    tabs_->setCurrentWidget(general_);
    return;
  }
  if (general_) general_->Apply();
  // The document's mode counts when there is a document, else the program's. The result is kept
  // for restartRequested, which the caller reads after the sheet has closed.
  restart_ = ApplyWorkspaceOk(GetOptionsWorkspace(), workspace_->ChosenLayout(), origin_,
                              document_ ? document_->mode() : TheApp().mode, TheApp());
  if (preview_) preview_->Apply();
  QDialog::accept();
}

}  // namespace ob
