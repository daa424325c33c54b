#pragma once

#include "platform/PageCodec.h"
#include "site/NGAnchorTokenizer.h"
#include "site/NGTypes.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <memory_resource>
#include <mutex>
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
// Run may be called on a worker thread; Stop (any thread) ends it before the next page or anchor, and
// Pause holds it there until Resume or Stop.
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
  void Stop();
  bool running() const { return Running.load() != 0; }
  // The scan goes no further than its next page or anchor until Resume (or Stop) is called.
  void Pause();
  void Resume();
  // The scan is waiting at a page or anchor for Resume or Stop: it reads and reports nothing.
  bool held() const { return held_.load(); }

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
  // The anchors of a level's pages, kept from when their titles were read until their scan: their
  // bytes one after the other, in the order the pages are queued, and their offsets in them. One
  // buffer serves a level and then the level after the next, so keeping them allocates nothing
  // page by page and their scan reads them front to back.
  struct LevelAnchors {
    std::string bytes;
    std::vector<NGAnchorSpan> spans;
    std::size_t size() const { return bytes.size() + spans.size() * sizeof(NGAnchorSpan); }
    void clear() {
      bytes.clear();
      spans.clear();
    }
  };
  // Where one page's anchors are in its level's buffer.
  struct PageAnchors {
    bool kept = false;     // the page was read whole and its anchors are kept
    bool descend = true;   // the page is to be scanned (not one of a folder met under another address)
    const PageCodec* codec = nullptr;  // how the anchors' bytes read (null: ASCII only)
    std::size_t bytesBegin = 0, spansBegin = 0, spansEnd = 0;
  };
  static constexpr int kNoPage = -1;  // a link target that passes no filter or leads to no page of the site

  // A real folder of the site as the file system gave it, once for the run: its entries with their
  // types as listed (DT_REG, DT_LNK, ...), and the address folder whose pages are scanned in it.
  using Listing = std::unordered_map<std::string, unsigned char>;
  struct Folder {
    std::string real;
    bool listed = false;
    Listing entries;
    bool owned = false;
    std::string owner;  // a case-ruled address folder
  };
  // A (case-ruled) address: the file it leads to (through links), the real folder of its own folder
  // and whether it lies outside the root (file and folder then empty); and the number of its page,
  // kNoPage when it names no page of the site. Pages are numbered as they are met.
  struct PageEntry {
    int id = kNoPage;
    bool outside = false;
    std::pmr::string file;
    Folder* folder = nullptr;
  };

  // Where an anchor's target leads: the path in its shortest form, the query or fragment after it,
  // and whether the path was resolved from the page's folder or the root (its web path is then the
  // path below the root). False when it names no file.
  struct Target {
    std::string path;        // the query or fragment after the path included
    std::size_t pathEnd = 0;  // where the path ends
    std::string_view suffix;
    bool fromPage = false;
  };
  bool ResolveTarget(std::string_view href, const std::string& folder, Target& out);
  // The key of a case-ruled address in the table of pages (it may view `address` or pageKey_).
  std::string_view PageKey(std::string_view address);
  void ReadTitleOf(NGLink& record, const std::pmr::string& realFile);

  // The page of a normalised address (the case rule is applied here); `page` receives its entry.
  int PageId(const std::string& path, PageEntry** page = nullptr);
  // The entry of a case-ruled address, located when it is first met.
  PageEntry& PageAt(const std::string& address);
  // The address with the case rule the user chose applied.
  std::string CaseRuled(std::string_view address) const;
  // Claims the real folder of a (case-ruled) address for its address folder; false when another
  // address folder holds it, and the page is then not scanned.
  bool ClaimFolder(PageEntry& page, const std::string& address);
  std::string WebPathOf(const std::string& target) const;
  bool InsideRoot(const std::string& realPath) const;
  // The entry of that name, else one whose name differs only in case; null when there is none.
  const Listing::value_type* FindEntry(Folder& folder, std::string_view name);
  void LocateIn(Folder& folder, std::string_view name, PageEntry& out);
  // Opens a page for reading through its folder, kept open while the run goes on; -1 on failure.
  int OpenPage(std::string_view realFile);
  void CloseFolders();
  // The real folder of an address folder; null when there is none.
  Folder* RealFolder(const std::string& folder);
  void Locate(const std::string& path, PageEntry& out);
  // The page's bytes made readable: a UTF-16 page becomes UTF-8 text, any other ends at its first
  // zero byte. The codec that reads its pieces; null when they are ASCII only.
  const PageCodec* ReadAsText(std::string& page);
  PageCodec* CachedCodec(std::string_view page, const DetectedEncoding& detected);

  NGTypeFilter filter_;
  bool haveFilter_ = false;
  std::string realRoot_;  // the site root resolved through links, no trailing separator
  std::string startPath_;
  std::string rootText_;  // the site root as typed, no trailing separator
  // What the file system said, kept for the run: real folder -> its record; address folder -> its
  // real folder.
  std::unordered_map<std::string, Folder> folders_;
  std::unordered_map<std::string, Folder*> realFolders_;
  // Folders the pages are opened from, most recently used first, and a bounded number of them.
  static constexpr std::size_t kOpenFolderMax = 128;
  struct OpenFolder {
    int fd;
    std::list<std::string>::iterator use;
  };
  std::list<std::string> folderUse_;
  std::unordered_map<std::string_view, OpenFolder> folderFds_;  // keys view folderUse_
  // The tables of the run take their keys and texts from one arena: thousands are made and none is
  // dropped before the run ends. The hash is not declared noexcept so that the standard library
  // keeps each key's hash in its node: a look-up then walks its bucket comparing stored hashes, not
  // hashing every key it passes (which read nodes all over a large table).
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
  };
  template <class Value>
  using TextMap = std::pmr::unordered_map<std::pmr::string, Value, TextHash, TextEqual>;
  struct RunTables {
    std::pmr::monotonic_buffer_resource arena;
    TextMap<PageEntry> pages{&arena};
  };
  std::unique_ptr<RunTables> tables_ = std::make_unique<RunTables>();
  // In tables_: pages, a case-ruled address (its key, PageKey) -> its entry.
  std::vector<char> visited_;                     // by page number: taken in this run
  // The codecs met in this run, by encoding and declared charset; pages of one site mostly share one.
  std::unordered_map<std::string, std::unique_ptr<PageCodec>> codecs_;
  // Anchors of pages read whole for their titles, waiting for their scan (bounded by level). They
  // travel beside the pages queued by Run, one for each, so a page's scan finds them without a
  // look-up.
  static constexpr std::size_t kCachedPageMax = 256 * 1024;
  static constexpr std::size_t kLevelCacheBytes = 32 * 1024 * 1024;
  // Gives back the anchors of the page ReadTitle read last, which no queued page took.
  void DropTitleAnchors();
  PageAnchors titleAnchors_;                  // of the page ReadTitle read last, in nextLevel_
  LevelAnchors currentLevel_, nextLevel_;     // the anchors of Run's pages of this and the next level
  std::vector<PageAnchors> currentAnchors_;   // beside Run's pages of this level
  std::vector<PageAnchors> nextAnchors_;      // beside Run's pages of the next level
  const std::vector<NGLink>* runNext_ = nullptr;  // Run's next level, while it runs
  PageAnchors* pending_ = nullptr;            // beside the page Run is scanning
  // Buffers kept from page to page: the page being scanned and the one read for its title.
  std::string page_;
  std::string titlePage_;
  std::string pageKey_;
  std::string lowered_;
  std::string joined_, decoded_;
  Target target_;
  NGAnchorTokenizer pageTokens_;
  NGAnchorTokenizer titleTokens_;
  NGScanProgress progress_;
  std::mutex pauseMutex_;
  std::condition_variable pauseChanged_;
  std::atomic<bool> paused_{false};  // changed under pauseMutex_
  std::atomic<bool> held_{false};
};

}  // namespace ob
