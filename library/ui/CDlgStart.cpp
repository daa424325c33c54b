/*
 * Asks how to begin: a new horizontal or vertical menu, a template, or an existing file. mode_
 * holds the choice and drives the OK button, the preview and the resultPath left for the caller. A
 * single scratch menu, previewDocument_, is refilled for each preview, written out as a page and
 * shown. The constructor restores the saved settings and leaves the template tree to a short
 * timer; busy_ silences the tree's handlers until it is filled and again once the dialog closes.
 */
#include "library/ui/CDlgStart.h"

#include "controls/DesktopServices.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/StaticControls.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "library/StartPage.h"
#include "library/TemplateStore.h"
#include "library/ui/TemplatePreview.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "script/PreviewPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace ob {
namespace {

constexpr unsigned kPreviewFailed = 51018, kGalleryAddress = 197, kMoreTemplatesTip = 288, kMenuFilter = 233;
// Same order as radios_ and the captions. The values serve as button ids and as the saved setting,
// so a position in this table must not be used as a mode.
constexpr int kModes[4] = {kStartHorizontal, kStartVertical, kStartFromTemplate, kStartOpenFile};

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

// "Name (*.a)|*.a||" as the file dialog's filters.
QStringList Filters(const std::string& text) {
  QStringList parts = QString::fromStdString(text).split('|');
  QStringList filters;
  // Captions and patterns alternate and the captions are kept, as Qt reads the pattern from their
  // brackets. The example splits into "Name (*.a)", "*.a" and two empty parts; the empty pair is
  // dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].isEmpty()) filters << parts[i];
  return filters;
}

}  // namespace

bool CDlgStart::NewTemplatesAvailable() {
  // Worked out at the first call and kept for the rest of the run, so writing the update time in
  // OnMore does not change this answer.
  static const bool announced = NewTemplatesAnnounced(Profile::Get());
  return announced;
}

