#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ob {

// A page's text as the program holds it, shown in an editor that counts differently: the editor
// holds UTF-16 and counts every line break (CR LF, CR or LF) as one character. The page text stays
// the master; edits made in the editor are carried over into it, and positions are converted at
// the border only, so what the user did not touch keeps its bytes, line breaks included.
class PageEditBuffer {
 public:
  void SetText(std::string text);
  const std::string& text() const { return text_; }
  // Hands the text over, leaving the buffer empty.
  std::string TakeText();
  // Counts the changes of the text (SetText and every edit that changed it): equal counts, same text.
  std::uint64_t revision() const { return revision_; }

  // The text for the editor: every line break as '\n'; bytes the page codec kept are lone surrogates.
  std::u16string EditorText() const;
  // Editor position -> byte offset of the text, and back. Positions past the end give the end.
  std::size_t OffsetOf(std::size_t editorPos) const;
  std::size_t EditorPosOf(std::size_t offset) const;

  // The editor replaced `removed` characters at `pos` by `added` (line breaks as '\n' or U+2029).
  // Only what really changed is replaced; a new line break is the page's own kind.
  void ApplyEditorChange(std::size_t pos, std::size_t removed, std::u16string_view added);

  // The page's line break: the first one in it, CR LF when it has none.
  std::string_view lineBreak() const;

 private:
  // Walks from byte `offset` over `units` editor characters; the byte offset reached.
  std::size_t Advance(std::size_t offset, std::size_t units) const;
  std::u16string EditorTextOf(std::size_t from, std::size_t to) const;

  std::string text_;
  std::uint64_t revision_ = 0;
};

}  // namespace ob
