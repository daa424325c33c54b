#pragma once

// Raw text of each deliverable's string table: lines "id<TAB>text", where the text may use
// \r, \n, \t and \\ escapes. Built from resources/strings/<name>/*.tsv.
namespace ob::strings {
const char* orbaluneSource();
const char* tessarineSource();
const char* addinSource();
}  // namespace ob::strings
