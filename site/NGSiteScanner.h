#pragma once

#include "platform/PageCodec.h"
#include "site/NGAnchorTokenizer.h"
#include "site/NGTypes.h"

#include <atomic>
#include <list>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ob {

// Where a running scan stands, for a progress bar.
struct NGScanProgress {
  int level = 0;         // link level being collected
  int pagesScanned = 0;  // pages read so far
  int pagesQueued = 0;   // pages known so far (read or waiting)
  int linksFound = 0;
  std::string page;      // the page about to be read
};

// Crawler of a site kept in local files: from one page it reads every page breadth-first, one link
// level per pass, takes the anchors whose targets are local files of the chosen type that were not
// seen before, and hands each as a link record to the virtual operations. It builds nothing itself.
//
// Links are read as the browser reads them: in the page's encoding (byte-order mark, then the
// charset it declares, then UTF-8 or Windows-1252 as its bytes say), with character references
// decoded in texts and targets and "%XX" escapes in targets, and every target resolved to its
// shortest form ("./" and "../" taken out) before it is compared, kept or shown. A page is known by
// that address: two addresses are two pages even when one is a symbolic link to the other, and
// each gets its item. Descent is guarded by folder: the pages of a real folder are scanned for links
// only under the first address that led into it, so a folder link that loops back ends the way
// instead of the scan. Files are found as a case-insensitive file system would find them (links
// written in another case than the file on disk still lead to it), and no file outside the site root
// is ever read or listed.
//
// Run may be called on a worker thread; Stop (any thread) ends it before the next page or anchor.
class NGSiteScanner {
 public:
  NGSiteScanner();
  virtual ~NGSiteScanner();
  NGSiteScanner(const NGSiteScanner&) = delete;
  NGSiteScanner& operator=(const NGSiteScanner&) = delete;

  // The scan's parameters and the filters of their file type (copied).
  void SetParameters(const NGParameters& params, const NGTypeFilterMap& filters);
  const NGParameters& parameters() const { return Params; }

  void Run(const std::string& startFile);
  // 1 scanned, 0 no path or unreadable, -1 beyond the last level or stopped while reading. Pages
  // met before in the run (by Run or an earlier ScanPage) are not taken again.
  int ScanPage(NGLink& page, std::vector<NGLink>& next);
  bool PassesTypeFilter(std::string_view path) const;
  void Stop() { Running.store(0); }
  bool running() const { return Running.load() != 0; }

  // The text helpers of the scan, on a page's bytes: a page ends at its first zero byte.
  static bool ReadWholeFile(const std::string& path, std::string& text);
  static std::string StripComments(std::string_view text);
  static std::string StripScripts(std::string_view text);
  static std::string StripTags(std::string_view text);
  static std::string CollapseBlanks(std::string_view text);
  static std::string ExtractTitle(std::string_view text);
  // Folder and file-name parts; the separator is whichever of '\' and '/' comes last.
  static void SplitPath(std::string_view path, std::string& folder, std::string& fileName);
  // Removes leading "../" from href, cutting folder back one component each.
  static void ResolveParentRefs(std::string& folder, std::string& href);
  // folder and href joined with one '/'; backslashes become '/'.
  static std::string JoinPath(std::string_view folder, std::string_view href);
  static void JoinPath(std::string_view folder, std::string_view href, std::string& out);

  void ReadTitle(NGLink& record);
  // The file on disk for a path as a link wrote it: the path itself when it exists, else the path
  // found component by component without regard to case; empty when there is none or when it lies
  // outside the site root (then `outside` is set).
  std::string LocateFile(const std::string& path, bool* outside = nullptr);

 protected:
  virtual void LinkAdded(NGLink& record) {}
  virtual void BeginLevel(NGLink& first) {}
  virtual void InsertLink(NGLink& record) {}
  virtual void DropPages(std::vector<NGLink>& pages) { pages.clear(); }
  virtual void PageScanned(NGLink page) {}
  virtual void AdoptStartPage(NGLink& start) {}
  // Called before every page and after every new link.
  virtual void ProgressChanged(const NGScanProgress& progress) {}
  // Between pages and anchors: true while the scan may go on.
  bool PumpMessages();

  int CurrentLevel = -1;
  int ParentLevel = 0;
  int ParentIndex = 0;
  NGParameters Params;
  std::atomic<int> Running{1};

 private:
  // A page's anchors kept from when its title was read until its scan: the anchors' bytes one
  // after the other and their offsets in them.
  struct PageAnchors {
    bool kept = false;     // the page was read whole and its anchors are here
    bool descend = true;   // the page is to be scanned (not one of a folder met under another address)
    const PageCodec* codec = nullptr;  // how the anchors' bytes read (null: ASCII only)
    std::string bytes;
    std::vector<NGAnchorSpan> spans;
    std::size_t size() const { return bytes.size() + spans.size() * sizeof(NGAnchorSpan); }
  };
  static constexpr int kNoPage = -1;  // a link target that passes no filter or leads to no page of the site

  // The number of the page a path leads to (one file reached through different spellings is one
  // page), or kNoPage; pages are numbered as they are met.
  // What the file system says of an address: the file it leads to (through links) and the real
  // folder it is in (its own folder resolved through links); both empty when there is none or it
  // lies outside the root (then `outside` is set).
  struct Located {
    std::string file;
    std::string folder;
    bool outside = false;
  };
  struct LocatedEntry {
    std::pmr::string file;
    std::pmr::string folder;
    bool outside = false;
  };

