/*
 * Offers two separate choices for an item's text, the preferred source and the fallback, and
 * passes them to the sheet when the page is left with Next.
 */
#pragma once

#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ob {

class CNGSheet;

// Page 4: where item texts come from.
class CNGWhereGetMenuTextStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGWhereGetMenuTextStep(CNGSheet* sheet);
  bool validatePage() override;

  QRadioButton* titleFirst() const { return titleFirst_; }
  QRadioButton* linkTextFirst() const { return linkTextFirst_; }
  QRadioButton* useFileName() const { return useFileName_; }
  QRadioButton* usePredefined() const { return predefined_; }
  QLineEdit* defaultText() const { return text_; }
  QCheckBox* addNumber() const { return number_; }
  QCheckBox* addPosition() const { return position_; }

 private:
  // Enables the text, number and position fields only while the predefined fallback is chosen.
  void UpdateEnabled();

  // Not owned; validatePage writes the answers into this sheet's parameters.
  CNGSheet* sheet_;
  QRadioButton* titleFirst_;
  QRadioButton* linkTextFirst_;
  QRadioButton* useFileName_;
  QRadioButton* predefined_;
  QLineEdit* text_;
  QCheckBox* number_;
  QCheckBox* position_;
};

}  // namespace ob
