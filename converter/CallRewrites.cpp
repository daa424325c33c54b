/*
 * Rewrites old menu calls and item texts as strings in the form the current runtime takes. Nothing
 * here touches a page itself: each function takes the pieces of a call and hands back new text, or
 * false when the input does not fit.
 */
#include "converter/CallRewrites.h"

#include "converter/OldCallParser.h"

#include <array>
#include <cctype>
#include <climits>

namespace ob {
namespace {

std::string JoinList(const std::vector<std::string>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    out += entries[i];
  }
  out += ']';
  return out;
}

}  // namespace

long LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stopping here leaves room for one more digit in value * 10 + 9. An overlong number yields
    // the digits read so far, not 0.
    if (value > (LONG_MAX - 9) / 10) break;  // far beyond any version: stop before it overflows
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool UpgradeMenuBeginArgs(const std::vector<std::string>& args, long version,
                          std::string_view runtimeFolder, std::string& list) {
  const std::size_t n = args.size();
  // Fifteen is the shortest list that padding can still bring to full length.
  if (n < 15) return false;
  std::vector<std::string> entries;
  entries.reserve(kMenuBeginEntries);
  entries.push_back(args[0]);
  entries.emplace_back(kCurrentMenuVersion);
  // Starts at 2 because args[1], the old version, has just been replaced.
  for (std::size_t i = 2; i < n; ++i) entries.push_back(args[i]);
  // Padding brings short lists to 18 entries: 15 get three more and 16 get two. A list of 17 would
  // come to 19 and is turned down by the size check below.
  if (version == 400 && n < 18) {
    if (n == 15) entries.emplace_back("\"\"");
    entries.emplace_back("\"\"");
    entries.emplace_back("0");
  }
  for (const char* fixed : {"0", "1", "2", "\"default\"", "\"hand\""}) entries.emplace_back(fixed);
  entries.push_back("\"" + std::string(runtimeFolder) + "\"");
  // The tail adds six entries, so only 18 before it make 24. `list` is written after this check
  // and stays as it was on false.
  if (entries.size() != kMenuBeginEntries) return false;
  list = JoinList(entries);
  return true;
}

// The count is not checked here, unlike in UpgradeMenuBeginArgs: every argument after the version
// is carried over, and an empty list gives "[,800]".
std::string UpgradeV6MenuBeginArgs(const std::vector<std::string>& args) {
  std::string out = "[";
  if (!args.empty()) out += args[0];
  out += ',';
  out += kCurrentMenuVersion;
  for (std::size_t i = 2; i < args.size(); ++i) {
    out += ',';
    out += args[i];
  }
  out += ']';
  return out;
}

std::string DecodeItemText(std::string_view text, int* replacements) {
  // The order matters. The line breaks go first, so "&lt;br&gt;" ends as the visible text "<br>";
  // the ampersand goes last, so "&amp;lt;" becomes "&lt;" and not "<". Mixed case such as "<Br>"
  // is left alone.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSteps{{
      {"<br>", "\\r\\n"}, {"<BR>", "\\r\\n"}, {"&lt;", "<"},  {"&LT;", "<"},
      {"&gt;", ">"},      {"&GT;", ">"},      {"&amp;", "&"}, {"&AMP;", "&"},
  }};
  std::string t(text);
  int count = 0;
  for (const auto& [find, replace] : kSteps) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = t.find(find); at != std::string::npos; at = t.find(find, from)) {
      out.append(t, from, at - from);
      out += replace;
      from = at + find.size();
      ++count;
    }
    // `from` moves past each hit, so 0 means that this step found nothing and `t` can stay as it
    // is.
    if (from == 0) continue;
    out.append(t, from, std::string::npos);
    t = std::move(out);
  }
  if (replacements) *replacements = count;
  return t;
}

std::string ConvertScrollCall(std::string_view call) {
  std::string out(call);
  const std::size_t rb = out.find(']');
  // Only the first closing bracket is changed: "f([a,b])" becomes "f([a,b,0,2])". Text without a
  // bracket comes back unchanged.
  if (rb != std::string::npos) out.replace(rb, 1, ",0,2]");
  return out;
}

bool ConvertCrossFrameBlock(std::string_view text, std::size_t pos, std::string& call) {
  const std::size_t open = text.find('{', pos);
  if (open == std::string_view::npos) return false;
  const std::size_t close = text.find('}', open + 1);
  if (close == std::string_view::npos) return false;
  const std::string_view block = text.substr(open + 1, close - open - 1);
  std::size_t at = 0;
  const std::string mcff = GetAssignedValue(block, "mcff", at);
  const std::string mcfn = GetAssignedValue(block, "mcfn", at);
  const std::string mcfd = GetAssignedValue(block, "mcfd", at);
  const std::string mcfx = GetAssignedValue(block, "mcfx", at);
  const std::string mcfy = GetAssignedValue(block, "mcfy", at);
  // Only an empty mcff rejects the block; any other empty value leaves its place between the
  // commas blank. `call` is not touched on false.
  if (mcff.empty()) return false;
  call = "qvm_cf([" + mcfd + "," + mcfx + "," + mcfy + "," + mcff + ",window.name," + mcfn + "]);";
  return true;
}

}  // namespace ob
