#pragma once

#include "platform/PageCodec.h"
#include "site/PageInsertion.h"
#include "site/PublishFolders.h"
#include "site/ui/CDialogFind.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>

class QPushButton;

namespace ob {

class CHistoryComboBox2;
class MenuPagelet;
class PageTextEdit;
class ResourceGroup;

// The Publish dialog: the user picks a page, chooses the place of the menu in its text, inserts
// the code, may preview it, and OK writes the page back and copies the menu's files.
class CDialogPublish : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogPublish(MenuPagelet& menu, QWidget* parent = nullptr);
  ~CDialogPublish() override;
  // False when the user declined to go on without the menu's site root: do not show the dialog.
  bool okFlag() const { return ok_; }

  // Reads the page into the editor; false (after a message) when it cannot be read.
  bool LoadPage(const std::string& path);
  void OnInsertCode();
  void OnReset();
  void OnPreview();
  void OnFind();
  void OnOk();
  // Chooses the page as the user did: typed (validated, then remembered once loaded), picked from
  // the history (keeps its place) or browsed (remembered at once).
  enum class Chosen { Typed, Picked, Browsed };
  void ChoosePage(const std::string& path, Chosen how);
  void FindText(const QString& text, bool up, bool matchCase);

  PageTextEdit* editor() const { return editor_; }
  CHistoryComboBox2* pageCombo() const { return pageCombo_; }
  ResourceGroup* resources() const { return resources_; }
  QPushButton* okButton() const { return ok_button_; }
  QPushButton* insertButton() const { return insert_; }
  CDialogFind* findWindow() const { return find_; }
  const std::string& previewPath() const { return previewPath_; }
  FolderMode folderMode() const { return mode_; }

 protected:
  void done(int result) override;

 private:
  void SetPageButtons(bool enabled);
  void DeletePreview();
  // What of the published code the preview may take from the files where they lie now.
  PreviewSources PreviewSourcesOf(const std::string& pageFolder) const;

  MenuPagelet& menu_;
  bool ok_ = true;
  std::string siteRoot_, jsWeb_, imageWeb_, head_, body_;
  FolderMode mode_ = FolderMode::ResourceFolder;
  std::string pagePath_;
  PageContent page_;
  // The page's bytes as loaded, and the insertion made on them while the editor holds the page as
  // loaded (revision loadedRevision_) or as that insertion left it (insertedRevision_): OK then
  // writes the spliced bytes instead of encoding the whole text.
  std::string pageBytes_;
  bool bytesAsLoaded_ = false;  // pageBytes_ are the bytes of page_.text
  std::optional<SplicedPage> spliced_;
  InsertionNotes insertNotes_;  // of the last Insert Code
  std::uint64_t loadedRevision_ = 0, insertedRevision_ = 0;
  bool loaded_ = false;
  std::string previewPath_;
  QPointer<CDialogFind> find_;

  CHistoryComboBox2* pageCombo_ = nullptr;
  PageTextEdit* editor_ = nullptr;
  QPushButton *insert_ = nullptr, *preview_ = nullptr, *findButton_ = nullptr, *reset_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  ResourceGroup* resources_ = nullptr;
};

}  // namespace ob
