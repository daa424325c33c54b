#pragma once

#include <string>
#include <string_view>

namespace ob {

struct MenuReadResult;

// Reads a whole menu file from its bytes as ReadMenuDocument reads it from a parsed XmlDocument,
// but while it pulls the file's tokens (platform/XmlPullReader.h): no tree of the document is built,
// so opening a file costs the file's bytes and the menu, and popups and items written alike are
// gathered once. True with `out` filled when the file was read. False when the file holds anything
// the pull reader leaves to XmlDocument, or a section is missing, out of the order files are written
// in or cannot be read: the caller then reads the file through XmlDocument and ReadMenuDocument,
// which read or refuse it with their full detail. documentFolder is the folder of the file; a NUL
// byte must follow the bytes (XmlPullReader).
bool StreamMenuDocument(std::string_view bytes, const std::string& documentFolder, MenuReadResult& out);

}  // namespace ob
