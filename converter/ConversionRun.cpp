/*
 * Runs the converter over single pages and then brings the runtime files to where the pages need
 * them. ConvertPage stores each result in the list entry, counts it and sorts a converted page
 * into either the folder list or the unplaced pages. The folder list is in the form
 * CopySupportFilesTo takes, with SupportFileSources giving the files to copy.
 */
#include "converter/ConversionRun.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace ob {

std::string StatusText(int code) {
  switch (code) {
    case 0: return LoadString(tsr::kStatusWorking);
    case kPageError: return LoadString(tsr::kStatusFailed);
    case kPageConverted: return LoadString(tsr::kStatusDone);
    case kPageNoNeed: return LoadString(tsr::kStatusNoNeed);
    case kPageReadOnly: return LoadString(tsr::kStatusReadOnly);
    case kPageBelowV4: return LoadString(tsr::kStatusBelowV4);
    case kPageBroken: return LoadString(tsr::kStatusBroken);
    // A code without a text of its own shows as an empty status.
    default: return {};
  }
}

ConversionRun::ConversionRun(ConvertOptions options, Converter converter)
    : options_(options), converter_(std::move(converter)) {}

int ConversionRun::ConvertPage(PageList& list, std::size_t index, const std::function<void()>& working) {
  PageEntry& entry = list[index];
  // Only Retry goes round again; every other path returns at the bottom. The counters are touched
  // after that decision, so a page counts once however often it was tried.
  for (;;) {
    if (working) working();
    PageOutcome outcome = converter_(entry.path, options_);
    entry.code = outcome.code;
    switch (outcome.code) {
      case kPageError:
        if (MessageBoxResource(MB_ICONERROR | MB_ABORTRETRYIGNORE, tsr::kConvertError, entry.path, outcome.error) ==
            IDRETRY) {
          continue;
        }
        ++counters_.failed;
        break;
      case kPageConverted: {
        ++counters_.converted;
        std::error_code ec;
        // The folder is tested here because AddSupportFolder also returns false for a folder
        // already listed, which must not make the page an unplaced one.
        if (!outcome.supportFolder.empty() && fs::is_directory(ToForwardSlashes(outcome.supportFolder), ec))
          AddSupportFolder(outcome.supportFolder);
        else
          unplaced_.push_back({entry.path, outcome.runtimeFolder});
        break;
      }
      case kPageNoNeed: ++counters_.noNeed; break;
      // Read-only pages share the failed counter, though their entry keeps its own code and status
      // text.
      case kPageReadOnly: ++counters_.failed; break;
      case kPageBelowV4: ++counters_.belowV4; break;
      case kPageBroken: ++counters_.broken; break;
      default: break;
    }
    return entry.code;
  }
}

bool ConversionRun::AddSupportFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // The canonical path resolves links and dots, so two spellings of one folder compare equal below
  // and the files are copied there once.
  const fs::path real = fs::canonical(fs::path(ToForwardSlashes(folder)), ec);
  if (ec || !fs::is_directory(real, ec)) return false;
  std::string path = real.string();
  // A root folder already ends in a slash, so one is added only where it is missing.
  if (path.back() != '/') path += '/';
  if (std::find(folders_.begin(), folders_.end(), path) != folders_.end()) return false;
  folders_.push_back(path);
  return true;
}

void ConversionRun::ReportUnplacedPages() const {
  if (unplaced_.empty()) return;
  std::string lines;
  for (const UnplacedPage& p : unplaced_) lines += "\r\n" + p.page + "  (" + p.runtimeFolder + ")";
  MessageBoxResource(MB_OK | MB_ICONWARNING, tsr::kRuntimeNotCopied, lines);
}

const std::vector<std::string>& SupportFileNames() {
  static const std::vector<std::string> names = {"qvmenu.js", "qvcode.js", "qveffie.js", "qveffslip.js",
                                                 "qveffrect.js"};
  return names;
}

std::vector<std::string> SupportFileSources(const std::string& programFolder) {
  std::error_code ec;
  std::string folder = JoinPath(programFolder, "Resource/js");
  // installs made by hand sometimes have the folder in lower case
  if (!fs::is_directory(folder, ec) && fs::is_directory(JoinPath(programFolder, "resource/js"), ec)) {
    folder = JoinPath(programFolder, "resource/js");
  }
  std::vector<std::string> out;
  for (const std::string& name : SupportFileNames()) out.push_back(JoinPath(folder, name));
  return out;
}

bool CopySupportFilesTo(const std::vector<std::string>& folders, const std::vector<std::string>& sources,
                        const std::function<void()>& step) {
  for (const std::string& folder : folders) {
    for (const std::string& source : sources) {
      // Told before the comparison, so files that are skipped count too: 3 folders with 5 sources
      // give 15 steps.
      if (step) step();
      const std::string target = JoinPath(folder, PathFileNamePart(source));
      std::error_code ec;
      if (fs::exists(target, ec) && !FilesDiffer(source, target)) continue;
      // Retry repeats this copy, and Ignore leaves the loop for the next file. Abort returns at
      // once, and files copied before it stay in place.
      while (!CopyFileRetry(true, target, source, false)) {
        const int answer = MessageBoxResource(MB_ICONERROR | MB_ABORTRETRYIGNORE, tsr::kCopyError, source, target,
                                              GetLastErrorText());
        if (answer == IDABORT) return false;
        if (answer != IDRETRY) break;
      }
    }
  }
  return true;
}

}  // namespace ob
