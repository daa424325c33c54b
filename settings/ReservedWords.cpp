/*
 * Checks names against a word list held in one newline-separated string resource. ReservedWords
 * loads and splits that string on each call, and the other functions scan the result in order,
 * ignoring letter case.
 */
#include "settings/ReservedWords.h"

#include "model/ValueText.h"
#include "platform/StringTable.h"

namespace ob {

namespace {
constexpr unsigned kReservedWordsId = 126;
}

std::vector<std::string> ReservedWords() {
  std::vector<std::string> words;
  const std::string text = LoadString(kReservedWordsId);
  std::size_t start = 0;
  // The last word sets end to the text's size, so start becomes size + 1 and the loop stops. Empty
  // lines are dropped: "a\n\nb" gives a and b.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string FindReservedWord(std::string_view text) {
  for (const std::string& word : ReservedWords())
    if (EqualsNoCase(word, text)) return word;
  return {};
}

ReservedWordListView ReservedWordList(std::string_view keyword) {
  ReservedWordListView view;
  const std::vector<std::string> words = ReservedWords();
  bool found = false;
  for (const std::string& word : words) {
    // The separator goes in before start is taken, so the highlight begins on the word itself: in
    // "abstract, alert", alert starts at 10.
    if (!view.text.empty()) view.text += ", ";
    if (!found && EqualsNoCase(word, keyword)) {
      found = true;
      view.start = view.text.size();
      view.length = word.size();
    }
    view.text += word;
  }
  if (!found) {
    view.start = view.text.size() + 1;
    view.length = 0;
  }
  return view;
}

FrameNameCheck CheckFrameName(std::string_view text) {
  FrameNameCheck check;
  // Only blanks are trimmed, as the name is kept otherwise as typed.
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  check.trimmed = std::string(text.substr(b, e - b));
  if (check.trimmed.empty()) {
    check.result = FrameNameCheck::kEmpty;
    return check;
  }
  const std::vector<std::string> words = ReservedWords();
  std::size_t start = 0;
  const std::string& name = check.trimmed;
  // Empty parts, as in "a..b", match nothing because the list holds no empty words.
  while (start <= name.size()) {
    std::size_t end = name.find('.', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view part(name.data() + start, end - start);
    for (const std::string& word : words) {
      // The first reserved part ends the check: with alert in the list, "main.Alert" reports
      // "Alert".
      if (EqualsNoCase(word, part)) {
        check.result = FrameNameCheck::kReserved;
        check.keyword = std::string(part);
        return check;
      }
    }
    start = end + 1;
  }
  return check;
}

}  // namespace ob