// Saved settings are applied before the signals are connected, so restoring them does not start
// previews or open the file dialog.
CDlgStart::CDlgStart(QWidget* parent) : QDialog(parent) {
  setObjectName("CDlgStart");
  setWindowTitle(tr("Startup"));
  SetWindowHelpId(this, 4184);
  setSizeGripEnabled(true);
  {
    KeepMenuFolder keep;
    previewDocument_ = std::make_unique<MenuPagelet>();
  }
  // Used by the Open button and by the file radio button. An empty result means cancelled, and
  // both then leave the shown path alone.
  askFile = [this] {
    QFileDialog dialog(this, QString(), QString(), Filters(LoadString(kMenuFilter)).join(";;"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("pgt");
    PrepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
  };

  const char* captions[4] = {"New &horizontal menu", "New &vertical menu", "New from &templates",
                             "Open &from the existing file"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    radios_[i] = new QRadioButton(tr(captions[i]), this);
    radios_[i]->setObjectName(QString("radio%1").arg(kModes[i]));
    // With the mode as its id, a button tells the toggle handler directly which mode was chosen.
    group->addButton(radios_[i], kModes[i]);
  }
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("templateTree");
  tree_->setHeaderHidden(true);
  // The filter goes on the viewport because that is the widget of an item view that receives the
  // mouse events.
  tree_->viewport()->installEventFilter(this);
  preview_ = new TemplatePreview(this);
  fileEdit_ = new QLineEdit(this);
  fileEdit_->setObjectName("fileEdit");
  fileEdit_->setReadOnly(true);
  open_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("O&pen"), this);
  open_->setObjectName("open");
  open_->setToolTip(tr("Open"));
  more_ = new QPushButton(tr("&more"), this);
  more_->setObjectName("more");
  more_->setToolTip(Text(kMoreTemplatesTip));
  moreTemplates_ = new QPushButton(tr("&More Templates"), this);
  moreTemplates_->setObjectName("moreTemplates");
  moreTemplates_->setToolTip(Text(kMoreTemplatesTip));
  previewCheck_ = new QCheckBox(tr("&Preview"), this);
  previewCheck_->setObjectName("previewCheck");
  showAtStart_ = new QCheckBox(tr("&Show this window at start"), this);
  showAtStart_->setObjectName("showAtStart");
  descriptionText_ = new QLabel(this);
  descriptionText_->setObjectName("descriptionText");
  descriptionText_->setWordWrap(true);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("ok");
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("cancel");
  separator_ = new QFrame(this);
  separator_->setFrameShape(QFrame::HLine);
  separator_->setFrameShadow(QFrame::Sunken);
  tips_ = new CStartInfoStatic(this);
  tips_->setObjectName("tips");
  tips_->setMinimumHeight(96);
  tips_->setMaximumHeight(96);
  next_ = new QPushButton(tr("&Next>"), this);
  next_->setObjectName("next");
  back_ = new QPushButton(tr("&Back<"), this);
  back_->setObjectName("back");
  hideTip_ = new QPushButton(tr("H&ide Tip"), this);
  hideTip_->setObjectName("hideTip");
  showTip_ = new QPushButton(tr("Sho&w Tip"), this);
  showTip_->setObjectName("showTip");

  auto* choices = new QVBoxLayout;
  choices->addWidget(radios_[0]);
  choices->addWidget(radios_[1]);
  choices->addWidget(radios_[2]);
  choices->addWidget(tree_, 1);
  choices->addWidget(radios_[3]);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(open_);
  choices->addLayout(fileRow);
  auto* right = new QVBoxLayout;
  right->addWidget(preview_, 1);
  right->addWidget(descriptionText_);
  auto* moreRow = new QHBoxLayout;
  moreRow->addWidget(previewCheck_);
  moreRow->addStretch(1);
  moreRow->addWidget(more_);
  moreRow->addWidget(moreTemplates_);
  right->addLayout(moreRow);
  auto* top = new QHBoxLayout;
  top->addLayout(choices, 1);
  top->addLayout(right, 2);
  auto* tipButtons = new QHBoxLayout;
  tipButtons->addStretch(1);
  tipButtons->addWidget(back_);
  tipButtons->addWidget(next_);
  tipButtons->addWidget(hideTip_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(showAtStart_);
  bottom->addStretch(1);
  bottom->addWidget(showTip_);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(separator_);
  layout->addWidget(tips_);
  layout->addLayout(tipButtons);
  layout->addLayout(bottom);

  // The gallery button blinks while new templates are announced.
  blinkTimer_ = new QTimer(this);
  blinkTimer_->setInterval(600);
  connect(blinkTimer_, &QTimer::timeout, this, [this] {
    static const QString lit = "QPushButton { color: #C00000; font-weight: bold; }";
    // An empty style sheet is the unlit state, so each tick of 600 ms swaps between the two.
    moreTemplates_->setStyleSheet(moreTemplates_->styleSheet().isEmpty() ? lit : QString());
  });
  announcing_ = NewTemplatesAvailable();
  // Both buttons lead to OnMore and one of them is visible at a time; the announcing one gives way
  // after its first use.
  moreTemplates_->setVisible(announcing_);
  more_->setVisible(!announcing_);
  if (announcing_) blinkTimer_->start();

  showAtStart_->setChecked(GetProfileInt(kStartSection, "ShowAtStart", 1) != 0);
  previewCheck_->setChecked(GetProfileInt(kStartSection, "Preview", 1) != 0);
  mode_ = GetProfileInt(kStartSection, "new", kStartFromTemplate);
  // radio() finds no button for a value it does not know, so a damaged setting falls back to the
  // templates.
  if (!radio(mode_)) mode_ = kStartFromTemplate;
  radio(mode_)->setChecked(true);
  tipsShown_ = GetProfileInt(kStartSection, "ShowTip", 1) != 0;
  for (const std::string& tip : LoadTips(TipsFilePath())) tips_->AddLine(tip);
  tips_->SetCurrentLine(0);
  ShowTips(tipsShown_);
  // A step of 0 leaves the tip in place and sets the state of Back and Next without moving the
  // focus.
  MoveTip(0);
  // The default height depends on the tips; a stored placement may then replace it.
  resize(700, tipsShown_ ? 560 : 440);
  RestoreWindowPlacement(nullptr, this, "StartUp");
  // Only the stand-alone designer decides whether this window opens at start.
  showAtStart_->setVisible(App().launchMode() == 1);

  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  connect(previewTimer_, &QTimer::timeout, this, &CDlgStart::UpdatePreview);
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // A change of choice reports the old button going off as well as the new one going on; only
    // the latter counts. An id equal to mode_ comes from SetMode, which has done the work already.
    if (!checked || id == mode_) return;
    // Choosing this option without a file asks for one straight away. On cancel the mode still
    // changes, with an empty path and so a blank preview.
    if (id == kStartOpenFile && fileEdit_->text().isEmpty()) {
      const QString path = askFile();
      if (!path.isEmpty()) fileEdit_->setText(path);
    }
    mode_ = id;
    UpdatePreview();
  });
  connect(open_, &QPushButton::clicked, this, &CDlgStart::OnOpen);
  connect(more_, &QPushButton::clicked, this, &CDlgStart::OnMore);
  connect(moreTemplates_, &QPushButton::clicked, this, &CDlgStart::OnMore);
  connect(previewCheck_, &QCheckBox::toggled, this, &CDlgStart::UpdatePreview);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (busy_) return;
    SetMode(kStartFromTemplate);
    // Half a second of rest is awaited, so walking through the tree with the arrow keys does not
    // open every template passed.
    previewTimer_->start(500);
  });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Handles a click on the item that is already current, for which currentItemChanged is not
    // raised. It matters after another option was chosen, as the click then brings the template
    // mode back.
    if (busy_ || item != tree_->currentItem() || !EntryOf(item) || mode_ == kStartFromTemplate) return;
    SetMode(kStartFromTemplate);
    previewTimer_->start(300);
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (busy_) return;
    tree_->setCurrentItem(item);
    SetMode(kStartFromTemplate);
    // An item without an entry, such as a heading, becomes current but does not close the dialog.
    if (EntryOf(item)) accept();
  });
  connect(next_, &QPushButton::clicked, this, [this] { MoveTip(1); });
  connect(back_, &QPushButton::clicked, this, [this] { MoveTip(-1); });
  connect(hideTip_, &QPushButton::clicked, this, [this] { ShowTips(false); });
  connect(showTip_, &QPushButton::clicked, this, [this] { ShowTips(true); });
  connect(ok_, &QPushButton::clicked, this, &CDlgStart::accept);
  connect(cancel_, &QPushButton::clicked, this, &CDlgStart::reject);
  UpdateOkButton();
  // The tree is filled once the window is up: reading every template takes a moment.
  QTimer::singleShot(100, this, &CDlgStart::FillTree);
}

