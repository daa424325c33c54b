#pragma once

#include <string>
#include <vector>

namespace ob {

// Message-box type flags: the button set, icon and default button, with the values the callers
// have always passed.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_CANCELTRYCONTINUE = 0x6;
inline constexpr unsigned MB_TYPEMASK = 0xF;

inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFBUTTON4 = 0x300;
inline constexpr unsigned MB_DEFMASK = 0xF00;

inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;
inline constexpr unsigned MB_HELP = 0x4000;
inline constexpr unsigned MB_SETFOREGROUND = 0x10000;
inline constexpr unsigned MB_TOPMOST = 0x40000;

// The button that closed a box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// The buttons a box of that type shows, left to right (an unknown button set shows OK).
std::vector<int> PromptButtons(unsigned type);
// The button the type makes the default (MB_DEFBUTTONn; the first when n is out of range).
int PromptDefaultButton(unsigned type);

// How headless code asks the user: the program shows a real message box, tests script the answers.
class Prompt {
 public:
  virtual ~Prompt() = default;
  // Shows the text with that caption (empty: the program's name) and returns the button
  // (IDOK...IDCONTINUE) that closed the box.
  virtual int Show(const std::string& text, const std::string& caption, unsigned type) = 0;
};

// The process's prompt; null when none is installed.
Prompt* CurrentPrompt();
// Installs the prompt (not owned); null removes it. Returns the one it replaces.
Prompt* SetPrompt(Prompt* prompt);

// Shows a box through the current prompt. With none installed (a headless run) the text goes to
// standard error and the type's default button is the answer.
int ShowPrompt(const std::string& text, const std::string& caption, unsigned type);
// What ShowPrompt does with no prompt installed.
int AnswerWithoutPrompt(const std::string& text, const std::string& caption, unsigned type);

}  // namespace ob
