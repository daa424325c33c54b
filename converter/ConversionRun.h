#pragma once

#include "converter/PageConverter.h"
#include "converter/PageList.h"

#include <functional>
#include <string>
#include <vector>

namespace ob {

// Text ids of the converter's string table that the run uses.
namespace tsr {
inline constexpr unsigned kStatusFailed = 120;
inline constexpr unsigned kStatusDone = 121;
inline constexpr unsigned kStatusWorking = 122;
inline constexpr unsigned kStatusNoNeed = 123;
inline constexpr unsigned kStatusBelowV4 = 124;
inline constexpr unsigned kStatusBroken = 125;
inline constexpr unsigned kStatusReadOnly = 126;
inline constexpr unsigned kConvertError = 202;
inline constexpr unsigned kAskCancelRun = 203;
inline constexpr unsigned kCopyError = 207;
inline constexpr unsigned kRuntimeNotCopied = 211;
}  // namespace tsr

// The status text shown for a page's result (0: being worked on).
std::string StatusText(int code);

// The conversion of the page list, one page at a time: each page's result goes into its entry, the
// counters grow, and the folders that need the current runtime files are collected.
class ConversionRun {
 public:
  struct Counters {
    int converted = 0, belowV4 = 0, failed = 0, noNeed = 0, broken = 0;
  };
  using Converter = std::function<PageOutcome(const std::string&, const ConvertOptions&)>;

  explicit ConversionRun(ConvertOptions options, Converter converter = ConvertFile);

  // Converts entry `index` of the list. A page that fails is reported (Abort, Retry, Ignore) and on
  // Retry converted again; `working` is told before each attempt. Returns the page's result.
  int ConvertPage(PageList& list, std::size_t index, const std::function<void()>& working = {});

  // Adds the folder of a converted page when it exists and is not listed yet.
  bool AddSupportFolder(const std::string& folder);

  // A converted page whose runtime include names no folder on this disk that the runtime files
  // could be copied to (an address, or a place below a site root not found above the page).
  struct UnplacedPage {
    std::string page;
    std::string runtimeFolder;  // as the include writes it
  };

  const Counters& counters() const { return counters_; }
  const std::vector<std::string>& folders() const { return folders_; }
  const std::vector<UnplacedPage>& unplaced() const { return unplaced_; }
  // Tells the user which pages got no runtime files (nothing when every page got them).
  void ReportUnplacedPages() const;

 private:
  ConvertOptions options_;
  Converter converter_;
  Counters counters_;
  std::vector<std::string> folders_;
  std::vector<UnplacedPage> unplaced_;
};

// The five runtime files every converted page's folder needs, in copy order.
const std::vector<std::string>& SupportFileNames();

// Their source paths in the program's folder (its Resource/js folder).
std::vector<std::string> SupportFileSources(const std::string& programFolder);

// Copies the runtime files into each collected folder. A file already there with the same bytes is
// left alone; a failed copy is reported with the system's text (Abort stops all copying, Retry tries
// again, Ignore goes on). `step` is told once per file and folder. Returns false when stopped by
// Abort.
bool CopySupportFilesTo(const std::vector<std::string>& folders, const std::vector<std::string>& sources,
                        const std::function<void()>& step = {});

}  // namespace ob
