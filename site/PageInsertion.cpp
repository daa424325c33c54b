#include "site/PageInsertion.h"

#include "script/PreviewPage.h"

#include <algorithm>

namespace ob {

InsertedPage InsertMenuCode(std::string_view text, std::size_t selStart, std::size_t selEnd, std::string_view head,
                            std::string_view body) {
  selEnd = std::min(selEnd, text.size());
  selStart = std::min(selStart, selEnd);
  InsertedPage out;
  out.text.reserve(text.size() + head.size() + body.size());
  out.text.append(text.substr(0, selStart));
  out.text.append(body);
  out.text.append(text.substr(selEnd));
  out.bodyStart = selStart;
  out.bodyEnd = selStart + body.size();
  if (head.empty()) return out;

  const std::vector<TextSpan> earlier = EarlierMenuScripts(out.text, false);
  std::string kept;
  kept.reserve(out.text.size());
  std::size_t from = 0, bodyStart = out.bodyStart, bodyEnd = out.bodyEnd;
  for (const TextSpan& span : earlier) {
    if (span.start < out.bodyEnd && span.end > out.bodyStart) continue;
    kept.append(out.text, from, span.start - from);
    from = span.end;
    const std::size_t length = span.end - span.start;
    if (span.end <= out.bodyStart) {
      bodyStart -= length;
      bodyEnd -= length;
    }
    ++out.removed;
  }
  kept.append(out.text, from, std::string::npos);
  out.text = std::move(kept);
  out.bodyStart = bodyStart;
  out.bodyEnd = bodyEnd;

  const std::size_t at = HeadInsertionPoint(out.text);
  out.text.insert(at, head);
  if (at <= out.bodyStart) {
    out.bodyStart += head.size();
    out.bodyEnd += head.size();
  }
  return out;
}

}  // namespace ob
