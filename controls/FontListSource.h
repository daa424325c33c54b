#pragma once

#include <string>
#include <string_view>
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

// The name a page knows an installed family by, from the name the font system lists it under: the
// foundry tag it adds where two foundries make one family ("Nimbus Mono PS [urw]") names nothing a
// browser matches and is dropped, and the font system's own generic aliases ("Sans Serif", "Serif",
// "Monospace") become the generic families of CSS ("sans-serif", "serif", "monospace").
std::string BrowserFontFamily(std::string_view listed);

// Adds the installed families, by their browser names, to a list the way the font pickers show
// them: a family with an empty name or one starting with '@' (a vertically written face) is left
// out, and one already listed (without regard to case) is not added again.
void AddFontFamilies(std::vector<std::string>& list, const std::vector<std::string>& families);
// Installs the source (not owned); null removes it. Returns the one replaced.
FontListSource* SetFontListSource(FontListSource* source);

}  // namespace ob