// The preview file is deleted while its document still exists. The explicit reset releases the
// document with the guard in force; left to member destruction it would go after the guard had
// ended.
CDlgStart::~CDlgStart() {
  KeepMenuFolder keep;
  if (previewDocument_) DeletePreviewFile(*previewDocument_);
  previewDocument_.reset();
}

// Maps a mode to its button, or to null for a value that is no mode; the constructor uses this to
// check the saved setting.
QRadioButton* CDlgStart::radio(int id) const {
  for (int i = 0; i < 4; ++i)
    if (kModes[i] == id) return radios_[i];
  return nullptr;
}

void CDlgStart::FillTree() {
  if (!busy_) return;
  FillTemplateTree(tree_, nullptr, entries_);
  // Cleared after filling, so selections made while items are added pass unnoticed. The preview is
  // therefore updated by hand below.
  busy_ = false;
  UpdatePreview();
}

void CDlgStart::SetMode(int mode) {
  // Set before the button is checked, so that if the group reports the change its handler sees an
  // equal id and returns, without a file dialog or a second preview.
  mode_ = mode;
  if (QRadioButton* r = radio(mode)) {
    const bool blocked = r->blockSignals(true);
    r->setChecked(true);
    r->blockSignals(blocked);
  }
  UpdateOkButton();
}

