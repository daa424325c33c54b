#include "site/PageInsertion.h"

#include "script/PreviewPage.h"

#include <algorithm>
#include <vector>

namespace ob {

namespace {

// One change of the page: [start, end) gives way to `text`.
struct Change {
  std::size_t start, end;
  std::string_view text;
  bool body;
};

}  // namespace

InsertedPage InsertMenuCode(std::string_view text, std::size_t selStart, std::size_t selEnd, std::string_view head,
                            std::string_view body) {
  selEnd = std::min(selEnd, text.size());
  selStart = std::min(selStart, selEnd);
  InsertedPage out;
  // Every change is found on the page as it is and then made in one pass, so a big page is copied
  // once.
  std::vector<Change> changes;
  changes.push_back({selStart, selEnd, body, true});
  if (!head.empty()) {
    for (const TextSpan& span : EarlierMenuScripts(text, false)) {
      // An element the selection reaches into is not taken apart.
      const bool touched = selStart == selEnd ? span.start < selStart && selStart < span.end
                                              : span.start < selEnd && span.end > selStart;
      if (touched) continue;
      changes.push_back({span.start, span.end, {}, false});
      ++out.removed;
    }
    std::size_t at = HeadInsertionPoint(text);
    // The user's selection may have held the end of the head: the head code then goes first.
    if (at > selStart && at < selEnd) at = selStart;
    for (const Change& c : changes)
      if (!c.body && at > c.start && at < c.end) at = c.start;
    changes.push_back({at, at, head, false});
  }
  // At one position an insertion comes before a replacement, and the head before the body.
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    if (a.start != b.start) return a.start < b.start;
    const bool aInsert = a.start == a.end && !a.body, bInsert = b.start == b.end && !b.body;
    return aInsert && !bInsert;
  });
  std::size_t size = text.size();
  for (const Change& c : changes) size += c.text.size() - (c.end - c.start);
  out.text.reserve(size);
  std::size_t from = 0;
  for (const Change& c : changes) {
    if (c.start > from) out.text.append(text.substr(from, c.start - from));
    if (c.body) out.bodyStart = out.text.size();
    out.text.append(c.text);
    if (c.body) out.bodyEnd = out.text.size();
    from = std::max(from, c.end);
  }
  out.text.append(text.substr(from));
  return out;
}

}  // namespace ob
