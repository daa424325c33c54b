/*
 * Turns the open menu into an HTML site map, shown live, saved or printed. Theme and list style
 * changes go through a timer, other choices straight to Refresh, which reads the controls, has
 * SiteMapWriter write a preview file and hands its path to the preview pane. current_ is the style
 * sheet last taken from the controls; Refresh and Save each take it afresh before use. The
 * constructor restores the choices from the profile and done() writes them back, with the list
 * style stored as 1 to 4.
 */
#include "site/ui/CDlgSiteMap.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/AppContext.h"
#include "platform/Profile.h"
#include "site/SiteDocument.h"
#include "site/SiteFiles.h"
#include "site/SiteMapWriter.h"
#include "site/ui/SiteFileDialogs.h"
#include "site/ui/SitePreview.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace ob {

// Builds the controls, connects them, fills the theme list, restores the stored choices and ends
// with the first Refresh. That last call needs a style sheet option already checked, since
// TakeStyleSheet decides by it.
CDlgSiteMap::CDlgSiteMap(SiteDocument& document, QWidget* parent) : QDialog(parent), document_(document) {
  setWindowTitle(tr("Site Map"));
  SetWindowHelpId(this, 4136);
  setSizeGripEnabled(true);
  themeOption_ = new QRadioButton(tr("&Choose a theme"));
  themeOption_->setObjectName("themeOption");
  themes_ = new QListWidget;
  themes_->setObjectName("themes");
  externalOption_ = new QRadioButton(tr("Use an &external style sheet"));
  externalOption_->setObjectName("externalOption");
  external_ = new QLineEdit;
  external_->setObjectName("external");
  browse_ = new QPushButton(tr("..."));
  browse_->setObjectName("browse");
  // Each set of radio buttons has its own group, so choosing a list style never clears the style
  // sheet choice, whatever parents the layouts give the buttons.
  auto* sheetGroup = new QButtonGroup(this);
  sheetGroup->addButton(themeOption_);
  sheetGroup->addButton(externalOption_);
  auto* options = new QGroupBox(tr("Options"));
  auto* optionsLayout = new QVBoxLayout(options);
  const char* captions[4] = {"&Items with links attached", "Items &and links", "Items &only", "Lin&ks only"};
  auto* styleGroup = new QButtonGroup(this);
  // The array index is one below the list style: styles_[0] is style 1 and is named "style1". The
  // captions must stay in the order of those style numbers.
  for (int i = 0; i < 4; ++i) {
    styles_[i] = new QRadioButton(tr(captions[i]));
    styles_[i]->setObjectName(QString("style%1").arg(i + 1));
    styleGroup->addButton(styles_[i]);
    optionsLayout->addWidget(styles_[i]);
    // clicked is not emitted by setChecked, so restoring the stored option further down starts no
    // timer.
    connect(styles_[i], &QRadioButton::clicked, this, &CDlgSiteMap::DelayedRefresh);
  }
  preview_ = new SitePreview(tr("Preview Site Map"));
  auto* save = new QPushButton(tr("&Save..."));
  save->setObjectName("save");
  auto* print = new QPushButton(tr("&Print..."));
  print->setObjectName("print");
  auto* close = new QPushButton(tr("Close"));
  close->setObjectName("close");
  close->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(themeOption_);
  left->addWidget(themes_, 1);
  left->addWidget(externalOption_);
  auto* externalRow = new QHBoxLayout;
  externalRow->addWidget(external_, 1);
  externalRow->addWidget(browse_);
  left->addLayout(externalRow);
  left->addWidget(options);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(print);
  buttons->addWidget(close);
  auto* grid = new QGridLayout(this);
  grid->addLayout(left, 0, 0);
  grid->addWidget(preview_, 0, 1);
  grid->addLayout(buttons, 1, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // Each DelayedRefresh restarts the 500 ms wait, so walking through the list with the arrow keys
  // draws one preview: row changes at 0, 200 and 400 ms give a single Refresh at about 900 ms.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CDlgSiteMap::Refresh);
  connect(themes_, &QListWidget::currentRowChanged, this, &CDlgSiteMap::DelayedRefresh);
  connect(themeOption_, &QRadioButton::clicked, this, [this] {
    ThemeMode(true);
    // No theme row is current when the dialog began with an external style sheet. Selecting the
    // first one also starts the timer, which the direct Refresh below stops again, so the page is
    // drawn once.
    if (themes_->currentRow() < 0 && themes_->count()) themes_->setCurrentRow(0);
    Refresh();
  });
  connect(externalOption_, &QRadioButton::clicked, this, [this] {
    ThemeMode(false);
    current_ = external_->text();
    // Without a path there is nothing to draw yet: Browse asks for one and refreshes by itself
    // when a file is chosen, or goes back to the themes when it is cancelled.
    if (!current_.isEmpty()) Refresh();
    else Browse();
  });
  connect(browse_, &QPushButton::clicked, this, &CDlgSiteMap::Browse);
  connect(save, &QPushButton::clicked, this, &CDlgSiteMap::Save);
  connect(print, &QPushButton::clicked, this, [this] {
    // The printer is held by a shared pointer because PrintTo passes it on to the preview, which
    // can keep it after this handler has returned.
    auto printer = std::make_shared<QPrinter>();
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Coming back to the program, the keyboard is on the style sheet choice in force.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // The focus is moved when the program stops being active, so it is already in place on return.
    if (state != Qt::ApplicationActive && isVisible()) (themeOption_->isChecked() ? themeOption_ : externalOption_)->setFocus();
  });

  // Themes: the style sheets in "Site Map" of the program folder, then "None".
  const QDir folder(QString::fromStdString(App().GetInstallFolder() + "/Site Map"));
  // The list shows the name without its last suffix, while the full path travels in UserRole:
  // "dark.blue.css" appears as "dark.blue". A missing folder gives no entries, and the list then
  // holds just "None".
  for (const QFileInfo& css : folder.entryInfoList({"*.css"}, QDir::Files, QDir::Name)) {
    auto* entry = new QListWidgetItem(css.completeBaseName(), themes_);
    entry->setData(Qt::UserRole, css.absoluteFilePath());
  }
  // The marker serves as caption and as data, so current_ holds it like a path and Save can
  // compare against it.
  auto* none = new QListWidgetItem(QString::fromLatin1(SiteMapWriter::kNoStyleSheet), themes_);
  none->setData(Qt::UserRole, QString::fromLatin1(SiteMapWriter::kNoStyleSheet));

  Profile& profile = Profile::Get();
  external_->setText(QString::fromStdString(profile.GetString(kSection, "External Css")));
  const int option = profile.GetInt(kSection, "Options", 1);
  // A stored value outside 1 to 4 checks no button, and TakeListStyle then answers ItemsWithLinks.
  if (option >= 1 && option <= 4) styles_[option - 1]->setChecked(true);
  resize(820, 520);
  RestoreWindowPlacement(nullptr, this, "Site Map");
  // Keeps setCurrentRow below from starting the timer; the Refresh that ends the constructor draws
  // the page already.
  const QSignalBlocker block(themes_);
  if (profile.GetInt(kSection, "Theme or External", 0) != 0) {
    externalOption_->setChecked(true);
    ThemeMode(false);
    current_ = external_->text();
    // Cancelling here switches to the themes with no row current, a state in which Save asks
    // before going on.
    if (external_->text().isEmpty()) Browse();
  } else {
    themeOption_->setChecked(true);
    ThemeMode(true);
    themes_->setCurrentRow(0);
  }
  Refresh();
}

CDlgSiteMap::~CDlgSiteMap() = default;

// Only enables and disables; callers check the matching radio button themselves.
void CDlgSiteMap::ThemeMode(bool themes) {
  themes_->setEnabled(themes);
  external_->setEnabled(!themes);
  browse_->setEnabled(!themes);
}

// Updates current_ as well as returning it. In theme mode with no current row, current_ keeps its
// earlier value.
QString CDlgSiteMap::TakeStyleSheet() {
  if (themeOption_->isChecked()) {
    if (QListWidgetItem* item = themes_->currentItem()) current_ = item->data(Qt::UserRole).toString();
  } else {
    current_ = external_->text();
  }
  return current_;
}

int CDlgSiteMap::TakeListStyle() const {
  for (int i = 0; i < 4; ++i) {
    if (styles_[i]->isChecked()) return i + 1;
  }
  return ItemsWithLinks;
}

// Stopping the timer drops a pending delayed call, which would draw the same state twice. An empty
// path stands for no open menu as well as for a preview file that could not be written; the
// preview pane is then left as it was.
void CDlgSiteMap::Refresh() {
  timer_.stop();
  ++refreshes_;
  TakeStyleSheet();
  MenuPagelet* menu = document_.currentMenu();
  const std::string path =
      menu ? SiteMapWriter(menu->GetRootNode(), *menu->GetGlobalSettings(), TakeListStyle()).WritePreviewFile(current_.toStdString())
           : std::string();
  if (path.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 51016);
    return;
  }
  preview_->ShowFile(QString::fromStdString(path));
}