void CDlgStart::UpdateOkButton() {
  ok_->setEnabled(StartOkEnabled(mode_, EntryOf(tree_->currentItem()) != nullptr, fileEdit_->text().toStdString()));
}

// Ends in one of three ways: a blank view if the menu was not opened, a message if no page could
// be made, or the page itself.
void CDlgStart::ShowPage(bool opened) {
  KeepMenuFolder keep;
  // The page is made only from an opened menu; after a failed opening the document holds nothing
  // worth showing.
  const std::string page = opened ? MakePreviewFile(*previewDocument_, {}, true) : std::string();
  if (!opened) {
    // A menu that cannot be read shows nothing rather than the one shown before.
    preview_->ShowBlank();
    return;
  }
  if (page.empty()) {
    MessageBoxResource(MB_OK, kPreviewFailed);
    return;
  }
  preview_->ShowFile(page);
}

// Brings the OK button, the description and the preview in line with mode_. With the preview
// switched off it stops after the button and opens no file.
void CDlgStart::UpdatePreview() {
  // A delayed preview still waiting would otherwise show the same choice again.
  previewTimer_->stop();
  UpdateOkButton();
  if (!previewCheck_->isChecked()) {
    preview_->ShowBlank();
    return;
  }
  KeepMenuFolder keep;
  if (mode_ == kStartFromTemplate || mode_ == kStartOpenFile) {
    const TemplateEntry* entry = mode_ == kStartFromTemplate ? EntryOf(tree_->currentItem()) : nullptr;
    const std::string path = mode_ == kStartFromTemplate ? (entry ? entry->path : std::string())
                                                         : fileEdit_->text().toStdString();
    // Covers a tree item without an entry as well as an empty file field.
    if (path.empty()) {
      descriptionText_->clear();
      preview_->ShowBlank();
      return;
    }
    const bool opened = OpenTemplateFile(*previewDocument_, path);
    // A file that cannot be opened also clears the description, so the text of the previous one
    // does not stay beside a blank view.
    descriptionText_->setText(opened ? QString::fromStdString(previewDocument_->GetDescription()) : QString());
    ShowPage(opened);
    return;
  }
  // The document still holds the last previewed menu; it is emptied before the direction is set.
  previewDocument_->Reset();
  // A new menu of that kind: the horizontal one lays its top items in a row.
  if (MenuNode* root = previewDocument_->GetRootNode())
    root->MutablePopup().display.Set(mode_ == kStartHorizontal ? 0 : 1);
  descriptionText_->clear();
  ShowPage(true);
}

void CDlgStart::OnOpen() {
  const QString path = askFile();
  if (path.isEmpty()) return;
  fileEdit_->setText(path);
  SetMode(kStartOpenFile);
  // SetMode does not refresh the preview, and the mode may not even have changed when a second
  // file is picked, so it is done here.
  UpdatePreview();
}

// Shows the gallery inside the dialog when the preview is on, otherwise through the desktop.
void CDlgStart::OnMore() {
  const std::string gallery = LoadString(kGalleryAddress);
  if (previewCheck_->isChecked()) {
    preview_->ShowFile(JoinPath(ResourceFolder(), "loading.htm"));
    // The local loading page gets half a second to appear before the address is requested. With
    // the dialog as context the call is dropped if it is destroyed meanwhile, and the address is
    // captured by value because this method has returned by then.
    QTimer::singleShot(500, this, [this, gallery] {
      descriptionText_->clear();
      preview_->ShowUrl(QUrl(QString::fromStdString(gallery)));
    });
  } else {
    if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(gallery);
    UpdateOkButton();
  }
  // The first press ends the blinking and swaps the two buttons.
  if (announcing_) {
    announcing_ = false;
    blinkTimer_->stop();
    moreTemplates_->setStyleSheet({});
    moreTemplates_->hide();
    more_->show();
    // The news have been seen: the announcement stops until newer ones arrive.
    WriteProfileString("UpdateTime", "Last Update", GetProfileString("UpdateTime", "Current Update"));
  }
  // Written at each press, with or without an announcement.
  WriteProfileString("UpdateTime", "Run", std::to_string(App().Now()));
}

