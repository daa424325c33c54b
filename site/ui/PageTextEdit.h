#pragma once

#include "site/PageEditBuffer.h"

#include <QPlainTextEdit>

#include <string>

namespace ob {

// The editor of a page's text. The page text stays in a PageEditBuffer; what the user types is
// carried over into it, so the bytes of a page come back as they were wherever the user did not
// edit. Positions of the page text (byte offsets) are converted here and nowhere else.
class PageTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit PageTextEdit(QWidget* parent = nullptr);

  void SetPageText(std::string text);
  // The page text with every edit of the user.
  const std::string& pageText();
  // The page text with every edit of the user, handed over for SetPageText to give back; the
  // editor holds none until then.
  std::string TakePageText();
  // Changes whenever the page text changes (see PageEditBuffer::revision).
  std::uint64_t pageRevision();
  // The selection as byte offsets of the page text.
  std::size_t selectionStartOffset();
  std::size_t selectionEndOffset();
  void SelectOffsets(std::size_t from, std::size_t to);
  // The caret at a byte offset, nothing selected.
  void PlaceCaretAtOffset(std::size_t offset);

 private:
  void OnContentsChange(int position, int removed, int added);
  // Catches up with any change the editor did not report one by one.
  void Sync();

  PageEditBuffer buffer_;
  bool setting_ = false;
};

}  // namespace ob
