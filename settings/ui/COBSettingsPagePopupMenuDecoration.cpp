/*
 * Gives popups a surround, either picked from a library of pictures (mode_ 0) or put together by
 * hand from four edges and four corners (mode_ 1). The enable switch alone is a bound row; the
 * other edits go through EdgeEdited, CornerEdited or ApplySelected, which write to the popups and
 * end in Changed to notify, refresh and announce. Refreshing fills the same controls that report
 * edits, so updating_ is raised around such fills to keep shown values from being written back. In
 * library mode a tinted preview is kept beside the loaded picture, and can be applied or added to
 * the library.
 */
#include "settings/ui/COBSettingsPagePopupMenuDecoration.h"

#include "app/Options.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/CPopupSlider.h"
#include "controls/ui/HoverButtons.h"
#include "library/LibraryItem.h"
#include "library/LibraryNames.h"
#include "library/UsageNameList.h"
#include "library/ui/CDlgAddBorder.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/ImageSize.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/PopupWrites.h"
#include "settings/SurroundLibrary.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"
#include "site/ui/CDialogSiteRootNull.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace ob {

namespace {
using P = PopupSettings;
// These labels go to Announce through Changed, one for each kind of edit, except kEnableLabel,
// which belongs to the bound row.
constexpr int kEnableLabel = 211;
constexpr int kForegroundLabel = 210;
constexpr int kColourLabel = 207;
constexpr int kImageLabel = 209;
constexpr int kCornerLabel = 199;
constexpr unsigned kNumberRange = 143;
constexpr unsigned kSurroundName = 306;
constexpr int kSurroundMode = 1;
constexpr unsigned kNameRefused = 703001;

// Everything else on the page is written by hand, because one edit may concern several edges at
// once, which a row for a single field can't express.
const BindingRow kRows[] = {
    {ctl::kSurroundEnable, Collection::PopupOwners, OB_BIND(P, "popup", "enable_decoration", enable_decoration),
     kEnableLabel, kBindRefreshAfter},
};

// Position buttons in position order, with their captions.
const char* const kPositionIds[8] = {ctl::kSurroundTopLeft,    ctl::kSurroundTop,         ctl::kSurroundTopRight,
                                     ctl::kSurroundRight,      ctl::kSurroundBottomRight, ctl::kSurroundBottom,
                                     ctl::kSurroundBottomLeft, ctl::kSurroundLeft};
// Shown while an edge is chosen and hidden while a corner is; kCornerControls is the opposite set.
// A control added to the edge editor has to be listed here, or it stays visible beside the corner
// edits.
const char* const kEdgeControls[] = {ctl::kSurroundForegroundLabel,
                                     ctl::kSurroundForeground,
                                     ctl::kSurroundForegroundBrowse,
                                     ctl::kSurroundResetSize,
                                     ctl::kSurroundWidthLabel,
                                     ctl::kSurroundWidth,
                                     ctl::kSurroundWidthSpin,
                                     ctl::kSurroundHeightLabel,
                                     ctl::kSurroundHeight,
                                     ctl::kSurroundHeightSpin,
                                     ctl::kSurroundColorLabel,
                                     ctl::kSurroundColorButton,
                                     ctl::kSurroundColor,
                                     ctl::kSurroundTransparent,
                                     ctl::kSurroundBackgroundLabel,
                                     ctl::kSurroundBackground,
                                     ctl::kSurroundBackgroundBrowse,
                                     ctl::kSurroundTileVertically,
                                     ctl::kSurroundTileHorizontally,
                                     ctl::kSurroundSynchronize};
const char* const kCornerControls[] = {
    ctl::kSurroundTopLeftLabel,     ctl::kSurroundTopRightLabel,     ctl::kSurroundBottomRightLabel,
    ctl::kSurroundBottomLeftLabel,  ctl::kSurroundTopLeftImage,      ctl::kSurroundTopRightImage,
    ctl::kSurroundBottomRightImage, ctl::kSurroundBottomLeftImage,   ctl::kSurroundTopLeftBrowse,
    ctl::kSurroundTopRightBrowse,   ctl::kSurroundBottomRightBrowse, ctl::kSurroundBottomLeftBrowse};
// Corner edits in corner order: left-top, right-top, right-bottom, left-bottom.
const char* const kCornerEdits[4] = {ctl::kSurroundTopLeftImage, ctl::kSurroundTopRightImage,
                                     ctl::kSurroundBottomRightImage, ctl::kSurroundBottomLeftImage};
// Same corner order as kCornerEdits, since one index picks from both.
const char* const kCornerBrowse[4] = {ctl::kSurroundTopLeftBrowse, ctl::kSurroundTopRightBrowse,
                                      ctl::kSurroundBottomRightBrowse, ctl::kSurroundBottomLeftBrowse};
// Enabled and disabled together with the surround switch by RefreshLibrary. The last entry is the
// object name of the thumbnail list.
const char* const kLibraryControls[] = {ctl::kSurroundSettings,          ctl::kSurroundTintPreview,
                                        ctl::kSurroundTintGroup,         ctl::kSurroundTintLabel,
                                        ctl::kSurroundTintColor,         ctl::kSurroundTintPercent,
                                        ctl::kSurroundTintPercentSlider, ctl::kSurroundPercentLabel,
                                        ctl::kSurroundBrightnessLabel,   ctl::kSurroundBrightness,
                                        ctl::kSurroundBrightnessSlider,  ctl::kSurroundApply,
                                        ctl::kSurroundAddToList,         "library"};

// The frame count goes to the bitmap loader as well as to the button, so both cut the picture the
// same way. Pictures without button states are passed with 1.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap, int frames = 4) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(frames, PageBitmap(bitmap, frames));
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(id));
  return edit;
}

// Where added and tinted surrounds are stored: images, then surround, below the user's data
// folder.
std::string UserSurroundFolder() { return JoinPath(JoinPath(UserDataFolder(), "images"), "surround"); }

// A QImage made from foreign bits only points at them, so copy() takes the pixels over before the
// source can change. An invalid image gives a null pixmap, which empties the preview label.
QPixmap PixmapOf(const Image& image) {
  if (!image.IsValid()) return {};
  return QPixmap::fromImage(
      QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGBA8888).copy());
}

