/*
 * Keeps one sitemap file in the preview folder in step with the controls and saves copies of it on
 * request. A change is copied from the controls into values_, then Regenerate rewrites the file,
 * records the outcome and URL count, and sets the status text. SaveXml relies on that recorded
 * outcome and reads the file back instead of building it anew. Slider moves and typing in the
 * domain box wait for their own 500 ms timers, other changes act at once. done() stores values_ in
 * the profile.
 */
#include "site/ui/CDlgXMLSitemap.h"

#include "controls/DesktopServices.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/TextFile.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "site/SiteDocument.h"
#include "site/SiteFiles.h"
#include "site/SiteMapWriter.h"
#include "site/ui/SiteFileDialogs.h"
#include "site/ui/SitePreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

namespace ob {
namespace {

// Slider positions are tenths: 0 gives "0.0", 7 gives "0.7" and 10 gives "1.0". Rounding to one
// decimal hides that 7 * 0.1 is not exactly 0.7 in binary.
QString PriorityText(int position) {
  char text[16];
  std::snprintf(text, sizeof text, "%2.1f", position * 0.1);
  return QString::fromLatin1(text);
}

}  // namespace

// The order matters: controls first, then the stored settings, then the connections, so that
// restoring a value does not regenerate the file. One forced Regenerate at the end writes and
// shows the first version.
CDlgXMLSitemap::CDlgXMLSitemap(SiteDocument& document, QWidget* parent) : QDialog(parent), document_(document) {
  setWindowTitle(tr("Google XML Sitemap"));
  SetWindowHelpId(this, 335);
  setSizeGripEnabled(true);
  const std::string folder = SiteMapWriter::PreviewFolder();
  if (!folder.empty()) CreateFolderTree(folder);
  path_ = QString::fromStdString(folder + "/GoogleXMLSiteMap.xml");

  domain_ = new QLineEdit;
  domain_->setObjectName("domain");
  domain_->setMaxLength(255);
  lastmod_ = new QCheckBox(tr("Include <lastmod> tag to set last modified date"));
  lastmod_->setObjectName("lastmod");
  const char* modeCaptions[3] = {"<Default>", "<Automatic>", " Customize"};
  auto* modeGroup = new QButtonGroup(this);
  // The index is the value kept in values_.lastmodMode and in the profile; index 2 is the one that
  // enables the date box.
  for (int i = 0; i < 3; ++i) {
    modes_[i] = new QRadioButton(tr(modeCaptions[i]));
    modes_[i]->setObjectName(QString("lastmodMode%1").arg(i));
    modeGroup->addButton(modes_[i]);
  }
  // Starts at today each time, since the custom date is not among the settings that done() stores.
  date_ = new QDateEdit(QDate::currentDate());
  date_->setObjectName("date");
  date_->setCalendarPopup(true);
  date_->setDisplayFormat("yyyy-MM-dd");
  changefreq_ = new QCheckBox(tr("Include <changefreq> tag to change frequency"));
  changefreq_->setObjectName("changefreq");
  frequencies_ = new QComboBox;
  frequencies_->setObjectName("frequencies");
  // The number of names is not fixed here: entries are taken from the string until an empty one
  // comes back. A name's position in the box is the index passed on as changefreqIndex.
  for (int i = 0;; ++i) {
    const std::string name = GetChangefreqName(i, LoadString(201));
    if (name.empty()) break;
    frequencies_->addItem(QString::fromStdString(name));
  }
  priority_ = new QCheckBox(tr("Include <priority> tag to set priority"));
  priority_->setObjectName("priority");
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setObjectName("slider");
  slider_->setRange(0, 10);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  slider_->setSingleStep(1);
  slider_->setPageStep(5);
  priorityText_ = new QLineEdit;
  priorityText_->setObjectName("priorityText");
  priorityText_->setReadOnly(true);
  priorityText_->setMaximumWidth(48);
  auto_ = new QCheckBox(tr("Auto"));
  auto_->setObjectName("auto");
  update_ = new QPushButton(tr("Update"));
  update_->setObjectName("update");
  auto* more = new QPushButton(tr("More"));
  more->setObjectName("more");
  auto* save = new QPushButton(tr("Save XML"));
  save->setObjectName("saveXml");
  save->setDefault(true);
  auto* close = new QPushButton(tr("Close"));
  close->setObjectName("close");
  status_ = new PlainLabel;
  status_->setObjectName("status");
  status_->setWordWrap(true);
  status_->setStyleSheet("color: #B00000");
  preview_ = new SitePreview(tr("Preview Google Sitemap"));

  auto* grid = new QGridLayout;
  grid->addWidget(new PlainLabel(tr("Domain Name:")), 0, 0);
  grid->addWidget(domain_, 0, 1, 1, 3);
  grid->addWidget(lastmod_, 1, 0, 1, 4);
  grid->addWidget(modes_[0], 2, 0);
  grid->addWidget(modes_[1], 2, 1);
  grid->addWidget(modes_[2], 2, 2);
  grid->addWidget(date_, 2, 3);
  grid->addWidget(changefreq_, 3, 0, 1, 2);
  grid->addWidget(frequencies_, 3, 2, 1, 2);
  grid->addWidget(priority_, 4, 0, 1, 2);
  grid->addWidget(slider_, 4, 2);
  grid->addWidget(priorityText_, 4, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(auto_);
  buttons->addWidget(update_);
  buttons->addStretch();
  buttons->addWidget(more);
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(status_);
  layout->addWidget(preview_, 1);
  layout->addLayout(buttons);

  // The stored settings.
  Profile& profile = Profile::Get();
  values_.domain = profile.GetString(kSection, "Domain Name", "http://");
  values_.includeLastmod = profile.GetInt(kSection, "chkLastmod", 0) != 0;
  // The profile can hold any number, and this one indexes modes_ below: a stored 7 becomes 2, a
  // stored -1 becomes 0.
  values_.lastmodMode = std::clamp(profile.GetInt(kSection, "rdoLastmod", 0), 0, 2);
  values_.includeChangefreq = profile.GetInt(kSection, "chkChangefreq", 0) != 0;
  // The upper limit is the last entry, so the box has to hold at least one name for the clamp to
  // be valid. With seven names a stored 9 becomes 6.
  values_.changefreqIndex = std::clamp(profile.GetInt(kSection, "cboChangefreq", 0), 0, frequencies_->count() - 1);
  values_.includePriority = profile.GetInt(kSection, "chkPriority", 0) != 0;
  sliderPosition_ = std::clamp(profile.GetInt(kSection, "sldPriority", 5), 0, 10);
  // The text is derived from the position, so the box and the slider cannot disagree after
  // loading.
  values_.priorityText = PriorityText(sliderPosition_).toStdString();
  autoUpdate_ = profile.GetInt(kSection, "Update", 1) != 0;

  // Set before anything is connected: the slider's valueChanged is also emitted for changes made
  // by code and would start its timer here.
  domain_->setText(QString::fromStdString(values_.domain));
  lastmod_->setChecked(values_.includeLastmod);
  modes_[values_.lastmodMode]->setChecked(true);
  changefreq_->setChecked(values_.includeChangefreq);
  frequencies_->setCurrentIndex(values_.changefreqIndex);
  priority_->setChecked(values_.includePriority);
  slider_->setValue(sliderPosition_);
  priorityText_->setText(QString::fromStdString(values_.priorityText));
  auto_->setChecked(autoUpdate_);
  UpdateEnabled();

  // With a timer each, dragging the slider does not put off the update that typing a domain has
  // asked for.
  sliderTimer_.setSingleShot(true);
  domainTimer_.setSingleShot(true);
  connect(&sliderTimer_, &QTimer::timeout, this, [this] { Regenerate(false); });
  connect(&domainTimer_, &QTimer::timeout, this, [this] { Regenerate(false); });
  // TakeValues has to come first, because UpdateEnabled looks at values_ and not at the boxes.
  // Ticking Auto passes here too, so the preview catches up at once with changes made while it was
  // off.
  for (QCheckBox* check : {lastmod_, changefreq_, priority_, auto_}) {
    connect(check, &QCheckBox::clicked, this, [this] {
      TakeValues();
      UpdateEnabled();
      Regenerate(false);
    });
  }
  for (int i = 0; i < 3; ++i) {
    connect(modes_[i], &QRadioButton::clicked, this, [this, i] {
      // Recorded here because TakeValues does not read these three buttons.
      values_.lastmodMode = i;
      UpdateEnabled();
      Regenerate(false);
    });
  }
  // activated is emitted for a choice by the user, even of the same entry, and not for
  // setCurrentIndex.
  connect(frequencies_, &QComboBox::activated, this, [this] { Regenerate(false); });
  connect(date_, &QDateEdit::dateChanged, this, [this] { Regenerate(false); });
  connect(domain_, &QLineEdit::textEdited, this, [this] {
    // The value is taken at once and only the file waits. Closing the dialog within the 500 ms
    // therefore still stores the new domain.
    TakeValues();
    domainTimer_.start(500);
  });
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    // The number beside the slider follows each step of a drag, while the file is rewritten only
    // after the slider has rested for 500 ms.
    sliderPosition_ = position;
    values_.priorityText = PriorityText(position).toStdString();
    priorityText_->setText(QString::fromStdString(values_.priorityText));
    sliderTimer_.start(500);
  });
  // Forced, because this button is enabled only while Auto is off, when Regenerate alone would
  // leave the preview unchanged.
  connect(update_, &QPushButton::clicked, this, [this] { Regenerate(true); });
  connect(more, &QPushButton::clicked, this, [] {
    const std::string url = GetProfileString(kSection, "More", "https://www.sitemaps.org/protocol.html");
    if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(url);
  });
  connect(save, &QPushButton::clicked, this, &CDlgXMLSitemap::SaveXml);
  // Closing by reject still goes through done(), so the settings are kept.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  resize(720, 560);
  RestoreWindowPlacement(nullptr, this, "Google XML Site Map");
  Regenerate(true);
  // Once shown: a dialog that opens gives its first box the focus with all its text selected.
  QMetaObject::invokeMethod(this, [this] {
    // Queued with the dialog as context, so the call is dropped if the dialog is destroyed before
    // the event loop gets to it.
    if (!IsSiteDomain(values_.domain)) AskForDomain();
  }, Qt::QueuedConnection);
}

