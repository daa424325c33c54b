/*
 * Builds an XML sitemap from a menu and writes it within the size limits. BuildText resets the
 * counters and calls WriteUrlEntries, which walks the menu recursively and asks MakeAddress for
 * the address of an eligible item; an empty one means no entry. MakeAddress resolves the link,
 * cleans it with Normalise, ties it to the domain and percent-encodes it, and XmlEscapeUrl follows
 * when the element is written. The counts the getters return belong to the last build.
 */
#include "site/XmlSitemap.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/ValueText.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "site/SiteLinks.h"

#include <cstdio>
#include <ctime>

namespace ob {
namespace {

void CollapseSlashes(std::string& s) {
  s = ReplaceAll(s, "\\", "/");
  s = ReplaceAll(s, "///", "/");
  s = ReplaceAll(s, "//", "/");
}

void Normalise(std::string& c) {
  CollapseSlashes(c);
  while (c.compare(0, 3, "../") == 0) c.erase(0, 3);
  long rootPos = 0;
  const std::size_t scheme = c.find(":/");
  if (scheme != std::string::npos) {
    const std::size_t slash = c.find('/', scheme + 2);
    rootPos = slash == std::string::npos ? -1 : static_cast<long>(slash);
  }
  for (std::size_t d; (d = c.find("/../")) != std::string::npos;) {
    long found = -1;
    for (long i = static_cast<long>(d) - 1; i >= std::max(rootPos, 0L); --i) {
      if (c[static_cast<std::size_t>(i)] == '/') {
        found = i;
        break;
      }
    }
    // With no part left to go up from, just "/.." is dropped: "/../a.html" becomes "/a.html".
    // Either way the text gets shorter, so the loop ends.
    if (found >= 0) c.erase(static_cast<std::size_t>(found), d + 3 - static_cast<std::size_t>(found));
    else c.erase(d, 3);
  }
  c = ReplaceAll(c, "./", "");
  c = ReplaceAll(c, ":/", "://");
}

// The domain begins the address up to a whole name or path part: "http://www.example.com.other/"
// and "http://other.org/?from=http://www.example.com" are not in "http://www.example.com".
bool InDomain(std::string_view address, std::string_view domain) {
  if (address.substr(0, domain.size()) != domain) return false;
  // Equal sizes are dealt with first, so the index below is in range; back() needs a domain that
  // is not empty, which IsSiteDomain has ensured in MakeAddress.
  if (address.size() == domain.size() || domain.back() == '/') return true;
  const char next = address[domain.size()];
  return next == '/' || next == '?' || next == '#';
}

}  // namespace

std::string XmlEscapeUrl(std::string_view text) {
  std::string out(text);
  out = ReplaceAll(out, "&", "&amp;");
  out = ReplaceAll(out, "'", "&apos;");
  out = ReplaceAll(out, "\"", "&quot;");
  out = ReplaceAll(out, ">", "&gt;");
  out = ReplaceAll(out, "<", "&lt;");
  return out;
}

std::string PercentEncodeUrl(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // A percent sign passes unchanged, so "%20" in a link is not encoded twice; "é" in UTF-8
    // becomes "%C3%A9".
    if (c <= 0x20 || c >= 0x7F) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

bool IsSiteDomain(std::string_view domain) {
  if (domain.find("http://") == std::string_view::npos && domain.find("https://") == std::string_view::npos) return false;
  // Without a host every page's path would be taken for one ("http://" + "/mod/a.html").
  const std::size_t host = domain.find("://") + 3;
  const std::size_t hostEnd = std::min(domain.find_first_of("/?#", host), domain.size());
  return domain.substr(host, hostEnd - host).find_first_not_of(" \t") != std::string_view::npos;
}

std::string GetChangefreqName(int index, std::string_view list) {
  int n = 0;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) {
      if (n == index) return std::string(list.substr(start, end - start));
      ++n;
    }
    start = end + 1;
  }
  return {};
}

// The menu and the settings are not copied and must outlive the writer; the sitemap values are its
// own.
XmlSitemapWriter::XmlSitemapWriter(const MenuNode* root, const GlobalSettings& settings, XmlSitemapSettings values,
                                   int launchMode, std::int64_t now)
    : root_(root), settings_(settings), values_(std::move(values)), launchMode_(launchMode), now_(now) {}

std::string XmlSitemapWriter::BuildText() {
  urls_ = 0;
  leftOutWithoutScheme_ = 0;
  leftOutTooLong_ = 0;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
  if (launchMode_ != 1) out += kSavedFromNote;
  out += std::string("\r\n<urlset xmlns=\"") + kNamespace + "\"";
  out += std::string("\r\nxmlns:xsi=\"") + kSchemaInstance + "\"";
  out += std::string("\r\nxsi:schemaLocation=\"") + kNamespace;
  out += std::string("\r\n") + kNamespace + "/sitemap.xsd\">";
  if (root_) WriteUrlEntries(root_, out);
  out += "\r\n</urlset>";
  return out;
}