// Skips an equal text on purpose. Each typed letter ends in a refresh of the page, and setting the
// same text again would throw the cursor to the end of the edit.
void SetText(QWidget* page, const char* id, const std::string& text) {
  if (auto* edit = page->findChild<QLineEdit*>(id)) {
    const QString t = QString::fromStdString(text);
    if (edit->text() != t) edit->setText(t);
  }
}

// The value 2 means that the popups differ and shows as partially checked; 0 is unchecked and any
// other value checked.
void SetCheck(QWidget* page, const char* id, int state) {
  if (auto* box = page->findChild<QCheckBox*>(id))
    box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
}
}  // namespace

// Registering already here, before any control is built, lets the page learn the version of a menu
// loaded while it has never been opened. OnSignal touches no control for that reason.
COBSettingsPagePopupMenuDecoration::COBSettingsPagePopupMenuDecoration(QWidget* parent)
    : COBSettingsPage(4182, tr("Popup Menu - Surround"), parent) {
  if (SignalSubject* loaded = GetMenuLoadedSubject()) loaded->Register(this);
}

// Takes the listener off the channel before the page is gone. The channel may be missing, so it is
// tested here as in the constructor.
COBSettingsPagePopupMenuDecoration::~COBSettingsPagePopupMenuDecoration() {
  if (SignalSubject* loaded = GetMenuLoadedSubject()) loaded->Unregister(this);
}

BindingTable COBSettingsPagePopupMenuDecoration::Table() { return kRows; }

// Returns the stored function by reference, so that a caller can put another in place of the input
// box. It is shared by all pages. The result is empty both on cancel and for a name made of blanks
// alone, and AddTintedCopy stops on either.
std::function<std::string(QWidget*, const std::string&)>& COBSettingsPagePopupMenuDecoration::AskItemName() {
  static std::function<std::string(QWidget*, const std::string&)> ask = [](QWidget* parent, const std::string& proposed) {
    bool ok = false;
    const QString name = QInputDialog::getText(parent, QObject::tr("Add Library"), QObject::tr("Name:"),
                                               QLineEdit::Normal, QString::fromStdString(proposed), &ok);
    return ok ? name.trimmed().toStdString() : std::string();
  };
  return ask;
}

// Replaceable in the same way as AskItemName; false means that the present surround is to be kept.
std::function<bool(QWidget*)>& COBSettingsPagePopupMenuDecoration::ConfirmReplace() {
  static std::function<bool(QWidget*)> confirm = [](QWidget* parent) {
    return CDialogSiteRootNull::Confirm(parent, kSurroundMode);
  };
  return confirm;
}

// Without a menu the earlier verdict stands.
void COBSettingsPagePopupMenuDecoration::OnSignal() {
  MenuPagelet* menu = context() ? context()->Menu() : nullptr;
  if (!menu) return;
  // Surrounds of files saved before version 9 were made by hand: such a menu opens the editor.
  const std::string version = menu->GetVersion();
  // atoi reads up to the first character that is no digit: "8.5" gives 8 and counts as old, "10.2"
  // gives 10 and doesn't. An empty version gives 0, which lies below the range and isn't treated
  // as old either.
  const int major = version.empty() ? 0 : std::atoi(version.c_str());
  oldFile_ = major >= 1 && major <= 8;
}

// Gives an empty list when there is no context, so callers need a single test for both cases.
std::vector<MenuNode*> COBSettingsPagePopupMenuDecoration::Owners() const {
  SettingsContext* ctx = context();
  return ctx ? ctx->Nodes(Collection::PopupOwners) : std::vector<MenuNode*>{};
}

// The page's own grid has to be set first, because BuildAdvanced and BuildLibrary each add their
// area to it through layout(). The two areas take rows 1 and 2, and ShowModeControls leaves one of
// them visible.
void COBSettingsPagePopupMenuDecoration::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* enable = new CTriStateCheck(tr("E&nable popup surround settings"), this);
  enable->setObjectName(ctl::kSurroundEnable);
  // Starts with the caption for library mode; ShowModeControls exchanges it whenever the mode
  // changes.
  CImageButton* modeButton = Button(this, ctl::kSurroundMode, QString::fromStdString(LoadString(301)), 438);
  modeButton->setToolTip(modeButton->text());
  connect(modeButton, &CImageButton::clicked, this, [this] { ToggleMode(); });
  auto* top = new QHBoxLayout;
  top->addWidget(enable);
  top->addStretch(1);
  top->addWidget(modeButton);
  grid->addLayout(top, 0, 0);
  BuildAdvanced();
  BuildLibrary();
  grid->setRowStretch(1, 1);
  // A stored 1 means the replace question is not asked; ConfirmReplaceCustomSurround reads the
  // value again after asking.
  noNotice_ = GetProfileInt("Windows\\Surround_Advanced", "No Show Notice", 0) == 1;
  SetBindings(kRows);
  ShowModeControls();
}