void CDlgXMLSitemap::AskForDomain() {
  // The keys go where the host is typed.
  domain_->setFocus();
  domain_->deselect();
  domain_->setCursorPosition(domain_->text().size());
}

// Copies the controls into values_, except lastmodMode, which the radio button handlers set. An
// empty selection in the frequency box (-1) counts as the first entry.
void CDlgXMLSitemap::TakeValues() {
  values_.domain = domain_->text().toStdString();
  values_.includeLastmod = lastmod_->isChecked();
  values_.includeChangefreq = changefreq_->isChecked();
  values_.includePriority = priority_->isChecked();
  values_.changefreqIndex = std::max(frequencies_->currentIndex(), 0);
  values_.priorityText = priorityText_->text().toStdString();
  sliderPosition_ = slider_->value();
  autoUpdate_ = auto_->isChecked();
  const QDate date = date_->date();
  // An invalid date is passed on as -1 in all three parts.
  values_.customYear = date.isValid() ? date.year() : -1;
  values_.customMonth = date.isValid() ? date.month() : -1;
  values_.customDay = date.isValid() ? date.day() : -1;
}

// Works from values_ and autoUpdate_, so these must be up to date before the call. The date box
// needs both the lastmod tick and mode 2.
void CDlgXMLSitemap::UpdateEnabled() {
  for (int i = 0; i < 3; ++i) modes_[i]->setEnabled(values_.includeLastmod);
  date_->setEnabled(values_.includeLastmod && values_.lastmodMode == 2);
  frequencies_->setEnabled(values_.includeChangefreq);
  slider_->setEnabled(values_.includePriority);
  priorityText_->setEnabled(values_.includePriority);
  update_->setEnabled(!autoUpdate_);
}

