/*
 * Moves menu nodes between a model and a clipboard, as bytes under one format name.
 */
#include "pgt/MenuClipboard.h"

#include "model/MenuNode.h"
#include "pgt/MenuFile.h"

namespace ob {

void CopyToClipboard(ClipboardBuffer& clipboard, const MenuNode& owner) {
  if (!clipboard.Empty()) return;
  std::string bytes = CopyToClipboardBytes(owner);
  // Empty bytes mean the nodes could not be turned into XML, so nothing is put.
  if (!bytes.empty()) clipboard.SetData(kClipboardMimeType, std::move(bytes));
}

std::unique_ptr<MenuNode> PasteFromClipboard(MenuPagelet& document, const ClipboardBuffer& clipboard) {
  std::optional<std::string> bytes = clipboard.GetData(kClipboardMimeType);
  if (!bytes) return nullptr;
  return PasteFromClipboardBytes(document, *bytes);
}

}  // namespace ob
