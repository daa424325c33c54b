#pragma once

#include "converter/ConverterSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace ob {

// Which files of a folder are added: by extension or all, and whether sub-folders are scanned.
class CDlgFileFilter : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFileFilter(QWidget* parent = nullptr);

  const FolderFilter& filter() const { return filter_; }
  QComboBox* filterBox() const { return combo_; }
  QRadioButton* byExtension() const { return byExtension_; }
  QRadioButton* allFiles() const { return allFiles_; }
  QCheckBox* recursive() const { return recursive_; }

  void accept() override;

 private:
  void UpdateCombo();

  FolderFilter filter_;
  QRadioButton* byExtension_;
  QRadioButton* allFiles_;
  QComboBox* combo_;
  QCheckBox* recursive_;
};

}  // namespace ob