// The file is rewritten on each call, with Auto on or off; only showing it depends on Auto or
// force. SaveXml thus finds current content even when the preview is behind.
void CDlgXMLSitemap::Regenerate(bool force) {
  TakeValues();
  ++regenerations_;
  const std::string path = path_.toStdString();
  std::error_code ec;
  // The old file goes first, so a run that writes nothing does not leave an outdated sitemap
  // behind. Write permission is added beforehand because a read-only file cannot be deleted on
  // Windows. Errors land in ec and do not stop the run.
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    std::filesystem::remove(path, ec);
  }
  MenuPagelet* menu = document_.currentMenu();
  // Without a menu the last result and count stay as they were. Once the old file is gone, SaveXml
  // cannot open it and reports that.
  if (!menu) return;
  XmlSitemapWriter writer(menu->GetRootNode(), *menu->GetGlobalSettings(), values_, App().launchMode(), App().Now());
  lastResult_ = writer.WriteSitemapFile(path);
  // Read after the writing, which does the counting.
  lastCount_ = writer.urlCount();
  switch (lastResult_) {
    case XmlSitemapWriter::Result::TooManyUrls:
      status_->setText(QString::fromStdString(FormatText(LoadString(51017), lastCount_)));
      break;
    case XmlSitemapWriter::Result::TooLarge:
      status_->setText(QString::fromStdString(LoadString(51090)));
      break;
    case XmlSitemapWriter::Result::WriteFailed:
      status_->setText(QString::fromStdString(FormatText(LoadString(51020), path)));
      break;
    case XmlSitemapWriter::Result::Written: {
      // The links left out are counted where the user sees the file.
      std::string notes;
      // Only one of these two applies: without a usable domain an empty sitemap needs no
      // explanation of its own.
      if (!IsSiteDomain(values_.domain)) notes = LoadString(51094);
      else if (lastCount_ == 0) notes = LoadString(51091);
      // Each nonzero count adds a line: 3 links without a scheme and 0 too long give one. With
      // nothing to report, notes stays empty and clears the earlier status text.
      for (const auto& [count, id] : {std::pair{writer.leftOutWithoutScheme(), 51092}, {writer.leftOutTooLong(), 51093}}) {
        if (count == 0) continue;
        if (!notes.empty()) notes += "\n";
        notes += FormatText(LoadString(id), count);
      }
      status_->setText(QString::fromStdString(notes));
      break;
    }
  }
  if (autoUpdate_ || force) preview_->ShowFile(path_);
}