// Builds the by-hand editor: the ring of eight position buttons, the editor for edges and the one
// for corners. Both editors are always created, and RefreshAdvanced shows the one that fits the
// chosen position.
void COBSettingsPagePopupMenuDecoration::BuildAdvanced() {
  auto* area = new QWidget(this);
  area->setObjectName("advanced");
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  // The frame of position buttons around the popup in the middle.
  auto* frame = new QGridLayout;
  // Row and column of each position, clockwise from the top left. Even positions are corners and
  // odd ones edges, so position / 2 numbers the edges: top 1 gives 0, right 3 gives 1, bottom 5
  // gives 2 and left 7 gives 3.
  const int cells[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}};
  const QString captions[8] = {tr("Surround TopLeft"),     tr("Surround Top"),    tr("Surround TopRight"),
                               tr("Surround Right"),       tr("Surround BottomRight"), tr("Surround Bottom"),
                               tr("Surround BottomLeft"),  tr("Surround Left")};
  const int bitmaps[8] = {344, 345, 341, 348, 342, 347, 343, 346};
  for (int k = 0; k < 8; ++k) {
    CImageButton* b = Button(area, kPositionIds[k], captions[k], bitmaps[k]);
    AddToolTip(0, b);
    frame->addWidget(b, cells[k][0], cells[k][1]);
    // The position is captured by value; a reference would outlive the loop variable.
    connect(b, &CImageButton::clicked, this, [this, k] { ChoosePosition(k); });
  }
  CImageButton* middle = Button(area, ctl::kSurroundPopup, tr("Popup Menu"), 340, 1);
  // Stands for the popup inside the ring and can't be chosen, hence no position of its own.
  middle->setEnabled(false);
  AddToolTip(0, middle);
  frame->addWidget(middle, 1, 1);
  grid->addLayout(frame, 0, 0, 2, 1, Qt::AlignTop);

  // Edge editor.
  auto* edge = new QGridLayout;
  QLineEdit* fg = Edit(area, ctl::kSurroundForeground);
  auto* fgLabel = MakeLabel(area, tr("Fg Im&age:"), fg);
  fgLabel->setObjectName(ctl::kSurroundForegroundLabel);
  CImageButton* fgBrowse = Button(area, ctl::kSurroundForegroundBrowse, tr("Browse"), 4113);
  CImageButton* reset = Button(area, ctl::kSurroundResetSize, tr("Reset Image Size"), 4120);
  CNumberEdit* width = MakeNumberEdit(area, ctl::kSurroundWidth, 0, 2048, -1, true);
  CNumberEdit* height = MakeNumberEdit(area, ctl::kSurroundHeight, 0, 2048, -1, true);
  auto* widthLabel = MakeLabel(area, tr("&Width:"), width);
  widthLabel->setObjectName(ctl::kSurroundWidthLabel);
  auto* heightLabel = MakeLabel(area, tr("H&eight:"), height);
  heightLabel->setObjectName(ctl::kSurroundHeightLabel);
  auto* colour = new CColorDropButton(area);
  colour->setObjectName(ctl::kSurroundColorButton);
  colour->setText(tr("Background Color"));
  QLineEdit* colourText = Edit(area, ctl::kSurroundColor);
  auto* colourLabel = MakeLabel(area, tr("Bg &Color:"), colourText);
  colourLabel->setObjectName(ctl::kSurroundColorLabel);
  auto* transparent = new CTriStateCheck(tr("&Transparent"), area);
  transparent->setObjectName(ctl::kSurroundTransparent);
  QLineEdit* bg = Edit(area, ctl::kSurroundBackground);
  auto* bgLabel = MakeLabel(area, tr("Bg &Image:"), bg);
  bgLabel->setObjectName(ctl::kSurroundBackgroundLabel);
  CImageButton* bgBrowse = Button(area, ctl::kSurroundBackgroundBrowse, tr("Browse"), 4113);
  auto* tileV = new CTriStateCheck(tr("Tile &vertically"), area);
  tileV->setObjectName(ctl::kSurroundTileVertically);
  auto* tileH = new CTriStateCheck(tr("Tile &horizontally"), area);
  tileH->setObjectName(ctl::kSurroundTileHorizontally);
  auto* sync = new QCheckBox(tr("&Synchronize all"), area);
  sync->setObjectName(ctl::kSurroundSynchronize);
  for (QWidget* w : {static_cast<QWidget*>(fgBrowse), static_cast<QWidget*>(reset), static_cast<QWidget*>(colour),
                     static_cast<QWidget*>(bgBrowse)})
    AddToolTip(0, w);
  edge->addWidget(fgLabel, 0, 0);
  edge->addWidget(fg, 0, 1, 1, 3);
  edge->addWidget(fgBrowse, 0, 4);
  edge->addWidget(reset, 0, 5);
  edge->addWidget(widthLabel, 1, 0);
  edge->addLayout(NumberWithArrows(width, MakeUpDown(area, width, 0, 2048, ctl::kSurroundWidthSpin)), 1, 1);
  edge->addWidget(heightLabel, 1, 2);
  edge->addLayout(NumberWithArrows(height, MakeUpDown(area, height, 0, 2048, ctl::kSurroundHeightSpin)), 1, 3);
  edge->addWidget(colourLabel, 2, 0);
  edge->addWidget(colour, 2, 1);
  edge->addWidget(colourText, 2, 2, 1, 2);
  edge->addWidget(transparent, 2, 4, 1, 2);
  edge->addWidget(bgLabel, 3, 0);
  edge->addWidget(bg, 3, 1, 1, 3);
  edge->addWidget(bgBrowse, 3, 4);
  edge->addWidget(tileV, 4, 0, 1, 2);
  edge->addWidget(tileH, 4, 2, 1, 2);
  edge->addWidget(sync, 4, 4, 1, 2);
  edge->setColumnStretch(1, 1);
  edge->setColumnStretch(3, 1);
  grid->addLayout(edge, 0, 1);

  // Corner editor.
  auto* corners = new QGridLayout;
  const char* labels[4] = {ctl::kSurroundTopLeftLabel, ctl::kSurroundTopRightLabel, ctl::kSurroundBottomRightLabel,
                           ctl::kSurroundBottomLeftLabel};
  const QString labelTexts[4] = {tr("TopLeft"), tr("TopRight"), tr("BottomRight"), tr("BottomLeft")};
  const int labelBitmaps[4] = {366, 367, 370, 369};
  for (int c = 0; c < 4; ++c) {
    CImageButton* label = Button(area, labels[c], labelTexts[c], labelBitmaps[c], 1);
    AddToolTip(0, label);
    QLineEdit* e = Edit(area, kCornerEdits[c]);
    CImageButton* browse = Button(area, kCornerBrowse[c], tr("Browse"), 4113);
    corners->addWidget(label, c, 0);
    corners->addWidget(e, c, 1);
    corners->addWidget(browse, c, 2);
    // textEdited is emitted for typing and not for setText, so a refresh doesn't come back as an
    // edit. It also means that the browse handler below has to report its change itself.
    connect(e, &QLineEdit::textEdited, this, [this, c] { CornerEdited(c); });
    connect(browse, &CImageButton::clicked, this, [this, e, c] {
      if (PickImage(e)) CornerEdited(c);
    });
  }
  corners->setColumnStretch(1, 1);
  grid->addLayout(corners, 1, 1);
  grid->setColumnStretch(1, 1);
  static_cast<QGridLayout*>(layout())->addWidget(area, 1, 0);

  // The text edits report typing only, for the same reason as the corner edits.
  connect(fg, &QLineEdit::textEdited, this, [this] { EdgeEdited(ctl::kSurroundForeground); });
  connect(colourText, &QLineEdit::textEdited, this, [this] { EdgeEdited(ctl::kSurroundColor); });
  connect(bg, &QLineEdit::textEdited, this, [this] { EdgeEdited(ctl::kSurroundBackground); });
  // The number fields listen to textChanged, which also fires when the text is set by code. That
  // catches changes made by the arrows, but it makes the updating_ test necessary here.
  for (CNumberEdit* n : {width, height})
    connect(n, &QLineEdit::textChanged, this, [this, n] {
      if (!updating_) EdgeEdited(n->objectName() == ctl::kSurroundWidth ? ctl::kSurroundWidth : ctl::kSurroundHeight);
    });
  // clicked comes from the user alone. With toggled or stateChanged, SetCheck in a refresh would
  // look like an edit.
  connect(transparent, &QCheckBox::clicked, this, [this] { EdgeEdited(ctl::kSurroundTransparent); });
  connect(tileV, &QCheckBox::clicked, this, [this] { EdgeEdited(ctl::kSurroundTileVertically); });
  connect(tileH, &QCheckBox::clicked, this, [this] { EdgeEdited(ctl::kSurroundTileHorizontally); });
  connect(reset, &CImageButton::clicked, this, [this] { EdgeEdited(ctl::kSurroundResetSize); });
  // A colour of -1 is what RefreshAdvanced sets when the popups differ; it isn't a choice and
  // writes nothing. Setting the text by code emits no textEdited, so the edit is reported
  // explicitly, once.
  connect(colour, &CColorDropButton::colorChanged, this, [this, colour, colourText] {
    if (colour->color() == -1) return;
    colourText->setText(QString::fromStdString(ColorRefToText(colour->color())));
    EdgeEdited(ctl::kSurroundColor);
  });
  // The file dialog alone changes nothing; the chosen picture writes itself and its size.
  connect(fgBrowse, &CImageButton::clicked, this, [this, fg, width, height] {
    if (!PickImage(fg)) return;
    EdgeEdited(ctl::kSurroundForeground);
    int w = 0, h = 0;
    if (GetImageSize(fg->text().toStdString(), w, h)) {
      updating_ = true;
      width->SetText(QString::number(w));
      height->SetText(QString::number(h));
      updating_ = false;
      EdgeEdited(ctl::kSurroundWidth);
      EdgeEdited(ctl::kSurroundHeight);
    }
  });
  // A cancelled choice leaves the edit and the popups alone.
  connect(bgBrowse, &CImageButton::clicked, this, [this, bg] {
    if (PickImage(bg)) EdgeEdited(ctl::kSurroundBackground);
  });
  // Switching it writes nothing to the popups. Choosing the same position again re-reads the edge
  // values and the pressed buttons under the new setting.
  connect(sync, &QCheckBox::clicked, this, [this] { ChoosePosition(position_); });
}

