/*
 * Connects the controls of the New Widget dialog to a form object that holds the choices and
 * decides what they lead to. Run prepares the form for a request, brings the controls in line with
 * it and blocks until the dialog closes. Meanwhile each handler copies its control's state into
 * the form and, where a preview is due, sends the browser to the address the form returns. OK and
 * Cancel are passed to the form before the dialog hides.
 */
#include "addin/ui/frmNewWidget.h"

#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace ob::addin {

namespace {
QString Text(unsigned id) { return QString::fromStdString(GetStringTable(StringTableName::Addin).Get(id)); }
}  // namespace

frmNewWidget::frmNewWidget(AddinContext& context, QWidget* parent) : QDialog(parent), form_(context) {
  setWindowTitle(Text(ids::addin::kNewWidgetCaption));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  OptCreateSel = new QButtonGroup(this);
  const char* captions[] = {"Create a &blank widget", "Create from &template", "Create from &existing file"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[i]), this);
    // The loop index becomes the button's id, which OptCreateSel_Click stores as form_.option and
    // compares with the NewWidgetForm constants, so the order of the captions must agree with
    // them.
    OptCreateSel->addButton(radio, i);
    left->addWidget(radio);
    if (i == 1) {
      LstTemplate = new QListWidget(this);
      LstTemplate->setEnabled(false);
      left->addWidget(LstTemplate);
    }
  }
  auto* fileRow = new QHBoxLayout;
  TxtWidgetFile = new QLineEdit(this);
  TxtWidgetFile->setEnabled(false);
  CmdBrowse = new QPushButton("...", this);
  CmdBrowse->setEnabled(false);
  fileRow->addWidget(TxtWidgetFile);
  fileRow->addWidget(CmdBrowse);
  left->addLayout(fileRow);
  chkPreview = new QCheckBox("&Preview", this);
  left->addWidget(chkPreview);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  left->addLayout(buttons);
  layout->addLayout(left, 1);
  WBPreview = new QWebEngineView(this);
  WBPreview->setMinimumSize(360, 260);
  layout->addWidget(WBPreview, 2);
  // Checking a button in code does not emit idClicked, so no handler runs here; the list and the
  // browse button were therefore disabled by hand above to match this choice.
  OptCreateSel->button(NewWidgetForm::kBlank)->setChecked(true);

  connect(OptCreateSel, &QButtonGroup::idClicked, this, [this](int id) { OptCreateSel_Click(id); });
  connect(LstTemplate, &QListWidget::currentRowChanged, this, [this](int) { LstTemplate_Click(); });
  connect(chkPreview, &QCheckBox::toggled, this, [this](bool) { PreviewWidget(); });
  connect(CmdBrowse, &QPushButton::clicked, this, [this] { CmdBrowse_Click(); });
  connect(ok, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmNewWidget::Navigate(const std::string& address) { WBPreview->setUrl(QUrl(QString::fromStdString(address))); }

void frmNewWidget::FillList() {
  // Clearing the list can change its current row. Unblocked, that would reach LstTemplate_Click
  // and overwrite form_.selected with -1 before Run has read it.
  QSignalBlocker block(LstTemplate);
  LstTemplate->clear();
  for (const WidgetTemplateEntry& entry : form_.templates()) LstTemplate->addItem(QString::fromStdString(entry.Title));
  TxtWidgetFile->clear();
  Navigate("about:blank");
}

bool frmNewWidget::Run(NewWidgetRequest& request) {
  // Set before the list is filled, because selecting a row there already runs LstTemplate_Click,
  // which needs it. The request must live until exec returns.
  request_ = &request;
  if (!form_.InitForm(request)) return false;
  if (form_.listReloaded()) {
    FillList();
    if (form_.selected >= 0) {
      LstTemplate->setCurrentRow(form_.selected);  // previews the first template
    }
  } else {
    PreviewWidget();
  }
  // The result is not used: Run returns true after Cancel as well as after OK.
  exec();
  return true;
}

void frmNewWidget::OptCreateSel_Click(int index) {
  form_.option = index;
  LstTemplate->setEnabled(index == NewWidgetForm::kFromTemplate);
  CmdBrowse->setEnabled(index == NewWidgetForm::kFromFile);
  PreviewWidget();
}

void frmNewWidget::LstTemplate_Click() {
  form_.selected = LstTemplate->currentRow();
  // The row is -1 when nothing is selected, which must not become an index into the templates.
  if (form_.preview && form_.selected >= 0 && request_)
    Navigate(form_.CreatePreviewHTMLFile(request_->sProgID, form_.templates()[static_cast<std::size_t>(form_.selected)].path, false));
}

void frmNewWidget::PreviewWidget() {
  form_.preview = chkPreview->isChecked();
  Navigate(form_.PreviewAddress());
}

void frmNewWidget::CmdBrowse_Click() {
  if (!request_) return;
  // The names are joined without a separator, so the path brings its own: "/site/" gives
  // "/site/_pgtres/".
  const QString folder = QString::fromStdString(request_->sHTMLFilePath + "_pgtres/");
  const QString filter = request_->bArbor ? "Widget Files (*.stm);;All Files (*)" : "Widget Files (*.pgt);;All Files (*)";
  std::string chosen;
  if (chooseFile) {
    chosen = chooseFile(folder, filter);
  } else {
    chosen = QFileDialog::getOpenFileName(this, {}, folder, filter).toStdString();
  }
  // An empty name means the file dialog was cancelled; the file chosen before stays.
  if (chosen.empty()) return;
  form_.widgetFile = chosen;
  TxtWidgetFile->setText(QString::fromStdString(chosen));
  if (form_.preview) Navigate(form_.CreatePreviewHTMLFile(request_->sProgID, chosen, false));
}

void frmNewWidget::CmdOK_Click() {
  // When the form refuses the choices, the dialog stays open for another try.
  if (form_.Accept()) done(Accepted);
}

// Esc, the Cancel button and the close box all meet here, so the form learns of each cancellation
// before the dialog hides.
void frmNewWidget::reject() {
  form_.Cancel();
  QDialog::reject();
}

void frmNewWidget::closeEvent(QCloseEvent* event) {
  // The close box counts as Cancel.
  event->ignore();
  reject();
}

}  // namespace ob::addin
