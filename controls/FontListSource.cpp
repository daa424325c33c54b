#include "controls/FontListSource.h"

namespace ob {

namespace {
FontListSource* g_source = nullptr;
}

FontListSource* CurrentFontListSource() { return g_source; }

FontListSource* SetFontListSource(FontListSource* source) {
  FontListSource* old = g_source;
  g_source = source;
  return old;
}

}  // namespace ob
