/*
 * Shows the noscript block built from the current menu and puts it on the clipboard on request.
 * The text is built once, in the constructor, from the menu's root node and global settings; later
 * changes to the menu do not reach an open dialog. The box is read-only, so Copy All takes the
 * block as it was built, with its line ends restored.
 */
#include "site/ui/CDlgSearchEngine.h"

#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "site/SearchEngineBlock.h"
#include "site/SiteDocument.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

CDlgSearchEngine::CDlgSearchEngine(SiteDocument& document, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Search Engine Friendly Code Maker"));
  SetWindowHelpId(this, 328);
  setSizeGripEnabled(true);
  auto* note = new PlainLabel(tr("    Copy the following code to the body tag in your web page. The search engine will find "
                             "the menu's content, but the code will not be shown in web page."));
  note->setWordWrap(true);
  code_ = new QPlainTextEdit;
  code_->setObjectName("code");
  code_->setReadOnly(true);
  // Without wrapping, each line of the block stays one line on the screen, and long ones scroll
  // sideways.
  code_->setLineWrapMode(QPlainTextEdit::NoWrap);
  code_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* copy = new QPushButton(tr("&Copy All"));
  copy->setObjectName("copyAll");
  copy->setDefault(true);
  auto* ok = new QPushButton(tr("&OK"));
  ok->setObjectName("ok");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(code_, 1);
  layout->addLayout(buttons);
  connect(copy, &QPushButton::clicked, this, &CDlgSearchEngine::CopyAll);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  MenuPagelet* menu = document.currentMenu();
  // With no menu open the box stays empty, and CopyAll() then has nothing to copy.
  if (menu) {
    code_->setPlainText(QString::fromStdString(BuildNoscriptBlock(menu->GetRootNode(), *menu->GetGlobalSettings())));
  }
  resize(640, 420);
  RestoreWindowPlacement(nullptr, this, "Search Engine Window");
}

void CDlgSearchEngine::CopyAll() {
  const QString text = code_->toPlainText();
  // Returning here leaves the clipboard's present content alone instead of replacing it with
  // nothing.
  if (text.isEmpty()) return;
  // The block keeps its CR LF line ends, as pasted into a page.
  QString withCrLf = text;
  // QPlainTextEdit gives back bare line feeds whatever was set, so no carriage return gets
  // doubled: "a\nb", 3 characters, becomes "a\r\nb", 4 characters.
  withCrLf.replace("\n", "\r\n");
  QGuiApplication::clipboard()->setText(withCrLf);
}

void CDlgSearchEngine::done(int result) {
  // Copy All leaves the dialog open, so the placement is saved once, when the dialog ends.
  SaveWindowPlacement(this, "Search Engine Window");
  QDialog::done(result);
}

}  // namespace ob
