/*
 * Keeps a text buffer in step with what the user edits, so callers work with the buffer's text and
 * offsets instead of editor positions. Document changes are passed on as they happen, and the
 * getters call Sync first to catch any difference left.
 */
#include "site/ui/PageTextEdit.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ob {

namespace {

// QChar and char16_t are both 16 bits wide, so the units are copied without conversion.
QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace

PageTextEdit::PageTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("pageEditor");
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(false);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  connect(document(), &QTextDocument::contentsChange, this, &PageTextEdit::OnContentsChange);
}

void PageTextEdit::SetPageText(std::string text) {
  buffer_.SetText(std::move(text));
  // setPlainText fires contentsChange, but the buffer already holds this text; the flag keeps it
  // from being applied twice.
  setting_ = true;
  setPlainText(ToQString(buffer_.EditorText()));
  setting_ = false;
}

void PageTextEdit::OnContentsChange(int position, int removed, int added) {
  if (setting_) return;
  // The character count includes the final paragraph separator: "abc" counts 4, so the last valid
  // position is 3. The reported change can reach past it, hence the clamping.
  const int last = document()->characterCount() - 1;
  QTextCursor cursor(document());
  cursor.setPosition(std::min(position, last));
  cursor.setPosition(std::min(position + added, last), QTextCursor::KeepAnchor);
  buffer_.ApplyEditorChange(static_cast<std::size_t>(position), static_cast<std::size_t>(removed),
                            ToU16(cursor.selectedText()));
}

void PageTextEdit::Sync() {
  // The raw text: the plain-text form would turn no-break spaces into spaces and line separators
  // into line breaks.
  std::u16string shown = ToU16(document()->toRawText());
  std::u16string held = buffer_.EditorText();
  // Raw text marks paragraph ends with U+2029, so both sides are brought to line feeds; otherwise
  // equal texts could compare as different.
  for (std::u16string* t : {&shown, &held})
    for (char16_t& u : *t)
      if (u == 0x2029) u = u'\n';
  // Only a real difference replaces the whole text, so merely reading does not edit the buffer.
  if (shown != held) buffer_.ApplyEditorChange(0, held.size(), shown);
}

const std::string& PageTextEdit::pageText() {
  Sync();
  return buffer_.text();
}

std::string PageTextEdit::TakePageText() {
  Sync();
  return buffer_.TakeText();
}

std::uint64_t PageTextEdit::pageRevision() {
  Sync();
  return buffer_.revision();
}

std::size_t PageTextEdit::selectionStartOffset() {
  Sync();
  // Sync has to come first, because the editor position is translated by means of the buffer's
  // text.
  return buffer_.OffsetOf(static_cast<std::size_t>(textCursor().selectionStart()));
}

std::size_t PageTextEdit::selectionEndOffset() {
  Sync();
  return buffer_.OffsetOf(static_cast<std::size_t>(textCursor().selectionEnd()));
}

// The anchor goes to from and the caret to to; equal offsets select nothing and just place the
// caret.
void PageTextEdit::SelectOffsets(std::size_t from, std::size_t to) {
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(buffer_.EditorPosOf(from)));
  cursor.setPosition(static_cast<int>(buffer_.EditorPosOf(to)), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void PageTextEdit::PlaceCaretAtOffset(std::size_t offset) { SelectOffsets(offset, offset); }

}  // namespace ob