// Builds the library side: thumbnails on the left, commands in the middle, tint settings and
// preview on the right. The list is filled at the very end, when the handlers and the other
// controls exist.
void COBSettingsPagePopupMenuDecoration::BuildLibrary() {
  auto* area = new QWidget(this);
  area->setObjectName("libraryArea");
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  list_ = new CThumbnailListCtrl(true, false, area);
  list_->setObjectName("library");
  list_->SetThumbnailSize(80, 70);
  grid->addWidget(list_, 0, 0, 3, 1);
  CImageButton* settings = Button(area, ctl::kSurroundSettings, tr("Settings"), 439);
  AddToolTip(0, settings);
  grid->addWidget(settings, 0, 1, Qt::AlignTop);

  auto* tintGroup = new QGroupBox(tr("Change Color"), area);
  tintGroup->setObjectName(ctl::kSurroundTintGroup);
  auto* tg = new QGridLayout(tintGroup);
  tint_ = new CColorDropButton(tintGroup);
  tint_->setObjectName(ctl::kSurroundTintColor);
  tint_->setText(tr("C&olor"));
  tint_->SetColor(ColorTextToRef("#E6EFF9"), 255);
  percent_ = MakeNumberEdit(tintGroup, ctl::kSurroundTintPercent, 0, 100, 0);
  auto* percentSlider = new CPopupSliderButton(tintGroup);
  percentSlider->setObjectName(ctl::kSurroundTintPercentSlider);
  // The slider works on the number edit as its buddy, so both are given the same range.
  percentSlider->SetBuddy(percent_);
  percentSlider->SetRange(0, 100);
  brightness_ = new CNumberEdit(tintGroup);
  brightness_->setObjectName(ctl::kSurroundBrightness);
  brightness_->SetRange(kBrightnessMin, kBrightnessMax, 0);
  auto* brightnessSlider = new CPopupSliderButton(tintGroup);
  brightnessSlider->setObjectName(ctl::kSurroundBrightnessSlider);
  brightnessSlider->SetBuddy(brightness_);
  brightnessSlider->SetRange(kBrightnessMin, kBrightnessMax);
  auto* tintLabel = new QLabel(tr("Tint:"), tintGroup);
  tintLabel->setObjectName(ctl::kSurroundTintLabel);
  auto* percentSign = new QLabel(tr("%"), tintGroup);
  percentSign->setObjectName(ctl::kSurroundPercentLabel);
  auto* brightnessLabel = new QLabel(tr("Brightness:"), tintGroup);
  brightnessLabel->setObjectName(ctl::kSurroundBrightnessLabel);
  tg->addWidget(tintLabel, 0, 0);
  tg->addWidget(tint_, 0, 1);
  tg->addWidget(percent_, 0, 2);
  tg->addWidget(percentSlider, 0, 3);
  tg->addWidget(percentSign, 0, 4);
  tg->addWidget(brightnessLabel, 1, 0, 1, 2);
  tg->addWidget(brightness_, 1, 2);
  tg->addWidget(brightnessSlider, 1, 3);
  grid->addWidget(tintGroup, 0, 2);
  preview_ = new QLabel(area);
  preview_->setObjectName(ctl::kSurroundTintPreview);
  preview_->setMinimumSize(80, 60);
  preview_->setAlignment(Qt::AlignCenter);
  grid->addWidget(preview_, 1, 2, 2, 1);
  CImageButton* apply = Button(area, ctl::kSurroundApply, tr("Apply"), 448);
  CImageButton* add = Button(area, ctl::kSurroundAddToList, tr("Add to List"), 449);
  AddToolTip(0, apply);
  AddToolTip(0, add);
  grid->addWidget(apply, 1, 1);
  grid->addWidget(add, 2, 1, Qt::AlignTop);
  grid->setColumnStretch(0, 1);
  static_cast<QGridLayout*>(layout())->addWidget(area, 2, 0);

  // A single-shot timer that every change starts again, so a quick run of changes costs one
  // recolouring, 200 ms after the last of them.
  retint_ = new QTimer(this);
  retint_->setSingleShot(true);
  retint_->setInterval(200);
  connect(retint_, &QTimer::timeout, this, [this] { Retint(); });
  // The buttons follow at once, and only the costly picture waits for the timer. Changes made
  // while the page is being built or filled are ignored.
  auto tintChanged = [this] {
    if (!initialized() || updating_) return;
    UpdateTintButtons();
    retint_->start();
  };
  connect(tint_, &CColorDropButton::colorChanged, this, tintChanged);
  connect(percent_, &QLineEdit::textChanged, this, tintChanged);
  // Brightness has a handler of its own because it must be checked against its limits first.
  connect(brightness_, &QLineEdit::textChanged, this, [this] { BrightnessTyped(); });
  // Another picture starts untinted, with percent and brightness at 0, while the tint colour
  // stays. The flag keeps these two resets from starting the timer; the preview is loaded directly
  // instead.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int) {
    if (updating_) return;
    updating_ = true;
    percent_->SetText("0");
    brightness_->SetText("0");
    updating_ = false;
    UpdateTintButtons();
    LoadTintPreview();
  });
  // Applies the picture as it is in the library, without the tint, and only with the surround
  // switch fully checked. A partially checked switch isn't enough.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    LoadTintPreview();
    auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
    if (enable && enable->checkState() == Qt::Checked) ApplySelected(false);
  });
  // Shared by the right click on the list and the Settings button, which differ merely in where
  // the menu opens.
  auto openMenu = [this](const QPoint& at) {
    auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
    QMenu menu(this);
    QAction* applyAction = menu.addAction(QString::fromStdString(LoadString(33080)));
    menu.addSeparator();
    QAction* addAction = menu.addAction(QString::fromStdString(LoadString(33082)));
    QAction* deleteAction = menu.addAction(QString::fromStdString(LoadString(33083)));
    // Applying needs an entry and the switch fully checked, deleting needs an entry, and adding
    // works even with an empty library.
    applyAction->setEnabled(enable && enable->checkState() == Qt::Checked && list_->count() > 0);
    addAction->setEnabled(true);
    deleteAction->setEnabled(list_->count() > 0);
    // A dismissed menu returns null, which matches none of the actions, so nothing happens.
    QAction* chosen = menu.exec(at);
    if (chosen == applyAction)
      ApplySelected(false);
    else if (chosen == addAction)
      AddSurround();
    else if (chosen == deleteAction)
      DeleteSelected();
  };
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QListWidget::customContextMenuRequested, this,
          [this, openMenu](const QPoint& p) { openMenu(list_->viewport()->mapToGlobal(p)); });
  connect(settings, &CImageButton::clicked, this, [openMenu] { openMenu(QCursor::pos()); });
  connect(apply, &CImageButton::clicked, this, [this] { ApplySelected(true); });
  connect(add, &CImageButton::clicked, this, [this] { AddTintedCopy(); });
  ReloadLibrary();
}