  // Where an anchor's target leads: the path in its shortest form, the query or fragment after it,
  // and whether the path was resolved from the page's folder or the root (its web path is then the
  // path below the root). False when it names no file.
  struct Target {
    std::string path;
    std::string_view suffix;
    bool fromPage = false;
  };
  bool ResolveTarget(std::string_view href, const std::string& folder, Target& out) const;
  int FolderId(const std::string& folder);
  void ReadTitleOf(NGLink& record, const std::pmr::string& realFile);

  // Take a normalised address; the case rule is applied here. `located` receives what the file
  // system said of the page.
  int PageId(const std::string& path, const LocatedEntry** located = nullptr);
  std::string MakeVisitKey(const std::string& address, const LocatedEntry** located = nullptr);
  // The address with the case rule the user chose applied.
  std::string CaseRuled(std::string_view address) const;
  // Claims the real folder of a (case-ruled) address for its address folder; false when another
  // address folder holds it, and the page is then not scanned.
  bool ClaimFolder(const LocatedEntry& found, const std::string& address);
  std::string WebPathOf(const std::string& target) const;
  bool InsideRoot(const std::string& realPath) const;
  // A folder's entries with their types as the folder listing gives them (DT_REG, DT_LNK, ...).
  using Listing = std::unordered_map<std::string, unsigned char>;
  const Listing& FolderListing(const std::string& realFolder);
  // The entry of that name, else one whose name differs only in case; null when there is none.
  const Listing::value_type* FindEntry(const std::string& realFolder, std::string_view name);
  void LocateIn(const std::string& realFolder, std::string_view name, Located& out);
  // Opens a page for reading through its folder, kept open while the run goes on; -1 on failure.
  int OpenPage(std::string_view realFile);
  void CloseFolders();
  std::string RealFolder(const std::string& folder);
  const LocatedEntry& LocateEntry(const std::string& path);
  Located Locate(const std::string& path);
  // The page's bytes made readable: a UTF-16 page becomes UTF-8 text, any other ends at its first
  // zero byte. The codec that reads its pieces; null when they are ASCII only.
  const PageCodec* ReadAsText(std::string& page);
  PageCodec* CachedCodec(std::string_view page, const DetectedEncoding& detected);

  NGTypeFilter filter_;
  bool haveFilter_ = false;
  std::string realRoot_;  // the site root resolved through links, no trailing separator
  std::string startPath_;
  std::string rootText_;  // the site root as typed, no trailing separator
  // What the file system said, kept for the run: every page is looked up several times.
  std::unordered_map<std::string, Listing> listings_;
  // Folders the pages are opened from, most recently used first, and a bounded number of them.
  static constexpr std::size_t kOpenFolderMax = 128;
  struct OpenFolder {
    int fd;
    std::list<std::string>::iterator use;
  };
  std::list<std::string> folderUse_;
  std::unordered_map<std::string_view, OpenFolder> folderFds_;  // keys view folderUse_
  std::unordered_map<std::string, std::string> realFolders_;
  // Keyed by the path as a link wrote it (the link target's case rule applied): the file found for
  // it and whether it lay outside the root. Its keys and texts, like those of the two tables
  // below, are taken from one arena for the run: thousands are made and none is dropped before the
  // run ends.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
  };
  struct TargetEntry {
    int id = kNoPage;
    const LocatedEntry* located = nullptr;
  };
  template <class Value>
  using TextMap = std::pmr::unordered_map<std::pmr::string, Value, TextHash, TextEqual>;
  struct RunTables {
    std::pmr::monotonic_buffer_resource arena;
    TextMap<LocatedEntry> located{&arena};
    TextMap<TargetEntry> targets{&arena};
    TextMap<int> pageIds{&arena};
    TextMap<int> folders{&arena};
    // Real folder -> the (case-ruled) address folder whose pages are scanned in it.
    TextMap<std::pmr::string> folderOwners{&arena};
  };
  std::unique_ptr<RunTables> tables_ = std::make_unique<RunTables>();
  // In tables_: targets, a folder's number and a link target as written -> its page number and what
  // the file system said of it, worked out once per run; pageIds, the page key -> its number;
  // folders, a page folder -> its number.
  std::vector<char> visited_;                     // by page number: taken in this run
  // The codecs met in this run, by encoding and declared charset; pages of one site mostly share one.
  std::unordered_map<std::string, std::unique_ptr<PageCodec>> codecs_;
  // Anchors of pages read whole for their titles, waiting for their scan (bounded). They travel
  // beside the pages queued by Run, one for each, so a page's scan finds them without a look-up.
  static constexpr std::size_t kCachedPageMax = 256 * 1024;
  static constexpr std::size_t kPageCacheBytes = 64 * 1024 * 1024;
  PageAnchors titleAnchors_;                  // of the page ReadTitle read last
  std::vector<PageAnchors> currentAnchors_;   // beside Run's pages of this level
  std::vector<PageAnchors> nextAnchors_;      // beside Run's pages of the next level
  const std::vector<NGLink>* runNext_ = nullptr;  // Run's next level, while it runs
  PageAnchors* pending_ = nullptr;            // beside the page Run is scanning
  std::size_t cacheBytes_ = 0;
  // Buffers kept from page to page: the page being scanned and the one read for its title.
  std::string page_;
  std::string titlePage_;
  std::string targetKey_;
  NGAnchorTokenizer pageTokens_;
  NGAnchorTokenizer titleTokens_;
  NGScanProgress progress_;
};

}  // namespace ob
