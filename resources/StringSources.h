#pragma once

// Raw text of each deliverable's string table: lines "id name<TAB>text" (the name may be left out),
// where the text may use
// \r, \n, \t and \\ escapes. Built from resources/strings/<name>/*.tsv.
namespace ob::strings {
const char* orbaluneSource();
const char* tessarineSource();
const char* addinSource();
}  // namespace ob::strings
