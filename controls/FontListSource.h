#pragma once

#include <string>
#include <vector>

namespace ob {

// What the font-face combo box needs of the program's font list (the libraries keep it): its
// entries in order, its "Show Listed Only" flag, and its editor. The library installs its list at
// start-up; without one the combo box offers the installed families and an editor that changes
// nothing.
class FontListSource {
 public:
  virtual ~FontListSource() = default;
  virtual std::vector<std::string> Entries() const = 0;
  virtual bool ShowListedOnly() const = 0;
  // Runs the font list editor; true when the user accepted a changed list.
  virtual bool EditFontList() = 0;
};

FontListSource* CurrentFontListSource();
// Installs the source (not owned); null removes it. Returns the one replaced.
FontListSource* SetFontListSource(FontListSource* source);

}  // namespace ob
