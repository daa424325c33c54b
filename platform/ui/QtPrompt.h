#pragma once

#include "platform/Prompt.h"

#include <map>
#include <string>

class QWidget;

namespace ob {

// The designer's prompt: a modal message box over the active window.
class QtPrompt : public Prompt {
 public:
  // Caption used when a box is shown without one.
  explicit QtPrompt(std::string defaultCaption = "Orbalune");

  int Show(const std::string& text, const std::string& caption, unsigned type) override;

  // The text of the button that gives `id` (IDOK ... IDNO), for a program whose windows speak
  // another language than Qt's own button texts.
  void SetButtonText(int id, std::string text);

 private:
  int ShowOnUiThread(const std::string& text, const std::string& caption, unsigned type);
  std::string defaultCaption_;
  std::map<int, std::string> buttonTexts_;
};

}  // namespace ob
