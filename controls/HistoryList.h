#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ob {

// The recent texts of a history combo box, most recent first, and their place in the profile
// (values "#0", "#1" ... and "Count" in one section).
class HistoryList {
 public:
  void SetHistorySection(std::string section, int maximum) {
    section_ = std::move(section);
    maximum_ = maximum;
  }
  const std::string& section() const { return section_; }
  int maximum() const { return maximum_; }

  std::vector<std::string>& entries() { return entries_; }
  const std::vector<std::string>& entries() const { return entries_; }

  // Puts the text at the top: an equal entry (case-insensitive unless asked) is removed first, an
  // empty text is not inserted, and the list is cut to the maximum.
  void AddText(std::string_view text, bool caseSensitive);

  // Replaces the section with the entries; the number written. Without a section nothing is
  // written (an empty name would otherwise address the whole profile) and the result is 0.
  int SaveHistory() const;
  // Appends the stored entries (at most the maximum, empty ones skipped); the number added.
  int LoadHistory();

 private:
  std::string section_;
  int maximum_ = 16;
  std::vector<std::string> entries_;
};

}  // namespace ob