void CDlgStart::MoveTip(int step) {
  const int count = static_cast<int>(tips_->lines().size());
  // Steps past either end stay there. Without tips the position is 0 and both buttons end up
  // disabled, since 0 is not below -1.
  const int at = std::clamp(tips_->currentLine() + step, 0, std::max(0, count - 1));
  tips_->SetCurrentLine(at);
  // Noted before the change, to tell a button that has just become usable from one that was so
  // already.
  const bool backBefore = back_->isEnabled(), nextBefore = next_->isEnabled();
  back_->setEnabled(at > 0);
  next_->setEnabled(at < count - 1);
  // The button that comes alive takes the focus, so a reader can keep pressing Enter.
  if (step != 0 && back_->isEnabled() && !backBefore) back_->setFocus();
  if (step != 0 && next_->isEnabled() && !nextBefore) next_->setFocus();
  // At the last tip Next is disabled and would drop the focus, so Back takes it; the line below
  // does the same at the first tip. With three tips, going from the second to the third moves the
  // focus to Back.
  if (step > 0 && !next_->isEnabled() && back_->isEnabled()) back_->setFocus();
  if (step < 0 && !back_->isEnabled() && next_->isEnabled()) next_->setFocus();
}

void CDlgStart::ShowTips(bool show) {
  // Compared before tipsShown_ is overwritten. The call in the constructor comes before the window
  // is visible and so does not resize it.
  const bool changed = show != tipsShown_ && isVisible();
  tipsShown_ = show;
  for (QWidget* w : std::initializer_list<QWidget*>{separator_, tips_, next_, back_, hideTip_}) w->setVisible(show);
  hideTip_->setEnabled(show);
  showTip_->setVisible(!show);
  showTip_->setEnabled(!show);
  if (changed) {
    // 96 pixels of tip area and 24 for the rest make 120, the difference between the two default
    // heights, 560 and 440.
    const int delta = tips_->maximumHeight() + 24;
    // The height does not go below what the remaining controls need.
    resize(width(), std::max(minimumSizeHint().height(), height() + (show ? delta : -delta)));
  }
}

// Called for OK and Cancel alike, so tips and placement are kept either way, while the other
// settings are written on OK alone.
void CDlgStart::WriteTipState() {
  WriteProfileInt(kStartSection, "ShowTip", tipsShown_ ? 1 : 0);
  WriteProfileInt(kStartSection, "WndSize", tipsShown_ ? 1 : 0);
  SaveWindowPlacement(this, "StartUp");
}

void CDlgStart::accept() {
  // A double-click in the tree comes here directly, without passing the button, so its state is
  // checked again.
  if (!ok_->isEnabled()) return;
  const TemplateEntry* entry = EntryOf(tree_->currentItem());
  // Both new-menu modes leave the path empty, so the caller needs the mode to tell them apart.
  resultPath = mode_ == kStartFromTemplate ? (entry ? entry->path : std::string())
               : mode_ == kStartOpenFile  ? fileEdit_->text().toStdString()
                                          : std::string();
  WriteProfileInt(kStartSection, "ShowAtStart", showAtStart_->isChecked() ? 1 : 0);
  WriteProfileInt(kStartSection, "Preview", previewCheck_->isChecked() ? 1 : 0);
  WriteProfileInt(kStartSection, "new", mode_);
  WriteTipState();
  // From here the tree's handlers do nothing, so a late change of item does not start another
  // preview.
  busy_ = true;
  QDialog::accept();
}

void CDlgStart::reject() {
  // resultPath is left untouched; tips and placement are stored even on cancel.
  WriteTipState();
  busy_ = true;
  QDialog::reject();
}

bool CDlgStart::eventFilter(QObject* watched, QEvent* event) {
  // Right-button presses stop here, so they do not select an item and thereby switch to the
  // template mode. The event type is tested before the cast, because only mouse events may be read
  // as QMouseEvent.
  if (watched == tree_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace ob
