/*
 * Turns the character references in UTF-8 text into the characters they name and copies the rest
 * through. DecodeHtmlEntities goes from one '&' to the next and hands each to ReadReference, which
 * appends one character and returns the bytes used, or returns 0 with the output untouched.
 * Numbers are computed from their digits; names are found by binary search in a table built on
 * first use and only read afterwards. Decoded output is not scanned again, so "&amp;lt;" gives
 * "&lt;" and not "<".
 */
#include "platform/HtmlEntities.h"

#include "platform/Encoding.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ob {
namespace {

// The name is a view, so its characters must outlive the table: they are string literals or the
// strings in Table::capitals.
struct Entity {
  std::string_view name;
  char32_t code;
  bool legacy;  // also read without its ';'
};

// U+00A0 to U+00FF, in order.
constexpr std::string_view kLatin1[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// The Greek letters: capitals from U+0391 and small letters from U+03B1 (U+03A2 is no letter, its
// small form U+03C2 is "sigmaf").
constexpr std::string_view kGreek[25] = {
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta",     "theta", "iota", "kappa", "lambda", "mu", "nu",
    "xi",    "omicron", "pi", "rho",   "",        "sigma", "tau",   "upsilon", "phi", "chi",   "psi",    "omega",
};

// Names that fit neither run above, with decimal code points. Their order is free because Table
// sorts them, but a name must stay unique across the lists, as Find returns a single entry.
constexpr std::pair<std::string_view, char32_t> kOthers[] = {
    {"quot", 34},      {"amp", 38},       {"apos", 39},     {"lt", 60},        {"gt", 62},       {"OElig", 338},
    {"oelig", 339},    {"Scaron", 352},   {"scaron", 353},  {"Yuml", 376},     {"fnof", 402},    {"circ", 710},
    {"tilde", 732},    {"sigmaf", 962},   {"thetasym", 977}, {"upsih", 978},   {"piv", 982},     {"ensp", 8194},
    {"emsp", 8195},    {"thinsp", 8201},  {"zwnj", 8204},   {"zwj", 8205},     {"lrm", 8206},    {"rlm", 8207},
    {"ndash", 8211},   {"mdash", 8212},   {"lsquo", 8216},  {"rsquo", 8217},   {"sbquo", 8218},  {"ldquo", 8220},
    {"rdquo", 8221},   {"bdquo", 8222},   {"dagger", 8224}, {"Dagger", 8225},  {"bull", 8226},   {"hellip", 8230},
    {"permil", 8240},  {"prime", 8242},   {"Prime", 8243},  {"lsaquo", 8249},  {"rsaquo", 8250}, {"oline", 8254},
    {"frasl", 8260},   {"euro", 8364},    {"image", 8465},  {"weierp", 8472},  {"real", 8476},   {"trade", 8482},
    {"alefsym", 8501}, {"larr", 8592},    {"uarr", 8593},   {"rarr", 8594},    {"darr", 8595},   {"harr", 8596},
    {"crarr", 8629},   {"lArr", 8656},    {"uArr", 8657},   {"rArr", 8658},    {"dArr", 8659},   {"hArr", 8660},
    {"forall", 8704},  {"part", 8706},    {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},  {"isin", 8712},
    {"notin", 8713},   {"ni", 8715},      {"prod", 8719},   {"sum", 8721},     {"minus", 8722},  {"lowast", 8727},
    {"radic", 8730},   {"prop", 8733},    {"infin", 8734},  {"ang", 8736},     {"and", 8743},    {"or", 8744},
    {"cap", 8745},     {"cup", 8746},     {"int", 8747},    {"there4", 8756},  {"sim", 8764},    {"cong", 8773},
    {"asymp", 8776},   {"ne", 8800},      {"equiv", 8801},  {"le", 8804},      {"ge", 8805},     {"sub", 8834},
    {"sup", 8835},     {"nsub", 8836},    {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},  {"otimes", 8855},
    {"perp", 8869},    {"sdot", 8901},    {"lceil", 8968},  {"rceil", 8969},   {"lfloor", 8970}, {"rfloor", 8971},
    {"lang", 9001},    {"rang", 9002},    {"loz", 9674},    {"spades", 9824},  {"clubs", 9827},  {"hearts", 9829},
    {"diams", 9830},
};

// Not to be copied: entries hold views into this object's own capitals, and a copy's views would
// still point at the first one.
struct Table {
  std::vector<std::string> capitals;  // "Alpha" ... made from the small names
  std::vector<Entity> entries;        // sorted by name

  Table() {
    // All capitals are stored before an entry views one. Growing the vector moves the strings, and
    // short strings can hold their characters inside the object, so views taken earlier would
    // dangle.
    for (const std::string_view small : kGreek) {
      // The empty slot is stored too, which keeps capitals and kGreek on the same index.
      capitals.push_back(std::string(small));
      if (!small.empty()) capitals.back()[0] = static_cast<char>(small[0] - 32);
    }
    // The position gives the code: "copy" is at index 9, so 0xA0 + 9 = U+00A9.
    for (int i = 0; i < 96; ++i) entries.push_back({kLatin1[i], static_cast<char32_t>(0xA0 + i), true});
    // Below 0x80 are quot, amp, apos, lt and gt; leaving out apos gives the four that are read
    // without ';'.
    for (const auto& [name, code] : kOthers) entries.push_back({name, code, code < 0x80 && name != "apos"});
    for (int i = 0; i < 25; ++i) {
      // Index 17 is the gap: 0x391 + 17 = U+03A2.
      if (kGreek[i].empty()) continue;
      entries.push_back({capitals[static_cast<std::size_t>(i)], static_cast<char32_t>(0x391 + i), false});
      entries.push_back({kGreek[i], static_cast<char32_t>(0x3B1 + i), false});
    }
    std::sort(entries.begin(), entries.end(), [](const Entity& a, const Entity& b) { return a.name < b.name; });
  }

  // Case matters ("Dagger" and "dagger" differ). The result points into the table; null means the
  // name is unknown, as for an empty name.
  const Entity* Find(std::string_view name) const {
    const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const Entity& e, std::string_view n) { return e.name < n; });
    // lower_bound stops at the first name not less than the wanted one, so "cop" lands on "copy"
    // and has to be refused here.
    return it != entries.end() && it->name == name ? &*it : nullptr;
  }
};

