#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ob {

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ViewRect&) const = default;
};

// Where the preview view puts its notice pane, rulers and browser, in the view's own coordinates.
struct PreviewLayoutInput {
  int width = 0, height = 0;
  bool paneShown = false;
  bool rulersShown = false;
  bool inset = false;  // rulers over a document that is not a page: the browser one pixel inside
};
struct PreviewLayoutResult {
  ViewRect pane;        // empty when hidden
  ViewRect horzRuler;   // the ruler rectangles as the painter keeps them (wide enough for any view)
  ViewRect vertRuler;
  ViewRect browser;
};
inline constexpr int kPaneHeight = 21;
inline constexpr int kRulerThickness = 20;
inline constexpr std::array<int, 6> kPaneSlideHeights{1, 3, 6, 10, 15, 21};

PreviewLayoutResult LayoutPreview(const PreviewLayoutInput& in);
// The ruler rectangles for the pane's state: (20, 0, 3000, 20) and (0, 20, 20, 3000), or moved
// down by the pane.
ViewRect HorzRulerRect(bool paneShown);
ViewRect VertRulerRect(bool paneShown);
// The origin Reset puts back: two pixels beyond both rulers.
std::array<int, 2> ResetRulerOrigin(bool paneShown);

// Whether the rulers can follow a document: an address, or an existing file that is not a folder
// and not a .pdf or .doc file.
bool IsPageForRulers(std::string_view url, bool isUrl, bool exists, bool isDirectory);

// The file name View Source writes the page's source under: the document's name with ".htm" when
// it holds none; "ErrPg.htm" when that name is empty or holds a character no file name may hold.
std::string ViewSourceName(std::string_view locationName);

// The page encodings of the encoding menu: 36 rows, command 33053 + row.
inline constexpr int kFirstEncodingCommand = 33053;
inline constexpr int kEncodingCount = 36;
inline constexpr int kAutoSelectRow = 4;
struct PageEncoding {
  const char* menuText;
  const char* charset;
};
const std::array<PageEncoding, kEncodingCount>& PageEncodings();
// The row whose charset is exactly the text; the Auto-Select row when none is.
int EncodingRowOf(std::string_view charset);

}  // namespace ob
