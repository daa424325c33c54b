#pragma once

#include "pgt/MenuClipboard.h"

namespace ob {

// The desktop's clipboard under the menu's private format, so that branches travel between two
// running designers. Data of other programs is left alone until a copy replaces it.
class QtClipboardBuffer : public ClipboardBuffer {
 public:
  bool Empty() override;
  bool SetData(std::string_view format, std::string bytes) override;
  std::optional<std::string> GetData(std::string_view format) const override;
};

// The clipboard the menu tree's Copy and Paste use.
ClipboardBuffer& SystemClipboard();

}  // namespace ob
