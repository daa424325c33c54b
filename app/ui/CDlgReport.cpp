/*
 * Shows the sizes of a menu and its download times in nine value labels. The constructor creates
 * the labels in two groups, and Compute() fills them from a fresh size report, matching texts to
 * labels by position alone. The order of the rows must therefore stay the same as that of the
 * report's texts.
 */
#include "app/ui/CDlgReport.h"

#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "platform/Profile.h"
#include "script/SizeReport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr const char* kSection = "Report";
}  // namespace

CDlgReport::CDlgReport(MenuPagelet* menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("reportDialog");
  SetWindowHelpId(this, 4092);
  setWindowTitle(tr("Report"));
  auto* layout = new QVBoxLayout(this);
  const QString sizeNames[] = {tr("Menu code"), tr("JavaScript files"), tr("Images"), tr("Total")};
  const QString lineNames[] = {tr("Modem (28 K)"), tr("Modem (56 K)"), tr("ISDN (128 K)"), tr("ADSL (512 K)"),
                               tr("T1 (1.544 M)")};
  // Builds one box of caption and value rows. The argument first is the group's offset in fields_:
  // sizes take 0 to 3, times 4 to 8. Object names follow the same index, so the first time row is
  // field1125 (1121 + 4 + 0).
  auto group = [&](const QString& caption, const QString* names, int count, int first) {
    auto* box = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < count; ++i) {
      grid->addWidget(new PlainLabel(names[i], box), i, 0);
      auto* value = new PlainLabel(box);
      value->setObjectName(QStringLiteral("field%1").arg(1121 + first + i));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(110);
      grid->addWidget(value, i, 1);
      fields_[first + i] = value;
    }
    layout->addWidget(box);
  };
  group(tr("Menu size"), sizeNames, 4, 0);
  group(tr("Download time"), lineNames, 5, 4);

  // The target browser choice is kept for later use; no figure depends on it yet.
  auto* browserLabel = new PlainLabel(tr("&Target browsers:"), this);
  browsers_ = new QComboBox(this);
  browsers_->addItem(tr("All browsers"));
  browserLabel->setBuddy(browsers_);
  const int stored = GetProfileInt(kSection, "Browser", 0);
  // A stored index outside the list falls back to the first entry; with one entry, a stored 3
  // becomes 0.
  browsers_->setCurrentIndex(stored >= 0 && stored < browsers_->count() ? stored : 0);
  browserLabel->hide();
  browsers_->hide();
  layout->addWidget(browserLabel);
  layout->addWidget(browsers_);
  connect(browsers_, &QComboBox::activated, this, [this] { Compute(); });

  auto* box = new QDialogButtonBox(this);
  QPushButton* close = box->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  connect(box, &QDialogButtonBox::accepted, this, &CDlgReport::accept);
  layout->addWidget(box);
  // Comes last because Compute() writes into labels that must already exist.
  Compute();
}

void CDlgReport::Compute() {
  // Without a menu the value labels stay blank.
  if (!menu_) return;
  const SizeReport report = ComputeSizeReport(*menu_);
  const auto texts = report.FieldTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) fields_[i]->setText(QString::fromStdString(texts[i]));
}

// Valid for 0 to 8; at() throws std::out_of_range for anything else.
QString CDlgReport::fieldText(int index) const { return fields_.at(index)->text(); }

// The Close button has the accept role, so it ends here and stores the browser choice; Escape goes
// through reject() and stores nothing.
void CDlgReport::accept() {
  WriteProfileInt(kSection, "Browser", browsers_->currentIndex());
  QDialog::accept();
}

}  // namespace ob