XmlSitemapWriter::Result XmlSitemapWriter::WriteSitemapFile(const std::string& path) {
  // The text is built first because that sets urls_; exactly 50000 entries still pass.
  const std::string text = BuildText();
  if (urls_ > kMaxUrls) return Result::TooManyUrls;
  if (static_cast<std::int64_t>(text.size()) > kMaxBytes) return Result::TooLarge;
  return WriteFileAtomically(path, text) ? Result::Written : Result::WriteFailed;
}

void XmlSitemapWriter::WriteUrlEntries(const MenuNode* node, std::string& out) {
  if (!node->AreAllChildrenHidden()) {
    for (int i = 0; i < node->GetChildCount(); ++i) WriteUrlEntries(node->GetChild(i), out);
  }
  // By now the children have been handled, so a disabled item drops just its own entry. The root
  // has no parent and gives none.
  if (!node->parent || node->separator || !node->item || node->advanced_disable) return;
  LeftOut why = LeftOut::No;
  const std::string address = MakeAddress(node->item->a.href.Value(), &why);
  if (why == LeftOut::OutsideDomainWithoutScheme) ++leftOutWithoutScheme_;
  if (why == LeftOut::TooLong) ++leftOutTooLong_;
  if (address.empty()) return;
  ++urls_;
  out += "\r\n    <url>";
  out += "\r\n         <loc>" + XmlEscapeUrl(address) + "</loc>";
  if (values_.includeLastmod && values_.lastmodMode != 0) {
    // A date the picker could not give is left out rather than written as a date that is none.
    const std::string date = MakeLastmodText();
    if (!date.empty()) out += "\r\n         <lastmod>" + date + "</lastmod>";
  }
  if (values_.includeChangefreq) {
    out += "\r\n         <changefreq>" + GetChangefreqName(values_.changefreqIndex, kChangefreqNames) + "</changefreq>";
  }
  if (values_.includePriority) out += "\r\n         <priority>" + values_.priorityText + "</priority>";
  out += "\r\n    </url>";
}

std::string XmlSitemapWriter::MakeAddress(std::string_view link, LeftOut* why) const {
  if (why) *why = LeftOut::No;
  const std::string& domain = values_.domain;
  if (!IsSiteDomain(domain)) return {};
  std::string candidate;
  if (IsUncPath(link)) {
    // "//host/page" keeps the scheme of the page it is on, the site's: it is a page of the site only
    // when that makes an address in the domain, never a path below the domain.
    const std::size_t colon = domain.find("://");
    candidate = domain.substr(0, colon + 1) + ToForwardSlashes(link);
    if (!InDomain(candidate, domain)) {
      if (why) *why = LeftOut::OutsideDomainWithoutScheme;
      return {};
    }
  } else if (IsAbsoluteLink(link)) {
    candidate = std::string(link);
  } else if (!link.empty()) {
    // An empty prefix gives a leading slash, so "a.html" turns into "/a.html" and is resolved from
    // the host below.
    candidate = settings_.link_prefix.Value() + "/" + std::string(link);
  } else {
    return {};
  }
  Normalise(candidate);
  std::string address;
  if (InDomain(candidate, domain)) {
    address = candidate;
  } else if (!candidate.empty() && candidate[0] == '/') {
    const std::size_t scheme = domain.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 2 : scheme + 3;
    const std::size_t slash = hostStart < domain.size() ? domain.find('/', hostStart) : std::string::npos;
    if (slash != std::string::npos) {
      address = domain.substr(0, slash) + candidate;
      if (!InDomain(address, domain)) return {};
    } else {
      address = domain + candidate;
    }
  } else {
    // Another site's address, a "mailto:" link or a "#" anchor ends here without an entry.
    if (candidate.empty() || IsAbsoluteLink(candidate)) return {};
    address = domain + "/" + candidate;
  }
  // The join can double a slash when the domain ends with one, so the squeezing is repeated and
  // the scheme mended again.
  CollapseSlashes(address);
  address = ReplaceAll(address, "./", "");
  address = ReplaceAll(address, ":/", "://");
  // The protocol takes only escaped addresses; the file then stays ASCII in any encoding.
  address = PercentEncodeUrl(address);
  // Measured after the encoding, where an escaped byte counts three, and before the XML entities.
  if (address.size() > kMaxLocLength) {
    if (why) *why = LeftOut::TooLong;
    return {};
  }
  return address;
}

std::string XmlSitemapWriter::MakeLastmodText() const {
  int year = -1, month = -1, day = -1;
  if (values_.lastmodMode == 1) {
    // The time given to the constructor is used, not the clock, so the entries of a build share
    // it; if it cannot be converted, the fields stay -1 and no date results.
    const std::time_t t = static_cast<std::time_t>(now_);
    std::tm local{};
    if (localtime_r(&t, &local)) {
      year = local.tm_year + 1900;
      month = local.tm_mon + 1;
      day = local.tm_mday;
    }
  } else if (values_.lastmodMode == 2) {
    year = values_.customYear;
    month = values_.customMonth;
    day = values_.customDay;
  }
  // Besides refusing values such as the -1 of a missing date, the ranges keep the text to ten
  // characters, which fits the buffer.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace ob