const Table& Entities() {
  static const Table table;
  return table;
}

// Setting bit 0x20 folds capitals onto small letters. Bytes of multi-byte UTF-8 characters fail
// both tests, so they end a name.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  return -1;
}

// The character of a numeric reference as browsers read it.
char32_t NumericCharacter(char32_t value) {
  // Also catches numbers that ReadReference stopped accumulating because they had grown too large.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  if (value >= 0x80 && value <= 0x9F) {
    char32_t cp = 0;
    const char byte = static_cast<char>(value);
    NextCodePoint(std::string_view(&byte, 1), 0, cp);  // a lone high byte is its Windows-1252 character
    return cp;
  }
  return value;
}

// Reads the reference at text[at] == '&'; on success appends its character and returns the bytes it
// takes, else 0.
std::size_t ReadReference(std::string_view text, std::size_t at, bool inAttribute, std::string& out) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    char32_t value = 0;
    for (; i < text.size(); ++i) {
      const int d = hex ? HexValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
      if (d < 0) break;
      // Past U+10FFFF the value stops growing, so it cannot wrap round to a real character, yet
      // the remaining digits are still consumed as part of the reference.
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    // "&#;" and "&#x" without digits are no references. Nothing has been appended yet, so
    // returning 0 is enough.
    if (i == digits) return 0;
    if (i < text.size() && text[i] == ';') ++i;
    AppendUtf8(out, NumericCharacter(value));
    return i - at;
  }
  while (i < text.size() && IsAsciiAlnum(text[i])) ++i;
  const Entity* entity = Entities().Find(text.substr(at + 1, i - at - 1));
  if (!entity) return 0;
  if (i < text.size() && text[i] == ';') {
    ++i;
  } else if (!entity->legacy || (inAttribute && i < text.size() && text[i] == '=')) {
    return 0;
  }
  AppendUtf8(out, entity->code);
  return i - at;
}

}  // namespace

std::string DecodeHtmlEntities(std::string_view text, bool inAttribute) {
  std::size_t amp = text.find('&');
  if (amp == std::string_view::npos) return std::string(text);
  std::string out;
  // No reference is shorter than its character in UTF-8 (the tightest, "&#0", is three bytes and
  // gives the three of U+FFFD), so this capacity suffices.
  out.reserve(text.size());
  std::size_t pos = 0;
  for (; amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    if (amp < pos) continue;
    out.append(text, pos, amp - pos);
    const std::size_t taken = ReadReference(text, amp, inAttribute, out);
    // Only the '&' is written here; the text after it goes out with the next append.
    if (taken == 0) {
      out.push_back('&');
      pos = amp + 1;
    } else {
      pos = amp + taken;
    }
  }
  out.append(text, pos, std::string_view::npos);
  return out;
}

}  // namespace ob