// Empties the list and fills it again from the surround folders. Pointers to its items obtained
// earlier must not be used after this, as the old entries are gone.
void COBSettingsPagePopupMenuDecoration::ReloadLibrary() {
  const std::string user = UserSurroundFolder();
  // Only the user's folder is made; the installation's is read as it is.
  EnsureFolderExists(user, false);
  const std::vector<std::string> folders = SurroundFolders(App().GetInstallFolder(), UserDataFolder(), SharedDataFolder());
  // Taken before the list is emptied, so the same row can be chosen again.
  const int row = list_ ? list_->currentRow() : -1;
  // Emptying and filling move the current row. Without the flag each such move would reset the
  // tint and load a preview.
  updating_ = true;
  list_->DeleteAllThumbnails();
  // The pictures are made by the list's loader once it is painted: the page opens at once.
  for (auto& item : LoadSurroundItems(CollectSurroundFiles(folders, GetOptionsGeneral().wittySort != 0))) {
    // Both texts are copied out first, because the order in which arguments are evaluated isn't
    // fixed and the item is moved away in the same call.
    const std::string view = item->GetViewImage(), title = item->GetTitle();
    list_->AppendThumbnail(view, title, std::move(item));
  }
  if (list_->count() > 0) {
    // Clamped to what is there now: -1, no earlier choice, becomes row 0, and row 7 in a list of 5
    // becomes row 4. The test for an empty list matters, since the upper limit would be -1
    // otherwise.
    list_->SelectEntry(std::clamp(row, 0, list_->count() - 1));
    list_->StartOnNextPaint();
  }
  updating_ = false;
}

// Null when nothing is chosen. The list keeps the item, so the pointer is good only until that
// entry is deleted or the library is reloaded.
LibraryItem* COBSettingsPagePopupMenuDecoration::CurrentItem() const {
  return list_ ? list_->userObject(list_->currentRow()) : nullptr;
}

// These two give 0 while the edits haven't been built yet.
int COBSettingsPagePopupMenuDecoration::tintPercent() const { return percent_ ? NumberEditValue(percent_) : 0; }
int COBSettingsPagePopupMenuDecoration::brightness() const { return brightness_ ? NumberEditValue(brightness_) : 0; }

// False also before the check box exists.
bool COBSettingsPagePopupMenuDecoration::synchronize() const {
  auto* sync = findChild<QCheckBox*>(ctl::kSurroundSynchronize);
  return sync && sync->isChecked();
}

// Sets bit k for each position button that is pressed, in the order of kPositionIds: with right
// (3) and left (7) down the result is 8 + 128 = 136.
unsigned COBSettingsPagePopupMenuDecoration::pressedPositions() const {
  unsigned mask = 0;
  for (int k = 0; k < 8; ++k)
    if (auto* b = findChild<CHoverButton*>(kPositionIds[k]); b && b->checkedFlag()) mask |= 1u << k;
  return mask;
}

// resetTint_ is off just for the refresh made here. It is raised again right after, so a later
// change of selection resets the tint as usual.
void COBSettingsPagePopupMenuDecoration::ToggleMode() {
  const bool back = mode_ == 1;
  mode_ = back ? 0 : 1;
  // Back to the library the tint values stay as they were.
  if (back) resetTint_ = false;
  RefreshFromSelection();
  resetTint_ = true;
}

