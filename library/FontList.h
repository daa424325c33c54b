#pragma once

#include "controls/FontListSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace ob {

class Profile;

// The user's list of CSS face lists ("Times New Roman, Times, serif") offered first in every font
// face box, kept in the profile section "Font List".
class FontList : public FontListSource {
 public:
  std::vector<std::string> entries;
  int showListedOnly = 1;

  // Reads the section; without a "Count" the four default entries apply. Reading stops at the first
  // missing or empty entry.
  void Load(const Profile& profile);
  // Writes the entries, then "Count" (the number written), then the flag. Keys of a former, longer
  // list stay; "Count" keeps them from being read.
  void Save(Profile& profile) const;

  std::vector<std::string> Entries() const override { return entries; }
  bool ShowListedOnly() const override { return showListedOnly != 0; }
  // The editor is a window; the designer installs a list whose editor opens it.
  bool EditFontList() override { return false; }
};

// The process's list, loaded from the process's profile on first use.
FontList& GetFontList();
// Saves and drops the process's list (at the end of the designer's run).
void ReleaseFontList();

// The faces of an entry, split at ',' with blanks at both ends removed; empty faces are dropped.
std::vector<std::string> SplitFontEntry(std::string_view entry);
// The faces joined as an entry: ", " between them.
std::string JoinFontEntry(const std::vector<std::string>& faces);

// Selection after removing row `removed` from a list that had `count` rows: the same position, or the
// new last row when the last was removed; -1 when the list is empty afterwards.
int SelectionAfterRemove(int removed, int count);

}  // namespace ob
