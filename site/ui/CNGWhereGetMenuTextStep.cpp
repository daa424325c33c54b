/*
 * Asks where the text of a menu item comes from: the order of page title and link text, and the
 * fallback when both are lacking. The fields start from the stored settings, and UpdateEnabled
 * keeps the predefined text options in step with the fallback choice. Next copies the answers to
 * the sheet's parameters and stores them.
 */
#include "site/ui/CNGWhereGetMenuTextStep.h"

#include "platform/StringTable.h"
#include "site/NGWizardSettings.h"
#include "site/ui/CNGSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ob {

CNGWhereGetMenuTextStep::CNGWhereGetMenuTextStep(CNGSheet* sheet) : sheet_(sheet) {
  setTitle(QString::fromStdString(LoadString(1015)));
  titleFirst_ = new QRadioButton(tr("Title of target page, then link text."));
  linkTextFirst_ = new QRadioButton(tr("Link text, then title of target page."));
  useFileName_ = new QRadioButton(tr("link URL."));
  predefined_ = new QRadioButton(tr("Predefined text"));
  text_ = new QLineEdit;
  number_ = new QCheckBox(tr("Add ascending number"));
  position_ = new QCheckBox(tr("Add menu item's coordination"));
  titleFirst_->setObjectName("titleFirst");
  linkTextFirst_->setObjectName("linkTextFirst");
  useFileName_->setObjectName("useFileName");
  predefined_->setObjectName("predefined");
  text_->setObjectName("defaultText");
  number_->setObjectName("addNumber");
  position_->setObjectName("addPosition");

  auto* order = new QGroupBox(tr("Take the item text from"));
  auto* orderLayout = new QVBoxLayout(order);
  orderLayout->addWidget(titleFirst_);
  orderLayout->addWidget(linkTextFirst_);
  // Each pair gets its own button group, so a choice in one pair never clears the other.
  auto* orderGroup = new QButtonGroup(this);
  orderGroup->addButton(titleFirst_);
  orderGroup->addButton(linkTextFirst_);
  auto* fallback = new QGroupBox(tr("When a link has neither, use the"));
  auto* fallbackLayout = new QVBoxLayout(fallback);
  fallbackLayout->addWidget(useFileName_);
  fallbackLayout->addWidget(predefined_);
  fallbackLayout->addWidget(text_);
  fallbackLayout->addWidget(number_);
  fallbackLayout->addWidget(position_);
  auto* fallbackGroup = new QButtonGroup(this);
  fallbackGroup->addButton(useFileName_);
  fallbackGroup->addButton(predefined_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(order);
  layout->addWidget(fallback);
  layout->addStretch();

  // Loaded into a local copy, so the sheet's parameters stay unchanged until Next.
  NGParameters stored;
  NGWizardSettings::LoadItemText(stored);
  (stored.LinkTextFirst ? linkTextFirst_ : titleFirst_)->setChecked(true);
  (stored.UseFileName ? useFileName_ : predefined_)->setChecked(true);
  text_->setText(QString::fromStdString(stored.DefaultText));
  number_->setChecked(stored.AddNumber != 0);
  position_->setChecked(stored.AddItemPosition != 0);
  // One connection is enough: the two fallback buttons exclude each other, so every switch toggles
  // this one.
  connect(useFileName_, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  // The stored choice was set before the connection existed, so the first update needs its own
  // call.
  UpdateEnabled();
}

void CNGWhereGetMenuTextStep::UpdateEnabled() {
  const bool predefined = !useFileName_->isChecked();
  text_->setEnabled(predefined);
  number_->setEnabled(predefined);
  position_->setEnabled(predefined);
}

bool CNGWhereGetMenuTextStep::validatePage() {
  NGParameters& p = sheet_->parameters();
  p.LinkTextFirst = linkTextFirst_->isChecked() ? 1 : 0;
  p.UseFileName = useFileName_->isChecked() ? 1 : 0;
  // With the link URL as fallback the predefined options are stored as empty and off, whatever the
  // disabled fields still show.
  if (p.UseFileName) {
    p.DefaultText.clear();
    p.AddNumber = 0;
    p.AddItemPosition = 0;
  } else {
    p.DefaultText = text_->text().toStdString();
    p.AddNumber = number_->isChecked() ? 1 : 0;
    p.AddItemPosition = position_->isChecked() ? 1 : 0;
    // The first Next with an empty text fills in the default and stays on the page without saving;
    // a second Next finds the text and goes on. Blanks alone count as text.
    if (p.DefaultText.empty()) {
      // The user sees the text that will be used before going on.
      p.DefaultText = "Untitled";
      text_->setText("Untitled");
      return false;
    }
  }
  NGWizardSettings::SaveItemText(p);
  return true;
}

}  // namespace ob
