#pragma once

#include "platform/Prompt.h"

#include <string>

class QWidget;

namespace ob {

// The designer's prompt: a modal message box over the active window.
class QtPrompt : public Prompt {
 public:
  // Caption used when a box is shown without one.
  explicit QtPrompt(std::string defaultCaption = "Orbalune");

  int Show(const std::string& text, const std::string& caption, unsigned type) override;

 private:
  int ShowOnUiThread(const std::string& text, const std::string& caption, unsigned type);
  std::string defaultCaption_;
};

}  // namespace ob