void CDlgSiteMap::Browse() {
  const QString path = ChooseOpenFile(this, tr("Style Sheet"), "Style Sheets (*.css)|*.css|All Files (*.*)|*.*||",
                                      external_->text());
  if (!path.isEmpty()) {
    external_->setText(path);
    Refresh();
    return;
  }
  // Cancelled with no earlier path to fall back on, so external mode would have no style sheet. A
  // path already in the box stays in force instead.
  if (external_->text().isEmpty()) {
    ThemeMode(true);
    themeOption_->setChecked(true);
    themeOption_->setFocus();
  }
}

// Everything that can be declined is asked before the page is written: the style sheet first, then
// the file name, then replacing a theme copy. The theme is copied before the page, so a failed
// copy leaves no page linking to a missing file.
void CDlgSiteMap::Save() {
  if (themeOption_->isChecked()) {
    if (!themes_->currentItem()) {
      if (MessageBoxResource(MB_YESNO | MB_ICONWARNING, 51014) != IDYES) return;
      current_ = QString::fromLatin1(SiteMapWriter::kNoStyleSheet);
    } else {
      current_ = themes_->currentItem()->data(Qt::UserRole).toString();
    }
  } else {
    current_ = external_->text();
    // The error_code overload reports an unreadable path as "not a file" rather than throwing.
    // Answering yes keeps the path in the page although no file is there now.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(current_.toStdString(), ec) &&
        MessageBoxResource(MB_YESNO | MB_ICONWARNING, 51015) != IDYES) {
      return;
    }
  }
  const int style = TakeListStyle();
  // The title is cut before the extension is added, so a title of 300 characters gives 255 plus
  // ".htm".
  const QString initial = QString::fromStdString(GetPathFileTitle(document_.documentTitle())).left(255) + ".htm";
  const SaveChoice choice = ChooseSaveFile(this, tr("Save Site Map"),
                                           "HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||", ".html",
                                           initial, 1);
  if (choice.path.isEmpty()) return;
  MenuPagelet* menu = document_.currentMenu();
  if (!menu) return;
  // A theme is the program's own file: the page gets a copy of it beside itself, never the
  // program's place on this disk.
  std::string styleSheet = current_.toStdString();
  if (themeOption_->isChecked() && styleSheet != SiteMapWriter::kNoStyleSheet) {
    const SiteMapWriter::ThemeCopy copy = SiteMapWriter::ThemeBesidePage(styleSheet, choice.path.toStdString());
    // When the page is saved where the theme already lies, source and target are one file and
    // there is nothing to copy.
    if (!IsSameFile(copy.path, styleSheet)) {
      std::error_code ec;
      // The question comes only for a file with other content; an identical copy from an earlier
      // save is replaced without asking.
      if (std::filesystem::exists(copy.path, ec) && FilesDiffer(copy.path, styleSheet) &&
          MessageBoxResource(MB_YESNO | MB_ICONQUESTION, 63027, copy.path) != IDYES) {
        return;
      }
      if (!CopyFileRetry(true, copy.path, styleSheet, false)) {
        MessageBoxResource(MB_OK | MB_ICONERROR, 50003, styleSheet, copy.path, GetLastErrorText());
        return;
      }
    }
    // The page links by href, while copy.path served only for the copying.
    styleSheet = copy.href;
  }
  std::string text = SiteMapWriter(menu->GetRootNode(), *menu->GetGlobalSettings(), style).BuildPageText(styleSheet);
  // The utf-8 declaration stays only for encoding 1. Otherwise the loop searches from the start
  // after each removal until none is left.
  if (choice.encoding != 1) {
    const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n";
    for (std::size_t at; (at = text.find(meta)) != std::string::npos;) text.erase(at, meta.size());
  }
  std::string error;
  if (!WriteTextFile(choice.path.toStdString(), choice.encoding, text, &error)) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 51020, choice.path.toStdString() + "\r\n" + error);
  }
}

// The parameter done is a callback and hides the dialog's own done() inside this function.
void CDlgSiteMap::PrintTo(std::shared_ptr<QPrinter> printer, std::function<void(bool)> done) {
  preview_->Print(std::move(printer), std::move(done));
}

// Both accept and reject end here, so closing in either way stores the settings. The external path
// is written only in external mode, which keeps the earlier one through a session with themes. The
// chosen theme is not stored: theme mode starts at the first row.
void CDlgSiteMap::done(int result) {
  SaveWindowPlacement(this, "Site Map");
  Profile& profile = Profile::Get();
  if (themeOption_->isChecked()) {
    profile.WriteInt(kSection, "Theme or External", 0);
  } else {
    profile.WriteInt(kSection, "Theme or External", 1);
    profile.WriteString(kSection, "External Css", external_->text().toStdString());
  }
  profile.WriteInt(kSection, "Options", TakeListStyle());
  QDialog::done(result);
}

}  // namespace ob
