/*
 * Routes message boxes to the installed prompt, or answers them itself when there is none.
 * ShowPrompt reads a global pointer and falls back to AnswerWithoutPrompt, which derives the
 * answer from the type flags. The pointer is atomic but not owned, so a prompt must outlive its
 * installation and any Show still running on it.
 */
#include "platform/Prompt.h"

#include <atomic>
#include <cstdio>

namespace ob {

std::vector<int> PromptButtons(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

int PromptDefaultButton(unsigned type) {
  const std::vector<int> buttons = PromptButtons(type);
  // MB_DEFBUTTON2 is 0x100, which shifts to index 1: IDNO for MB_YESNO. MB_DEFBUTTON4 gives 3,
  // past that box's two buttons, so IDYES is taken.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

namespace {
std::atomic<Prompt*> g_prompt{nullptr};
}

Prompt* CurrentPrompt() { return g_prompt.load(); }

Prompt* SetPrompt(Prompt* prompt) { return g_prompt.exchange(prompt); }

int ShowPrompt(const std::string& text, const std::string& caption, unsigned type) {
  if (Prompt* prompt = g_prompt.load()) return prompt->Show(text, caption, type);
  return AnswerWithoutPrompt(text, caption, type);
}

int AnswerWithoutPrompt(const std::string& text, const std::string& caption, unsigned type) {
  const int answer = PromptDefaultButton(type);
  std::fprintf(stderr, "%s: %s [answered %d]\n", caption.empty() ? "Orbalune" : caption.c_str(),
               text.c_str(), answer);
  return answer;
}

}  // namespace ob
