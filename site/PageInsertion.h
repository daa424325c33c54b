#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ob {

// The page text after the menu was put in, and where the body code now stands. All positions are
// byte offsets into the page's text, the one unit every step here counts in.
struct InsertedPage {
  std::string text;
  std::size_t bodyStart = 0;
  std::size_t bodyEnd = 0;
  int removed = 0;  // earlier include elements taken out
};

// Puts the menu into a page's text: the body code in place of the selection [selStart, selEnd);
// then, when there is head code, the includes and old menu settings of earlier publishing runs are
// taken out (an earlier run's menu code stays, and so does anything that overlaps the body code
// just put in), and the head code goes where the page's head ends (InsertIntoHead). Both codes are
// given as they go into this page's text (PageCodec::Generated). A selection outside the text is
// clamped to it.
InsertedPage InsertMenuCode(std::string_view text, std::size_t selStart, std::size_t selEnd, std::string_view head,
                            std::string_view body);

}  // namespace ob
