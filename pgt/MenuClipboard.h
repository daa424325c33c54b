#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ob {

class MenuNode;
class MenuPagelet;

// The system clipboard as the menu's copy and paste see it: bytes under a format name. The designer
// supplies one over the desktop's clipboard; tests use a buffer.
class ClipboardBuffer {
 public:
  virtual ~ClipboardBuffer() = default;
  // Takes the clipboard and empties it; false when it cannot be had.
  virtual bool Empty() = 0;
  virtual bool SetData(std::string_view format, std::string bytes) = 0;
  // The bytes under the format; nothing when the clipboard holds none.
  virtual std::optional<std::string> GetData(std::string_view format) const = 0;
};

// Puts the children of the owner's popup on the clipboard in the menu's private format. A copy that
// fails leaves the clipboard empty.
void CopyToClipboard(ClipboardBuffer& clipboard, const MenuNode& owner);
// The pasted nodes under a new root owned by the caller, read as the document reads them; null when
// the clipboard holds no menu nodes or they do not read.
std::unique_ptr<MenuNode> PasteFromClipboard(MenuPagelet& document, const ClipboardBuffer& clipboard);

}  // namespace ob
