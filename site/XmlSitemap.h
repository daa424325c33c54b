#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ob {

class GlobalSettings;
class MenuNode;

// The settings of an XML sitemap, as the XML sitemap dialog holds them.
struct XmlSitemapSettings {
  std::string domain = "http://";
  bool includeLastmod = false;
  int lastmodMode = 0;  // 0 none, 1 the date of writing, 2 the custom date
  int customYear = -1, customMonth = -1, customDay = -1;  // -1: no valid date
  bool includeChangefreq = false;
  int changefreqIndex = 0;
  bool includePriority = false;
  std::string priorityText = "0.5";
};

// An XML sitemap (sitemaps.org protocol) of the pages a menu links to: one url element per linked
// item, children before their parent, with the page's absolute address in the site's domain.
class XmlSitemapWriter {
 public:
  static constexpr const char* kNamespace = "http://www.sitemaps.org/schemas/sitemap/0.9";
  static constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
  // The protocol's limits of one file; a larger sitemap is refused, not written. A longer address
  // is left out.
  static constexpr int kMaxUrls = 50000;
  static constexpr std::size_t kMaxLocLength = 2048;
  static constexpr std::int64_t kMaxBytes = 50LL * 1024 * 1024;
  // The note that lets an embedded browser show a local file; saving removes it again.
  static constexpr const char* kSavedFromNote =
      "\r\n<!-- saved from url=(0014)about:internet \r\n This note won't be saved to xml file. -->";

  enum class Result { Written, TooManyUrls, TooLarge, WriteFailed };
  // Why a linked item gives no entry, where the user is told: a link written without a scheme
  // ("//host/page") that leads outside the domain, or an address longer than the protocol allows.
  enum class LeftOut { No, OutsideDomainWithoutScheme, TooLong };

  // now: seconds since 1970 (the date of "automatic" last-modified dates, in local time).
  XmlSitemapWriter(const MenuNode* root, const GlobalSettings& settings, XmlSitemapSettings values, int launchMode,
                   std::int64_t now);

  // The whole file.
  std::string BuildText();
  int urlCount() const { return urls_; }
  int leftOutWithoutScheme() const { return leftOutWithoutScheme_; }
  int leftOutTooLong() const { return leftOutTooLong_; }
  // Writes the file, or leaves it untouched when the sitemap exceeds the protocol's limits.
  Result WriteSitemapFile(const std::string& path);
  void WriteUrlEntries(const MenuNode* node, std::string& out);
  // The absolute address of a link, or empty when it gives no entry (`why` tells the cases the user
  // is told of).
  std::string MakeAddress(std::string_view link, LeftOut* why = nullptr) const;
  // "%04d-%02d-%02d" of the date the mode asks for; empty when there is none.
  std::string MakeLastmodText() const;

 private:
  const MenuNode* root_;
  const GlobalSettings& settings_;
  XmlSitemapSettings values_;
  int launchMode_;
  std::int64_t now_;
  int urls_ = 0;
  int leftOutWithoutScheme_ = 0;
  int leftOutTooLong_ = 0;
};

// Whether the domain names a site the protocol takes: "http://" or "https://" with a host after it.
bool IsSiteDomain(std::string_view domain);
// & ' " > < as the protocol's entities.
std::string XmlEscapeUrl(std::string_view text);
// The index-th non-empty ";"-separated entry of the list; empty beyond the last.
std::string GetChangefreqName(int index, std::string_view list);
// The protocol's change frequencies, in the order the dialog lists them.
inline constexpr const char* kChangefreqNames = "always;hourly;daily;weekly;monthly;yearly;never";
// Bytes a URL may not carry as they are (blanks, control characters, non-ASCII) as %XX escapes.
std::string PercentEncodeUrl(std::string_view text);

}  // namespace ob