// Any number outside 0 to 7 is moved to the nearer end, because the position is used as an index
// further on. It writes nothing to the popups; the refresh shows the values of the new position.
void COBSettingsPagePopupMenuDecoration::ChoosePosition(int position) {
  position_ = std::clamp(position, 0, 7);
  RefreshFromSelection();
}

// Makes the areas and the mode button agree with mode_. It is called after each refresh, as the
// refresh itself may change the mode.
void COBSettingsPagePopupMenuDecoration::ShowModeControls() {
  const bool advanced = mode_ == 1;
  if (QWidget* a = findChild<QWidget*>("advanced")) a->setVisible(advanced);
  if (QWidget* l = findChild<QWidget*>("libraryArea")) l->setVisible(!advanced);
  if (auto* b = findChild<CImageButton*>(ctl::kSurroundMode)) {
    b->SetCheck(advanced);
    b->setText(QString::fromStdString(LoadString(advanced ? 300 : 301)));
    b->setToolTip(b->text());
  }
}

// The bound switch is refreshed first, because both modes read its state to decide what is
// enabled. An empty selection leaves the page as it was.
void COBSettingsPagePopupMenuDecoration::RefreshFromSelection() {
  const std::vector<MenuNode*> owners = Owners();
  if (owners.empty()) return;
  RefreshRows();
  auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
  if (mode_ == 0) {
    RefreshLibrary();
    // A menu from an old file is moved to the editor once, when popups with the surround fully
    // enabled are shown. Clearing the flag lets the user go back to the library afterwards; until
    // such popups are selected it stays set.
    if (oldFile_ && enable && enable->checkState() == Qt::Checked) {
      oldFile_ = false;
      mode_ = 1;
    }
  }
  // Not an else branch: the step above may just have switched the mode, and the editor must then
  // be filled in the same pass.
  if (mode_ == 1) RefreshAdvanced();
  ShowModeControls();
}

// Reads either the corners or one edge from the popups, depending on position_, then sets which
// controls are visible, enabled and pressed.
void COBSettingsPagePopupMenuDecoration::RefreshAdvanced() {
  const std::vector<PopupSettings*> popups = PopupsOf(Owners());
  const bool corner = IsCornerPosition(position_);
  const bool sync = synchronize();
  // The width and height edits report any change of text, so without the flag merely showing a
  // popup would write to it.
  updating_ = true;
  if (corner) {
    const CornerView view = ReadCorners(popups);
    for (int c = 0; c < 4; ++c) SetText(this, kCornerEdits[c], view.images[std::size_t(c)]);
  } else {
    // Halving an odd position gives the edge number: bottom, position 5, is edge 2.
    const EdgeView view = ReadEdge(popups, position_ / 2, sync);
    SetText(this, ctl::kSurroundForeground, view.fgImage);
    SetText(this, ctl::kSurroundWidth, view.width);
    SetText(this, ctl::kSurroundHeight, view.height);
    SetText(this, ctl::kSurroundColor, view.bgColor);
    if (auto* colour = findChild<CColorDropButton*>(ctl::kSurroundColorButton)) {
      const QSignalBlocker block(colour);
      // Differing colours are shown as -1, no colour. Signals are blocked so that this isn't taken
      // for a choice made with the button.
      colour->SetColor(view.bgColorMixed ? -1 : ColorTextToRef(view.bgColor), 255);
    }
    SetCheck(this, ctl::kSurroundTransparent, view.transparent);
    SetText(this, ctl::kSurroundBackground, view.bgImage);
    SetCheck(this, ctl::kSurroundTileVertically, view.tileVertical);
    SetCheck(this, ctl::kSurroundTileHorizontally, view.tileHorizontal);
  }
  updating_ = false;
  auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
  // Here a partially checked switch counts as on, so popups that differ can still be edited by
  // hand. The library is stricter and asks for a full check.
  const bool on = enable && enable->checkState() != Qt::Unchecked;
  for (const char* id : kEdgeControls)
    if (QWidget* w = findChild<QWidget*>(id)) {
      w->setVisible(!corner);
      w->setEnabled(on);
    }
  for (const char* id : kCornerControls)
    if (QWidget* w = findChild<QWidget*>(id)) {
      w->setVisible(corner);
      w->setEnabled(on);
    }
  // With synchronizing on, more than the chosen button may be shown pressed; each bit of the mask
  // stands for one position.
  const unsigned pressed = PressedPositions(position_, sync);
  for (int k = 0; k < 8; ++k)
    if (auto* b = findChild<CHoverButton*>(kPositionIds[k])) {
      b->setEnabled(on);
      b->SetCheck((pressed >> k) & 1u);
    }
  // Comes after the loops above, which enable the colour controls along with the rest. It closes
  // them again if the background is fully transparent; a mixed state leaves them open.
  if (on && !corner) {
    auto* transparent = findChild<QCheckBox*>(ctl::kSurroundTransparent);
    const bool colour = !transparent || transparent->checkState() != Qt::Checked;
    for (const char* id : {ctl::kSurroundColorButton, ctl::kSurroundColor})
      if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(colour);
  }
}

// Sets the tint back to nothing unless ToggleMode asked to keep it. The buttons are updated after
// the loop, since that enables all library controls, Apply and Add to List included, without
// regard to the tint.
void COBSettingsPagePopupMenuDecoration::RefreshLibrary() {
  if (resetTint_) {
    updating_ = true;
    percent_->SetText("0");
    brightness_->SetText("0");
    updating_ = false;
  }
  auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
  const bool on = enable && enable->checkState() == Qt::Checked;
  for (const char* id : kLibraryControls)
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(on);
  UpdateTintButtons();
  LoadTintPreview();
}

// The decision rests on percent, brightness and the fully checked switch, so this has to run after
// a change to any of the three.
void COBSettingsPagePopupMenuDecoration::UpdateTintButtons() {
  auto* enable = findChild<QCheckBox*>(ctl::kSurroundEnable);
  const TintButtons b = TintButtonState(tintPercent(), brightness(), enable && enable->checkState() == Qt::Checked);
  if (QWidget* apply = findChild<QWidget*>(ctl::kSurroundApply)) apply->setEnabled(b.apply);
  if (QWidget* add = findChild<QWidget*>(ctl::kSurroundAddToList)) add->setEnabled(b.addToList);
}

