#pragma once

#include <string_view>

// What each control of the settings pages must reach, written from the menu file's and the page
// script's layouts and never from the pages' own binding tables: the element and attribute of the
// .pgt file that holds the control's value, and the argument of the page script it becomes. The
// conformance test holds every binding row to its line here, so a row bound to the wrong field
// fails.
namespace ob::test {

// Where the value lies in the file: "a/b" names elements below the record's own element (the
// `node` of an item or separator, the `setting` of a popup, the root for the menu's settings); an
// element path beginning with "li" starts at the item's line of the item tree (`ul`/`li`).
enum class FileForm {
  kText,         // the attribute (or element text) is the value as written
  kBit,          // the value is one bit of a number
  kEncoding,     // the page's choice of encoding, stored as its charset name
  kClickMethod,  // the click method 1 (once) or 2 (every time), stored as bits 0 and 2; 0 for neither
};

// The runtime call whose argument the value becomes.
enum class ScriptCall {
  kNone,        // the script takes no argument from it (the value works elsewhere)
  kMenu,        // the menu call, from the menu's settings
  kPopup,       // the popup call of the popup the record owns
  kItem,        // the call of the item or separator
  kItemSize,    // the width and height written after the item's list (position 0, 1)
  kColumn,      // the multi-column call of the popup
  kCrossFrame,  // the cross-frame call
  kScrollH,     // the scroll call of horizontal popups
  kScrollV,     // the scroll call of vertical popups
};
// A position that stands for the whole call: the value switches the call (or its extra part) on.
inline constexpr int kWholeCall = -1;

struct Expectation {
  int dialog;
  const char* control;
  const char* element;
  const char* attribute;  // null: the element's text
  FileForm form;
  int bit;
  ScriptCall call;
  int position;
  // The value typed shows in the argument as it stands (texts, colours, paths).
  bool shown;
};

// The line of a control of a page; null when the table has none.
const Expectation* FindExpectation(int dialog, std::string_view control);
// Every line, for the check that the table names no control a page lacks.
const Expectation* Expectations(int& count);

}  // namespace ob::test
