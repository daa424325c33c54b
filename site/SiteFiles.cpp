/*
 * Turns text into the bytes of the chosen encoding and hands them to WriteFileAtomically; page
 * text may go through Windows-1252, while script text stays UTF-8 and the index there decides just
 * about the byte-order mark.
 */
#include "site/SiteFiles.h"

#include "platform/Encoding.h"
#include "platform/IniFile.h"

namespace ob {

bool WriteTextFile(const std::string& path, int encodingIndex, std::string_view text, std::string* error,
                   Unrepresentable unrepresentable) {
  const std::string bytes = encodingIndex == 1 ? "\xEF\xBB\xBF" + std::string(text) : Utf8ToCp1252(text, unrepresentable);
  return WriteFileAtomically(path, bytes, error);
}

bool WriteScriptFile(const std::string& path, int encodingIndex, std::string_view script, std::string* error) {
  std::string bytes = encodingIndex == 1 ? std::string(ByteOrderMark(TextEncoding::Utf8)) : std::string();
  bytes += script;
  return WriteFileAtomically(path, bytes, error);
}

}  // namespace ob