// pristine_ holds the picture as loaded and shown_ the tinted result. Both are emptied first: with
// nothing selected or an unreadable file the preview goes blank, and AddTintedCopy finds no valid
// picture to store.
void COBSettingsPagePopupMenuDecoration::LoadTintPreview() {
  pristine_.Clear();
  shown_.Clear();
  if (LibraryItem* item = CurrentItem()) {
    if (pristine_.Load(item->GetViewImage())) ColorizeImageCopy(pristine_, tint_->color(), shown_, brightness(), tintPercent());
  }
  preview_->setPixmap(PixmapOf(shown_));
}

// Does a waiting recolouring now instead of after the delay, so that shown_ matches the fields.
// With no timer running it does nothing.
void COBSettingsPagePopupMenuDecoration::FlushTint() {
  if (retint_ && retint_->isActive()) {
    retint_->stop();
    Retint();
  }
}

void COBSettingsPagePopupMenuDecoration::Retint() {
  // Each tint starts again from the picture as loaded.
  if (pristine_.IsValid()) ColorizeImageCopy(pristine_, tint_->color(), shown_, brightness(), tintPercent());
  preview_->setPixmap(PixmapOf(shown_));
}

// Half-typed input such as an empty field or a lone minus sign isn't a number yet; it is left
// alone, without a message or a new preview.
void COBSettingsPagePopupMenuDecoration::BrightnessTyped() {
  if (!initialized() || updating_) return;
  bool ok = false;
  const int value = brightness_->text().trimmed().toInt(&ok);
  if (!ok) return;
  if (value < kBrightnessMin || value > kBrightnessMax) {
    // Correcting the text fires textChanged again. The flag ends that nested call at once; the
    // rest of this run handles the corrected value.
    updating_ = true;
    brightness_->SetText(QString::number(std::clamp(value, kBrightnessMin, kBrightnessMax)));
    updating_ = false;
    // The field already holds the nearest allowed value when the message opens.
    MessageBoxResource(MB_OK | MB_ICONWARNING, kNumberRange, double(kBrightnessMin), double(kBrightnessMax));
  }
  UpdateTintButtons();
  retint_->start();
}

// Puts the chosen file into the edit and says whether there was one. setText emits no textEdited,
// so on true the caller has to report the edit itself.
bool COBSettingsPagePopupMenuDecoration::PickImage(QLineEdit* edit) {
  const std::string chosen = AskImageFile(edit);
  if (chosen.empty()) return false;
  edit->setText(QString::fromStdString(chosen));
  return true;
}

// The common end of every write made by hand. The records are reported first, then the page is
// filled again from the popups, and the step is announced last under its label. Without a context
// nothing happens.
void COBSettingsPagePopupMenuDecoration::Changed(int label) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> refs;
  for (MenuNode* n : Owners()) refs.push_back({n, nullptr});
  SettingsEdit::NotifyWritten(refs, *ctx);
  RefreshFromSelection();
  Announce(label);
}

// Writes one control's value to the chosen edges of all selected popups. The control's id selects
// the setting, and the label for the announcement changes with it; foreground is the default, as
// four of the settings belong to it.
void COBSettingsPagePopupMenuDecoration::EdgeEdited(const char* control) {
  // Corners have no edge settings, so a late report is dropped while a corner is chosen.
  if (!initialized() || updating_ || IsCornerPosition(position_)) return;
  const std::vector<MenuNode*> owners = Owners();
  if (owners.empty()) return;
  // Writes take their popups from WritablePopups, while the reading code uses PopupsOf. Keep the
  // two apart when adding a setting.
  const std::vector<PopupSettings*> popups = WritablePopups(owners);
  // Which edges are written depends on the position and the synchronize switch together, so one
  // edit can reach several edges.
  const std::vector<int> edges = EdgeTargets(position_, synchronize());
  const std::string_view id = control;
  auto text = [this](const char* name) {
    auto* edit = findChild<QLineEdit*>(name);
    return edit ? edit->text().toStdString() : std::string();
  };
  // A partially checked box counts as off.
  auto state = [this](const char* name) {
    auto* box = findChild<QCheckBox*>(name);
    return box && box->checkState() == Qt::Checked;
  };
  int label = kForegroundLabel;
  if (id == ctl::kSurroundForeground) {
    SetEdgeForeground(popups, edges, text(ctl::kSurroundForeground));
  } else if (id == ctl::kSurroundWidth) {
    SetEdgeForegroundWidth(popups, edges, NumberEditValue(findChild<CNumberEdit*>(ctl::kSurroundWidth)));
  } else if (id == ctl::kSurroundHeight) {
    SetEdgeForegroundHeight(popups, edges, NumberEditValue(findChild<CNumberEdit*>(ctl::kSurroundHeight)));
  } else if (id == ctl::kSurroundResetSize) {
    ResetEdgeForegroundSize(popups, edges, text(ctl::kSurroundForeground));
  } else if (id == ctl::kSurroundColor) {
    const std::string colour = text(ctl::kSurroundColor);
    if (auto* button = findChild<CColorDropButton*>(ctl::kSurroundColorButton)) {
      // The button follows the typed colour. Unblocked, its colorChanged signal would lead
      // straight back into this method.
      const QSignalBlocker block(button);
      button->SetColor(ColorTextToRef(colour), 255);
    }
    SetEdgeBackgroundColor(popups, edges, colour);
    label = kColourLabel;
  } else if (id == ctl::kSurroundTransparent) {
    SetEdgeTransparent(popups, edges, state(ctl::kSurroundTransparent));
    label = kColourLabel;
  } else if (id == ctl::kSurroundBackground) {
    SetEdgeBackgroundImage(popups, edges, text(ctl::kSurroundBackground));
    label = kImageLabel;
  } else if (id == ctl::kSurroundTileVertically || id == ctl::kSurroundTileHorizontally) {
    // The same numbers as for the popup's own tiling: 1 is vertical and 0 horizontal.
    SetEdgeTile(popups, edges, id == ctl::kSurroundTileVertically ? 1 : 0, state(control));
    label = kImageLabel;
  } else {
    // An unknown id writes nothing and is not announced.
    return;
  }
  Changed(label);
}

