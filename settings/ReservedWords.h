#pragma once

#include <string>
#include <string_view>
#include <vector>

// The reserved words of the page script and the global names of the browser window (string 126),
// which a frame name of a cross-frame menu must not use.
namespace ob {

std::vector<std::string> ReservedWords();

// The reserved word equal to text, ignoring letter case, in its own spelling; empty when none.
std::string FindReservedWord(std::string_view text);

// The list as the Reserved Keywords dialog shows it ("abstract, alert, ...") and the part to
// highlight for a keyword: start and length; start lies past the end when the keyword is not in
// the list.
struct ReservedWordListView {
  std::string text;
  std::size_t start = 0;
  std::size_t length = 0;
};
ReservedWordListView ReservedWordList(std::string_view keyword);

// The check of a typed frame name: trimmed of blanks, it must not be empty and no part of it
// between dots may be a reserved word.
struct FrameNameCheck {
  enum Result { kAccepted, kEmpty, kReserved } result = kAccepted;
  std::string trimmed;
  std::string keyword;  // the part that is reserved, as typed
};
FrameNameCheck CheckFrameName(std::string_view text);

}  // namespace ob
