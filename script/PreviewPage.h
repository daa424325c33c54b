#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

class MenuPagelet;

// The marker comment that says where the menu goes in a user's page.
inline constexpr std::string_view kMenuMarker = "<!--~ORBLU~-->";

// The comment that lets a browser run the scripts of a page opened from the disk.
inline constexpr std::string_view kWebMarkPage = "<!-- saved from url=(0014)about:internet -->\r\n";
inline constexpr std::string_view kWebMarkInserted = "\r\n<!-- saved from url=(0014)about:internet -->\r\n";
// Shows script errors in the status line instead of a dialog.
extern const std::string_view kErrorTrapScript;

// A page made from a user's page or a stand-alone template for the designer's preview; the
// document keeps one such temporary file and deletes the one before.
std::string MakePreviewFile(MenuPagelet& document, const std::string& folder, bool standAlone);
std::string CreatePreviewFile(MenuPagelet& document, const std::string& folder, bool standAlone);
bool BuildPreviewPage(MenuPagelet& document, const std::string& path);
bool InsertIntoPage(MenuPagelet& document, const std::string& path);
// Takes the page as the preview page when it holds the marker.
bool SetPreviewPage(MenuPagelet& document, const std::string& path);
// A new designer document starts with the preview page the profile names ("Preview", "HTML Path")
// when that page still holds the marker.
void UsePreviewPageFromProfile(MenuPagelet& document);
// Byte offset of the marker in the page's text (the text as the program holds it, UTF-8), -1 when
// the page has none or cannot be read.
int FindMarker(const std::string& path);
bool DeletePreviewFile(MenuPagelet& document);

std::string GetPreviewHintText(MenuPagelet& document);
std::string GetAddCodeInclude();
// The whole file of that name in the installation's Resource folder; empty (after an error box)
// when it cannot be read.
std::string ReadResourceText(const std::string& name);

// Conversions between the single-byte ("ANSI", Windows-1252) form of a text and the program's UTF-8,
// in place. Utf8ToAnsi refuses a text with a character the single-byte form cannot hold: an error
// box says so, the text stays as it was and the result is false.
bool AnsiToUtf8(std::string& text);
bool Utf8ToAnsi(std::string& text);

// Page text operations, on the program's UTF-8 text of a page.
// Removes the script elements that hold an earlier menu's include or settings (and the line end
// after each); nothing else of the page is touched. Returns how many were removed.
int RemoveEarlierMenuScripts(std::string& page);
// Where those elements are (each with its line end), in page order. Without `withMenuCode` only the
// includes of the runtime and the settings of older menus count: the menu code of an earlier
// insertion stays.
struct TextSpan {
  std::size_t start, end;
  bool menuCode = false;  // the menu code of an earlier insertion (with its hidden link)
};
// `page` may also be a page's own bytes in a charset that keeps every ASCII byte as itself and
// reads every other byte apart from them: elements are found the same way among the ASCII bytes,
// and `asText` gives the text of an element that holds other bytes, for the rules that read it.
// With `menuCall` (MenuCallOpening of a menu's code), the menu code of that one menu counts too.
std::vector<TextSpan> EarlierMenuScripts(std::string_view page, bool withMenuCode,
                                         const std::function<std::string(std::string_view)>& asText = {},
                                         std::string_view menuCall = {});
// The opening of a menu code's calls up to its first argument, the menu's name ("qvm_bm([\"m1\","):
// what every insertion of that menu's code begins with. Empty when the code holds none.
std::string_view MenuCallOpening(std::string_view code);
// Where InsertIntoHead puts its text.
std::size_t HeadInsertionPoint(std::string_view page);
// Where the content of the page's body begins: just past its "<body ...>" tag, or past "</head>"
// in a page without one; npos for a page with neither, where nothing tells the body apart.
std::size_t BodyContentStart(std::string_view page);
// Puts the text before the first "</head>", else "<body>", else "<html>", else at the start.
void InsertIntoHead(std::string& page, std::string_view text);
// Puts the text before "</body>", or at the end when there is none.
void InsertBeforeBodyEnd(std::string& page, std::string_view text);
// Adds the inserted form of the web-mark comment after "<head>" (at the start of a page without
// one) unless the page already carries a "saved from url" comment.
void InsertWebMark(std::string& page);

}  // namespace ob