// Writes one corner picture to all selected popups; the corner runs from 0 to 3 in the order of
// kCornerEdits. An emptied edit is written as an empty name.
void COBSettingsPagePopupMenuDecoration::CornerEdited(int corner) {
  if (!initialized() || updating_) return;
  const std::vector<MenuNode*> owners = Owners();
  if (owners.empty()) return;
  // Unchecking by code emits no clicked signal, so this doesn't start a refresh of its own;
  // Changed makes the one that shows it.
  if (auto* sync = findChild<QCheckBox*>(ctl::kSurroundSynchronize)) sync->setChecked(false);
  auto* edit = findChild<QLineEdit*>(kCornerEdits[corner]);
  SetCornerImage(WritablePopups(owners), corner, edit ? edit->text().toStdString() : std::string());
  Changed(kCornerLabel);
}

// True means the surround may be replaced. The question comes up only if at least one popup is
// customised compared with the new pictures, and once for the whole selection, not for each popup.
bool COBSettingsPagePopupMenuDecoration::ConfirmReplaceCustomSurround(const SurroundPictures& item) {
  if (noNotice_) return true;
  bool customised = false;
  for (const PopupSettings* p : PopupsOf(Owners())) customised = customised || IsSurroundCustomised(*p, item);
  if (!customised) return true;
  if (!ConfirmReplace()(this)) return false;
  // Read again because the notice may have been switched off while the question was open. After
  // that the method returns true straight away.
  noNotice_ = GetProfileInt("Windows\\Surround_Advanced", "No Show Notice", 0) == 1;
  return true;
}

// The Apply button passes true and uses the tint fields; the double click and the menu pass false
// and take the pictures as they are. The result is false when nothing was written.
bool COBSettingsPagePopupMenuDecoration::ApplySelected(bool tinted) {
  LibraryItem* item = CurrentItem();
  const std::vector<MenuNode*> owners = Owners();
  if (!item || owners.empty()) return false;
  const SurroundPictures pictures = PicturesOf(*item);
  // Asked before anything is written, so a refusal leaves every popup as it was.
  if (!ConfirmReplaceCustomSurround(pictures)) return false;
  SurroundTint tint;
  if (tinted) {
    const ColorRef c = tint_->color();
    // A negative colour means that none is set; it is replaced by 0, black, before being turned
    // into text.
    tint.color = ColorRefToText(c < 0 ? 0 : c);
    tint.percent = tintPercent();
    tint.brightness = brightness();
  }
  // A null tint stands for the untinted pictures.
  ApplySurround(WritablePopups(owners), pictures, tinted ? &tint : nullptr);
  CountUsage(item->GetFilePath());
  Changed(kImageLabel);
  return true;
}

// Stores the preview as a new library entry in the user's folder. It gives up without a message if
// there is no item, no valid preview or no name.
bool COBSettingsPagePopupMenuDecoration::AddTintedCopy() {
  LibraryItem* item = CurrentItem();
  if (!item || !shown_.IsValid()) return false;
  const std::string folder = UserSurroundFolder();
  const std::string name = AskItemName()(this, ProposeItemName(folder, LoadString(kSurroundName)));
  if (name.empty()) return false;
  TintSettings tint;
  tint.color = tint_->color();
  tint.brightness = brightness();
  tint.percent = tintPercent();
  std::unique_ptr<LibraryItem> added =
      AddTintedSurround(*item, tint, shown_, folder, name, App().GetWorkFolder());
  // A null result means that nothing was added; the user is told so and the list stays as it is.
  if (!added) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, kNameRefused);
    return false;
  }
  // The path is copied out before the item is released, because the reload makes its own item for
  // the new file and only the path is needed to find it.
  const std::string path = added->GetFilePath();
  added.reset();
  SelectAfterReload(path);
  return true;
}

// Finds the new entry by its path, since its row depends on how the files are sorted. If the path
// isn't in the list, the row kept by ReloadLibrary stays chosen.
void COBSettingsPagePopupMenuDecoration::SelectAfterReload(const std::string& path) {
  ReloadLibrary();
  updating_ = true;
  for (int row = 0; row < list_->count(); ++row)
    if (LibraryItem* item = list_->userObject(row); item && item->GetFilePath() == path) list_->SelectEntry(row);
  // The new entry starts without a tint. The flag holds back the handlers, so the buttons and the
  // preview are brought up to date by hand below.
  percent_->SetText("0");
  brightness_->SetText("0");
  updating_ = false;
  UpdateTintButtons();
  LoadTintPreview();
}

// Replaceable like AskItemName, so the dialog can be answered without being shown; true means it
// was accepted.
std::function<bool(CDlgAddBorder&)>& COBSettingsPagePopupMenuDecoration::RunAddDialog() {
  static std::function<bool(CDlgAddBorder&)> run = [](CDlgAddBorder& dialog) {
    return dialog.exec() == QDialog::Accepted;
  };
  return run;
}

// Lets the user put a new surround together and selects it afterwards. A cancelled dialog or an
// empty path from storing leaves the library unchanged on the page.
bool COBSettingsPagePopupMenuDecoration::AddSurround() {
  CDlgAddBorder dialog(this);
  // The separator is added because UserSurroundFolder returns the path without one.
  dialog.libraryFolder = UserSurroundFolder() + "/";
  if (!RunAddDialog()(dialog)) return false;
  const std::string path = dialog.StoreAsLibraryItem();
  if (path.empty()) return false;
  SelectAfterReload(path);
  return true;
}

// Removes the file first and the list entry second, so that a failed deletion leaves the entry in
// place and returns false.
bool COBSettingsPagePopupMenuDecoration::DeleteSelected() {
  LibraryItem* item = CurrentItem();
  if (!item) return false;
  // Noted beforehand, since removing the entry moves the current row.
  const int row = list_->currentRow();
  if (!DeleteLibraryItem(*item)) return false;
  updating_ = true;
  list_->DeleteThumbnail(row);
  // The entry that moves up into the gap is chosen next. After deleting row 4 of 5, the last one,
  // the choice falls on row 3; an emptied list gets no choice at all.
  if (list_->count() > 0) list_->SelectEntry(std::min(row, list_->count() - 1));
  percent_->SetText("0");
  brightness_->SetText("0");
  updating_ = false;
  UpdateTintButtons();
  // Also clears the preview if the list has become empty, so no picture of a deleted entry
  // remains.
  LoadTintPreview();
  return true;
}

COBSettingsPagePopupMenuDecoration* GetSettingsPagePopupMenuDecoration() {
  // The QPointer turns null when the page is deleted, and the next call makes a new page.
  static QPointer<COBSettingsPagePopupMenuDecoration> page;
  if (!page) page = new COBSettingsPagePopupMenuDecoration;
  return page;
}

}  // namespace ob
