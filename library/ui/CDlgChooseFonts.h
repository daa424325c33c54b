#pragma once

#include <QDialog>

#include <string>

class QPushButton;

namespace ob {

class CFontPreviewListBox;

// "Choose Fonts": builds one entry of the font list (faces separated by ", ") by picking installed
// families into an ordered list.
class CDlgChooseFonts : public QDialog {
  Q_OBJECT
 public:
  // The entry shown at first; after OK, the chosen faces.
  explicit CDlgChooseFonts(const std::string& entry, QWidget* parent = nullptr);
  std::string entry;

  void Add();
  void Remove();
  void Move(int step);
  void accept() override;

  CFontPreviewListBox* available() const { return available_; }
  CFontPreviewListBox* chosen() const { return chosen_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* upButton() const { return up_; }
  QPushButton* downButton() const { return down_; }

 private:
  CFontPreviewListBox* available_;
  CFontPreviewListBox* chosen_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace ob
