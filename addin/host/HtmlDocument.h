#pragma once

#include "addin/host/UndoTransaction.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ob::addin {

// The document of the page open in the host editor, as far as the add-in reads and changes it.
// Texts are UTF-8 markup. Any call may throw HostError when the host refuses it.
class HtmlDocument {
 public:
  virtual ~HtmlDocument() = default;

  // The page's address ("file:///...", "http://...").
  virtual std::string Location() = 0;

  // The selection: its type ("None", "Text" or "Control"), deleting what it holds, pasting markup
  // where it stands (a range made from it), and the id of the element that holds it.
  virtual std::string SelectionType() = 0;
  virtual void ClearSelection() = 0;
  virtual void PasteHtmlAtSelection(const std::string& html) = 0;
  virtual std::string SelectionParentId() = 0;
  // The id of the element that has the focus; empty when it has none.
  virtual std::string ActiveElementId() = 0;

  // The script elements in document order.
  virtual std::size_t ScriptCount() = 0;
  virtual std::string ScriptId(std::size_t index) = 0;
  virtual std::string ScriptOuterHtml(std::size_t index) = 0;
  virtual void SetScriptOuterHtml(std::size_t index, const std::string& html) = 0;

  // The elements of a tag name ("head", "body") in document order.
  virtual std::size_t TagCount(std::string_view tag) = 0;
  virtual std::string TagInnerHtml(std::string_view tag, std::size_t index) = 0;
  virtual void SetTagInnerHtml(std::string_view tag, std::size_t index, const std::string& html) = 0;

  // Opens an undoable step with that name.
  virtual std::unique_ptr<UndoTransaction> OpenUndoTransaction(const std::string& name) = 0;
};

}  // namespace ob::addin