void CDlgXMLSitemap::SaveXml() {
  // A sitemap search engines would reject is not offered for saving.
  switch (lastResult_) {
    case XmlSitemapWriter::Result::TooManyUrls:
      MessageBoxResource(MB_OK | MB_ICONWARNING, 51017, lastCount_);
      return;
    case XmlSitemapWriter::Result::TooLarge:
      MessageBoxResource(MB_OK | MB_ICONWARNING, 51090);
      return;
    // A failed write is let through here; if it left no file, opening it below reports the
    // problem.
    default:
      break;
  }
  // Tested before the count, so that a missing host leads the user to the domain box and not to a
  // message about an empty sitemap.
  if (!IsSiteDomain(values_.domain)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 51094);
    AskForDomain();
    return;
  }
  if (lastCount_ == 0) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 51091);
    return;
  }
  const SaveChoice choice =
      ChooseSaveFile(this, tr("Save XML Sitemap"), "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||", "xml", QString(), 0);
  if (choice.path.isEmpty()) return;
  // The copy is made from the generated file, whose limits were judged above.
  std::FILE* file = std::fopen(path_.toStdString().c_str(), "rb");
  if (!file) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 51020, path_.toStdString());
    return;
  }
  std::string text;
  {
    // The inner scope ends the reader before the file it reads from is closed.
    CTextFileReader reader(file);
    reader.ReadAllText(text, "\r\n");
  }
  std::fclose(file);
  // Outside launch mode 1 the first occurrence of the note shrinks to a single space; a text
  // without it is saved as it is.
  if (App().launchMode() != 1) {
    const std::string note = XmlSitemapWriter::kSavedFromNote;
    const std::size_t at = text.find(note);
    if (at != std::string::npos) text.replace(at, note.size(), " ");
  }
  std::string error;
  if (!WriteTextFile(choice.path.toStdString(), choice.encoding, text, &error)) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 51020, choice.path.toStdString() + "\r\n" + error);
  }
}

// Stores values_ rather than reading the controls again, which works because the handlers keep it
// current. The base call comes last, since it hides the dialog and announces the result.
void CDlgXMLSitemap::done(int result) {
  SaveWindowPlacement(this, "Google XML Site Map");
  Profile& profile = Profile::Get();
  profile.WriteString(kSection, "Domain Name", values_.domain);
  profile.WriteInt(kSection, "chkLastmod", values_.includeLastmod);
  profile.WriteInt(kSection, "rdoLastmod", values_.lastmodMode);
  profile.WriteInt(kSection, "chkChangefreq", values_.includeChangefreq);
  profile.WriteInt(kSection, "cboChangefreq", values_.changefreqIndex);
  profile.WriteInt(kSection, "chkPriority", values_.includePriority);
  profile.WriteInt(kSection, "sldPriority", sliderPosition_);
  profile.WriteString(kSection, "edtPriority", values_.priorityText);
  profile.WriteInt(kSection, "Update", autoUpdate_);
  QDialog::done(result);
}

}  // namespace ob
