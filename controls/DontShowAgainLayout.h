#pragma once

#include "controls/IntRect.h"

#include <vector>

namespace ob {

// Layout of the message box with a "do not show again" check box, in pixels of its client area.
struct DontShowAgainInput {
  int iconLeft = 0, iconRight = 0, iconTop = 0;  // the icon control's edges
  int textWidth = 0, textHeight = 0;             // the message measured word-wrapped
  int captionHeight = 0;                         // the system caption's height
  int buttonWidth = 0, buttonHeight = 0;         // 50 x 14 dialog units in pixels
};

struct DontShowAgainLayoutResult {
  int textWidth = 0;  // the text control's width
  int dialogWidth = 0, dialogHeight = 0;
  int checkTopBelowText = 24;
};

// The text is at least R + 300 - 5L and at most R + 640 - 5L wide (L, R the icon's edges); the
// dialog is 5L + R + W wide and text height + caption height + 2 x icon top + 90 high.
DontShowAgainLayoutResult LayoutDontShowAgain(const DontShowAgainInput& in);

// The buttons a message-box type shows (OK and Cancel; Yes, No and Cancel; Yes and No; else OK).
std::vector<int> DontShowAgainButtons(unsigned type);
// The index of the default button: the type's default-button number when that many exist, else 0.
int DontShowAgainDefaultIndex(unsigned type, int buttonCount);
// Left x of each button, centred in a client area of that width.
std::vector<int> DontShowAgainButtonLefts(int count, int clientWidth, int buttonWidth);
// What Escape or closing the window answers: Cancel when a Cancel or No button is present, else OK.
int DontShowAgainEscapeResult(const std::vector<int>& buttons);

}  // namespace ob
