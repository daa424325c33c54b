/*
 * Computes where the preview's pane, rulers and browser go, and answers small questions about the
 * shown document: whether rulers suit it, what to call its saved source, and which encoding row
 * matches its charset. Everything here is a plain function of its arguments plus one constant
 * table. The ruler rectangles are the base of the layout: the browser area and the reset origin
 * are both derived from their edges.
 */
#include "app/preview/PreviewLayout.h"

#include "model/ValueText.h"

namespace ob {

ViewRect HorzRulerRect(bool paneShown) {
  const int top = paneShown ? kPaneHeight : 0;
  return {kRulerThickness, top, 3000, top + kRulerThickness};
}

ViewRect VertRulerRect(bool paneShown) {
  const int top = (paneShown ? kPaneHeight : 0) + kRulerThickness;
  return {0, top, kRulerThickness, 3000};
}

// Without the pane this gives (22, 22), with it (22, 43).
std::array<int, 2> ResetRulerOrigin(bool paneShown) {
  return {VertRulerRect(paneShown).right + 2, HorzRulerRect(paneShown).bottom + 2};
}

// The space is cut from the top and left in turn. For 800 x 600 with pane, rulers and inset, the
// pane takes rows 0 to 21, the horizontal ruler 21 to 41 and the vertical one columns 0 to 20; the
// browser gets (21, 42, 799, 599).
PreviewLayoutResult LayoutPreview(const PreviewLayoutInput& in) {
  PreviewLayoutResult out;
  ViewRect area{0, 0, in.width, in.height};
  if (in.paneShown) {
    out.pane = {0, 0, in.width, kPaneHeight};
    area.top = kPaneHeight;
  }
  out.horzRuler = HorzRulerRect(in.paneShown);
  out.vertRuler = VertRulerRect(in.paneShown);
  if (in.rulersShown) {
    area.left = out.vertRuler.right;
    area.top = out.horzRuler.bottom;
    if (in.inset) area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  }
  // A view smaller than its pane and rulers would give negative sizes; the browser collapses to
  // zero width or height instead. With rulers and a width of 10, right moves from 10 to 20.
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  out.browser = area;
  return out;
}

bool IsPageForRulers(std::string_view url, bool isUrl, bool exists, bool isDirectory) {
  if (isUrl) return true;
  if (!exists || isDirectory) return false;
  const std::size_t dot = url.rfind('.');
  const std::size_t slash = url.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, as in "/a.b/readme", so the file has no
  // extension and passes.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return true;
  const std::string ext = ToLowerAscii(url.substr(dot));
  return ext != ".pdf" && ext != ".doc";
}

std::string ViewSourceName(std::string_view locationName) {
  std::string name(locationName);
  // Tested before the suffix is added, or an empty name would end up as ".htm". "index" becomes
  // "index.htm", while "page.html" already contains ".htm" and stays.
  if (name.empty()) return "ErrPg.htm";
  if (name.find(".htm") == std::string::npos) name += ".htm";
  if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) return "ErrPg.htm";
  // Names made of dots only never name a file of their own.
  if (name.find_first_not_of('.') == std::string::npos) return "ErrPg.htm";
  return name;
}

// The row position is part of the contract: it is added to kFirstEncodingCommand, and
// kAutoSelectRow must stay the index of "auto-select". Inserting a row shifts every later command.
const std::array<PageEncoding, kEncodingCount>& PageEncodings() {
  static const std::array<PageEncoding, kEncodingCount> table{{
      {"Arabic (ASMO 708)", "ASMO-708"},
      {"Arabic (DOS)", "DOS-720"},
      {"Arabic (ISO)", "iso-8859-6"},
      {"Arabic (Windows)", "windows-1256"},
      {"Auto-Select", "auto-select"},
      {"Baltic (ISO)", "iso-8859-4"},
      {"Baltic (Windows)", "windows-1257"},
      {"Central European (DOS)", "ibm852"},
      {"Central European (ISO)", "iso-8859-2"},
      {"Central European (Windows)", "windows-1250"},
      {"Chinese Simplified (GB18030)", "GB18030"},
      {"Chinese Simplified (GB2312)", "gb2312"},
      {"Chinese Simplified (HZ)", "hz-gb-2312"},
      {"Chinese Traditional (Big5)", "big5"},
      {"Cyrillic (DOS)", "cp866"},
      {"Cyrillic (ISO)", "iso-8859-5"},
      {"Cyrillic (KOI8-R)", "koi8-r"},
      {"Cyrillic (KOI8-U)", "koi8-u"},
      {"Cyrillic (Windows)", "windows-1251"},
      {"Greek (ISO)", "iso-8859-7"},
      {"Greek (Windows)", "windows-1253"},
      {"Hebrew (DOS)", "DOS-862"},
      {"Hebrew (ISO-Logical)", "iso-8859-8-i"},
      {"Hebrew (ISO-Visual)", "iso-8859-8"},
      {"Hebrew (Windows)", "windows-1255"},
      {"Japanese (EUC)", "euc-jp"},
      {"Japanese (Shift-JIS)", "shift_jis"},
      {"Korean", "ks_c_5601-1987"},
      {"Thai (Windows)", "windows-874"},
      {"Turkish (ISO)", "iso-8859-9"},
      {"Turkish (Windows)", "windows-1254"},
      {"Unicode (UTF-8)", "utf-8"},
      {"User Defined", "x-user-defined"},
      {"Vietnamese (Windows)", "windows-1258"},
      {"Western European (ISO)", "iso-8859-1"},
      {"Western European (Windows)", "windows-1252"},
  }};
  return table;
}

// Case counts: "utf-8" gives row 31, but "UTF-8" falls back to row 4.
int EncodingRowOf(std::string_view charset) {
  const auto& table = PageEncodings();
  for (int i = 0; i < kEncodingCount; ++i)
    if (charset == table[i].charset) return i;
  return kAutoSelectRow;
}

}  // namespace ob
