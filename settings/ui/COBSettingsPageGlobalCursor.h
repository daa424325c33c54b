#pragma once

#include "settings/CursorChoice.h"
#include "settings/ui/COBSettingsPage.h"

#include <functional>

class QListWidget;
class QTimer;

namespace ob {

// Global - Cursor: the mouse cursor over linked and over unlinked items, a keyword of the page
// script or a cursor file of the user's.
class COBSettingsPageGlobalCursor : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalCursor(QWidget* parent = nullptr);
  ~COBSettingsPageGlobalCursor() override;
  static BindingTable Table();
  void RefreshFromSelection() override;

  QListWidget* list(bool link) const { return link ? linkList_ : noLinkList_; }
  CursorList& cursors(bool link) { return link ? link_ : noLink_; }
  // The Browse action of a list: picks a cursor file and, when it loads, writes it.
  void Browse(bool link);
  // The cursor file dialog (argument: the folder to start in; result: the file, empty when
  // cancelled). Tests replace it.
  static std::function<std::string(const std::string& folder)>& CursorFileDialog();

 protected:
  void OnInitDialog() override;

 private:
  void ItemChosen(bool link, int index);
  void ShowCustom(bool link);
  void Select(bool link, int index);
  void Write(bool link, const std::string& value);

  QListWidget* noLinkList_ = nullptr;
  QListWidget* linkList_ = nullptr;
  CursorList noLink_{false};
  CursorList link_{true};
  int selected_[2] = {0, 1};
  bool updating_ = false;
  QTimer* pending_[2] = {nullptr, nullptr};
};

COBSettingsPageGlobalCursor* GetSettingsPageGlobalCursor();

}  // namespace ob
