/*
 * Holds one process-wide pointer to the current font list and turns installed family names into
 * names a browser matches. AddFontFamilies passes each name through BrowserFontFamily before it
 * filters and compares.
 */
#include "controls/FontListSource.h"

#include "platform/Encoding.h"

#include <utility>

namespace ob {

namespace {

FontListSource* g_source = nullptr;

}  // namespace

FontListSource* CurrentFontListSource() { return g_source; }

FontListSource* SetFontListSource(FontListSource* source) {
  FontListSource* old = g_source;
  g_source = source;
  return old;
}

std::string BrowserFontFamily(std::string_view listed) {
  std::string_view name = listed;
  const std::size_t open = name.rfind(" [");
  // Requiring `open > 0` keeps a name that is nothing but a tag from becoming empty.
  if (!name.empty() && name.back() == ']' && open != std::string_view::npos && open > 0) name = name.substr(0, open);
  static const std::pair<const char*, const char*> kGeneric[] = {
      {"Sans Serif", "sans-serif"}, {"Serif", "serif"}, {"Monospace", "monospace"}};
  for (const auto& [alias, generic] : kGeneric)
    if (EqualNoCaseAscii(name, alias)) return generic;
  return std::string(name);
}

void AddFontFamilies(std::vector<std::string>& list, const std::vector<std::string>& families) {
  for (const std::string& listed : families) {
    const std::string family = BrowserFontFamily(listed);
    if (family.empty() || family[0] == '@') continue;
    bool known = false;
    // The list grows as the loop runs, so "Foo [a]" and "Foo [b]" add one "Foo".
    for (const std::string& have : list) known = known || EqualNoCaseAscii(have, family);
    if (!known) list.push_back(family);
  }
}

}  // namespace ob
