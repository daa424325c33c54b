/*
 * Builds the About box in the constructor: a painted icon on the left and, beside it, the title
 * with version, an optional build line, the legal notice, two links and an OK button. Name and
 * addresses come from the string table, version and build from the product identity. The address
 * functions are separate from the dialog, and the link handlers call them again at each click, so
 * nothing about the addresses is kept in the dialog.
 */
#include "app/ui/CAboutDlg.h"

#include "app/ProductInfo.h"
#include "controls/DesktopServices.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/StaticControls.h"
#include "controls/ui/WindowHelp.h"
#include "platform/ProductVersion.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr unsigned kWebAddress = 200, kSupportAddress = 203;

// The product's picture: the designer's emblem, a drop-down menu under a bar.
QPixmap ProductIcon() {
  // A new pixmap has undefined contents, so it must be filled before painting. The white panel
  // spans y 14 to 44 with the highlighted row at 24 to 32; the lines at 19 and 37 fall above and
  // below that row as plain menu entries.
  QPixmap icon(48, 48);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(40, 60, 140));
  p.setBrush(QColor(71, 89, 173));
  p.drawRoundedRect(QRectF(2, 4, 44, 10), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(10, 14, 30, 30));
  p.setBrush(QColor(255, 200, 90));
  p.drawRect(QRectF(12, 24, 26, 8));
  p.setPen(QColor(120, 120, 120));
  for (int y : {19, 37}) p.drawLine(QPointF(15, y), QPointF(34, y));
  return icon;
}
}  // namespace

std::string AboutWebAddress() { return LoadString(kWebAddress); }

// The string may be stored with or without its scheme: "mailto:X" is returned as it is, "X"
// becomes "mailto:X". The rfind from position 0 tests the start of the text only.
std::string AboutSupportAddress() {
  const std::string address = LoadString(kSupportAddress);
  return address.rfind("mailto:", 0) == 0 ? address : "mailto:" + address;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("aboutDialog");
  SetWindowHelpId(this, 4127);
  setWindowTitle(tr("About"));
  const ProductIdentity identity = LoadProductIdentity(ProductInfoPath());
  // The built-in version text stands in when the identity has no version; a missing build simply
  // leaves out its line further down.
  const std::string version = identity.version.empty() ? kProductVersionText : identity.version;
  auto* layout = new QHBoxLayout(this);
  auto* icon = new PlainLabel(this);
  icon->setPixmap(ProductIcon());
  icon->setAlignment(Qt::AlignTop);
  layout->addWidget(icon);
  auto* text = new QVBoxLayout();
  layout->addLayout(text);
  title_ = new CLabelStatic(QString::fromStdString(LoadString(99) + " " + version), this);
  title_->setObjectName("aboutTitle");
  title_->Init();
  title_->SetFontSize(12);
  title_->SetBold(true);
  text->addWidget(title_);
  if (!identity.build.empty()) text->addWidget(new PlainLabel(tr("Build %1").arg(QString::fromStdString(identity.build)), this));
  warning_ = new CLabelStatic(tr("Warning: This computer program is protected by copyright law. Unauthorized "
                                 "reproduction or distribution of this program, or any portion of it, may result "
                                 "in civil and criminal penalties."),
                              this);
  warning_->setWordWrap(true);
  warning_->setMinimumWidth(320);
  text->addWidget(warning_);
  web_ = new CLinkLabelStatic(QString::fromStdString(AboutWebAddress()), this);
  web_->setObjectName("webLink");
  // Shows the string as stored, while the click opens the address with the mailto prefix ensured.
  support_ = new CLinkLabelStatic(QString::fromStdString(LoadString(kSupportAddress)), this);
  support_->setObjectName("supportLink");
  for (CLinkLabelStatic* link : {web_, support_}) {
    link->Init();
    link->setHandCursor(QCursor(Qt::PointingHandCursor));
    text->addWidget(link);
  }
  connect(web_, &CLinkLabelStatic::clicked, this, [] {
    // Without current desktop services the click does nothing.
    if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(AboutWebAddress());
  });
  connect(support_, &CLinkLabelStatic::clicked, this, [] {
    if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(AboutSupportAddress());
  });
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  text->addStretch(1);
  text->addWidget(box);
}

}  // namespace ob
