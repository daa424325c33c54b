/*
 * Computes the sizes, buttons and answers of the message box from its type bits and measured text,
 * without creating a window. The button list drives the rest: its length limits the default index
 * and sets the positions, and its contents decide what Escape returns.
 */
#include "controls/DontShowAgainLayout.h"

#include "platform/Prompt.h"

#include <algorithm>

namespace ob {

DontShowAgainLayoutResult LayoutDontShowAgain(const DontShowAgainInput& in) {
  DontShowAgainLayoutResult r;
  const int l = in.iconLeft, rr = in.iconRight;
  int w = in.textWidth;
  // With icon edges 10 and 42, a text 100 wide totals 172, so it is widened to 42 + 300 - 50 = 292
  // and the dialog becomes 384 wide.
  if (3 * l + rr + w < 300) w = rr + 300 - 5 * l;
  if (3 * l + rr + w > 640) w = rr + 640 - 5 * l;
  r.textWidth = w;
  r.dialogWidth = 5 * l + rr + w;
  r.dialogHeight = in.textHeight + in.captionHeight + 2 * in.iconTop + 90;
  return r;
}

std::vector<int> DontShowAgainButtons(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

int DontShowAgainDefaultIndex(unsigned type, int buttonCount) {
  // The default-button bits hold the index times 256, so the shift gives 0 for the first button.
  const int n = static_cast<int>((type & MB_DEFMASK) >> 8);
  return n < buttonCount ? n : 0;
}

std::vector<int> DontShowAgainButtonLefts(int count, int clientWidth, int buttonWidth) {
  const int middle = (clientWidth - buttonWidth) / 2;
  switch (count) {
    case 1: return {middle};
    // With a client width of 400 and buttons 80 wide, the lefts are 114 and 206, which leaves 12
    // pixels between the buttons.
    case 2: return {middle - buttonWidth / 2 - 6, middle + buttonWidth / 2 + 6};
    case 3: return {middle - buttonWidth - 12, middle, middle + buttonWidth + 12};
    default: return {};
  }
}

int DontShowAgainEscapeResult(const std::vector<int>& buttons) {
  const bool cancel = std::any_of(buttons.begin(), buttons.end(), [](int b) { return b == IDCANCEL || b == IDNO; });
  // A Yes and No box thus answers IDCANCEL, a value that neither of its buttons stands for.
  return cancel ? IDCANCEL : IDOK;
}

}  // namespace ob
