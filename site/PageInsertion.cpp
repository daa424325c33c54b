#include "site/PageInsertion.h"

#include "platform/PageCodec.h"
#include "script/PreviewPage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace ob {

namespace {

// One change of the page: [start, end) gives way to `text`.
struct Change {
  std::size_t start, end;
  std::string_view text;
  bool body;
};

// Every change of an insertion, found on the page as it is and sorted, so that the new page is
// made in one pass. `page` is text, or bytes a codec splices with `asText` reading an element.
std::vector<Change> PlanChanges(std::string_view page, std::size_t selStart, std::size_t selEnd,
                                std::string_view head, std::string_view body,
                                const std::function<std::string(std::string_view)>& asText, InsertionNotes& notes) {
  // The menu code works only inside the page's body: a place before it gives the body's start, and
  // the text chosen there stays.
  const std::size_t bodyAt = BodyContentStart(page);
  if (bodyAt != std::string_view::npos && selStart < bodyAt) {
    selStart = selEnd = bodyAt;
    notes.movedIntoBody = true;
  }
  std::vector<Change> changes;
  changes.push_back({selStart, selEnd, body, true});
  if (!head.empty()) {
    // The includes of earlier runs go, and so does this menu's own code of an earlier run: a page
    // holds one menu of a name. Other menus' code stays.
    for (const TextSpan& span : EarlierMenuScripts(page, false, asText, MenuCallOpening(body))) {
      // An element the selection reaches into is not taken apart.
      const bool touched = selStart == selEnd ? span.start < selStart && selStart < span.end
                                              : span.start < selEnd && span.end > selStart;
      if (touched) continue;
      changes.push_back({span.start, span.end, {}, false});
      ++(span.menuCode ? notes.replacedCode : notes.removed);
    }
    std::size_t at = HeadInsertionPoint(page);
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
  return changes;
}

}  // namespace

InsertedPage InsertMenuCode(std::string_view text, std::size_t selStart, std::size_t selEnd, std::string_view head,
                            std::string_view body) {
  selEnd = std::min(selEnd, text.size());
  selStart = std::min(selStart, selEnd);
  InsertedPage out;
  const std::vector<Change> changes = PlanChanges(text, selStart, selEnd, head, body, {}, out.notes);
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

InsertedPage InsertMenuCodeTakingText(std::string&& text, std::size_t selStart, std::size_t selEnd,
                                      std::string_view head, std::string_view body) {
  selEnd = std::min(selEnd, text.size());
  selStart = std::min(selStart, selEnd);
  InsertedPage out;
  const std::vector<Change> changes = PlanChanges(text, selStart, selEnd, head, body, {}, out.notes);
  // Where each kept run of the page and each inserted code goes in the new text.
  struct Move {
    std::size_t from, to, size;
  };
  std::vector<Move> kept;
  std::vector<std::pair<std::size_t, std::string_view>> inserted;
  std::size_t from = 0, to = 0;
  for (const Change& c : changes) {
    if (c.start > from) {
      kept.push_back({from, to, c.start - from});
      to += c.start - from;
    }
    if (c.body) out.bodyStart = to;
    inserted.emplace_back(to, c.text);
    to += c.text.size();
    if (c.body) out.bodyEnd = to;
    from = std::max(from, c.end);
  }
  kept.push_back({from, to, text.size() - from});
  const std::size_t size = to + (text.size() - from);
  // Runs that move towards the end go first, from the last; then those that move towards the
  // start, from the first: no run is overwritten before it has moved.
  if (size > text.size()) text.resize(size);
  char* data = text.data();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    if (it->to > it->from) std::memmove(data + it->to, data + it->from, it->size);
  for (const Move& m : kept)
    if (m.to < m.from) std::memmove(data + m.to, data + m.from, m.size);
  // The pieces that stand for removed menu code are empty (and may have no bytes at all to copy).
  for (const auto& [at, code] : inserted)
    if (!code.empty()) std::memcpy(data + at, code.data(), code.size());
  text.resize(size);
  out.text = std::move(text);
  return out;
}

SplicedPage InsertMenuCodeIntoBytes(std::string_view page, const PageCodec& codec, std::size_t selStart,
                                    std::size_t selEnd, std::string_view head, std::string_view body) {
  SplicedPage out;
  // The code goes in as the codec writes it; the page's bytes after the mark are its text's.
  const std::string headBytes = codec.EncodePiece(head);
  out.code = headBytes + codec.EncodePiece(body);
  const std::size_t bom = std::min(codec.bomLength(), page.size());
  const std::string_view content = page.substr(bom);
  selEnd = std::clamp(selEnd, bom, page.size()) - bom;
  selStart = std::clamp(selStart, bom, selEnd + bom) - bom;
  const std::string_view headCode = std::string_view(out.code).substr(0, headBytes.size());
  const std::string_view bodyCode = std::string_view(out.code).substr(headBytes.size());
  const std::vector<Change> changes =
      PlanChanges(content, selStart, selEnd, headCode, bodyCode,
                  [&codec](std::string_view bytes) { return codec.DecodePiece(bytes); }, out.notes);
  auto addPage = [&](std::size_t start, std::size_t size) {
    if (size == 0) return;
    out.pieces.push_back({false, start, size});
    out.size += size;
  };
  addPage(0, bom);
  std::size_t from = 0;
  for (const Change& c : changes) {
    if (c.start > from) addPage(bom + from, c.start - from);
    if (c.body) out.bodyStart = out.size;
    if (!c.text.empty()) {
      out.pieces.push_back({true, static_cast<std::size_t>(c.text.data() - out.code.data()), c.text.size()});
      out.size += c.text.size();
    }
    if (c.body) out.bodyEnd = out.size;
    from = std::max(from, c.end);
  }
  addPage(bom + from, content.size() - from);
  return out;
}

}  // namespace ob
