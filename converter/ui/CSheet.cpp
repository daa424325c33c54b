/*
 * Sets up the wizard and its pages, holds the data they share and draws its pictures. The page
 * list and the item model run in parallel: model row i shows pages_[i], so adding, removing and
 * setting a result change both together. The options are loaded in the constructor, edited by the
 * settings page, copied into the run by StartRun and saved in the destructor.
 */
#include "converter/ui/CSheet.h"

#include "converter/ui/CPageAddFiles.h"
#include "converter/ui/CPageConvert.h"
#include "converter/ui/CPageCopySupportFiles.h"
#include "converter/ui/CPageFinished.h"
#include "converter/ui/CPageImportInfo.h"
#include "converter/ui/CPageSettings.h"
#include "converter/ui/CPageWelcome.h"
#include "converter/ui/TessarineText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>

#include <algorithm>

namespace ob {
namespace {

// Set by GetInstance alone; a sheet constructed directly is not registered here.
CSheet* g_sheet = nullptr;

// The wizard's pictures: a band for the welcome page and a small emblem for the inner pages.
QPixmap Watermark() {
  QPixmap pix(164, 420);
  QPainter p(&pix);
  QLinearGradient g(0, 0, 0, pix.height());
  g.setColorAt(0, QColor(32, 72, 150));
  g.setColorAt(1, QColor(120, 170, 230));
  p.fillRect(pix.rect(), g);
  p.setPen(QColor(255, 255, 255, 200));
  // Draws lines at 40, 62, 84, 106 and 128; the yellow bar is then painted over the first.
  for (int y = 40; y < 140; y += 22) p.drawLine(20, y, 144, y);
  p.fillRect(20, 40, 124, 18, QColor(255, 214, 2));
  return pix;
}

QPixmap HeaderPicture() {
  QPixmap pix(48, 48);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(32, 72, 150));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(4, 4, 40, 40, 6, 6);
  p.setBrush(QColor(255, 214, 2));
  p.drawRect(10, 12, 28, 7);
  p.setBrush(Qt::white);
  p.drawRect(10, 22, 20, 5);
  p.drawRect(10, 30, 20, 5);
  return pix;
}

}  // namespace

CSheet* CSheet::GetInstance() {
  if (!g_sheet) g_sheet = new CSheet();
  return g_sheet;
}

void CSheet::DeleteInstance() {
  delete g_sheet;
  g_sheet = nullptr;
}

CSheet::CSheet(QWidget* parent)
    : QWizard(parent), options_(ConverterOptions::Load()),
      sources_(SupportFileSources(QApplication::applicationDirPath().toStdString())) {
  setObjectName("CSheet");
  setWindowTitle(Tsr(57344));
  setWizardStyle(QWizard::ModernStyle);
  setOption(QWizard::NoBackButtonOnLastPage, true);
  setOption(QWizard::HaveHelpButton, false);
  setPixmap(QWizard::LogoPixmap, HeaderPicture());
  setButtonText(QWizard::BackButton, Tsr(DialogTextId(100, 1)));
  setButtonText(QWizard::NextButton, Tsr(DialogTextId(100, 2)));
  setButtonText(QWizard::FinishButton, Tsr(DialogTextId(100, 3)));
  setButtonText(QWizard::CancelButton, Tsr(DialogTextId(100, 4)));
  // the pages that can not be left backwards are commit pages; their Next is still "Next"
  setButtonText(QWizard::CommitButton, buttonText(QWizard::NextButton));

  model_ = new QStandardItemModel(0, 2, this);
  // One table entry holds the headings of both columns, separated by a line feed.
  const QStringList titles = Tsr(135).split('\n');
  model_->setHorizontalHeaderLabels(titles);

  auto* welcome = new CPageWelcome(this);
  welcome->setPixmap(QWizard::WatermarkPixmap, Watermark());
  // Pages without their own nextId lead to the next higher id, so the order of the PageId enum is
  // also the order of the pages.
  setPage(kWelcome, welcome);
  setPage(kImportInfo, new CPageImportInfo(this));
  setPage(kAddFiles, addFiles_ = new CPageAddFiles(this));
  setPage(kSettings, new CPageSettings(this));
  setPage(kConvert, convert_ = new CPageConvert(this));
  setPage(kCopySupportFiles, copy_ = new CPageCopySupportFiles(this));
  setPage(kFinished, finished_ = new CPageFinished(this));
  setStartId(kWelcome);
  resize(640, 480);
}

CSheet::~CSheet() {
  options_.Save();
  // A registered sheet that is destroyed other than through DeleteInstance must not leave
  // GetInstance a dangling pointer.
  if (g_sheet == this) g_sheet = nullptr;
}

ConversionRun& CSheet::StartRun() {
  // The run gets the option values of this moment; later edits to options_ do not reach it. A
  // second call destroys the earlier run, so pointers and references to that one must not be kept.
  run_ = std::make_unique<ConversionRun>(ConvertOptions{options_.backup, options_.keepFileTime, options_.skipReadOnly},
                                         converter);
  return *run_;
}

bool CSheet::AddPagePath(const std::string& path) {
  // The list decides first. A refused path adds no model row, which keeps row numbers and list
  // indexes equal.
  if (!pages_.Add(path)) return false;
  auto* file = new QStandardItem(QString::fromStdString(path));
  file->setEditable(false);
  file->setData(0, kCodeRole);
  auto* status = new QStandardItem();
  status->setEditable(false);
  model_->appendRow({file, status});
  return true;
}

// Removes from the highest row down, so that no removal shifts a row still to come: {4, 1, 4} is
// reduced to {1, 4}, then row 4 goes before row 1. Without the duplicate check, the second 4 would
// take out the row that had moved up.
void CSheet::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    model_->removeRow(*it);
    pages_.RemoveAt(static_cast<std::size_t>(*it));
  }
}

// The row must exist in both the list and the model. The summary page later filters by the code
// stored in the list, while the model carries the code and its text for display.
void CSheet::SetRowResult(int row, int code) {
  pages_[static_cast<std::size_t>(row)].code = code;
  model_->setData(model_->index(row, kFileColumn), code, kCodeRole);
  model_->setData(model_->index(row, kStatusColumn), QString::fromStdString(StatusText(code)));
}

void CSheet::reject() {
  // On the Convert page, or while a run is active, AskCancel decides, and a false answer keeps the
  // wizard open. On the other pages Cancel closes it at once.
  if ((currentId() == kConvert || convert_->converting()) && !convert_->AskCancel()) return;
  QWizard::reject();
}

void CSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) return;  // the converter has no help
  QWizard::keyPressEvent(event);
}

}  // namespace ob
