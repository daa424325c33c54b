/*
 * Keeps a bounded list of recent texts in memory and copies it to and from a profile section.
 * AddText maintains order, uniqueness and length, while SaveHistory and LoadHistory do nothing
 * until SetHistorySection has given a section name.
 */
#include "controls/HistoryList.h"

#include "platform/Profile.h"

#include <algorithm>
#include <cctype>

namespace ob {

namespace {
bool SameText(std::string_view a, std::string_view b, bool caseSensitive) {
  // Equal sizes let the loop below index both texts with one counter.
  if (a.size() != b.size()) return false;
  if (caseSensitive) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
std::string EntryKey(int i) { return "#" + std::to_string(i); }
}  // namespace

void HistoryList::AddText(std::string_view text, bool caseSensitive) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (SameText(*it, text, caseSensitive)) {
      entries_.erase(it);
      // The erase invalidates the iterator, so the loop must stop here.
      break;
    }
  }
  if (!text.empty()) entries_.insert(entries_.begin(), std::string(text));
  while (static_cast<int>(entries_.size()) > std::max(maximum_, 0)) entries_.pop_back();
}

int HistoryList::SaveHistory() const {
  if (section_.empty()) return 0;
  Profile& profile = Profile::Get();
  // Clearing first keeps keys of an earlier, longer list from surviving.
  profile.DeleteSection(section_);
  int written = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (profile.WriteString(section_, EntryKey(static_cast<int>(i)), entries_[i])) ++written;
  }
  profile.WriteInt(section_, "Count", written);
  return written;
}

int HistoryList::LoadHistory() {
  if (section_.empty()) return 0;
  const Profile& profile = Profile::Get();
  const int n = profile.GetInt(section_, "Count", 0);
  int added = 0;
  // An empty stored text is skipped but still uses up one of the indexes. Existing entries are
  // neither cleared nor compared.
  for (int i = 0; i < maximum_ && i < n; ++i) {
    std::string text = profile.GetString(section_, EntryKey(i));
    if (!text.empty()) {
      entries_.push_back(std::move(text));
      ++added;
    }
  }
  return added;
}

}  // namespace ob
