#pragma once

#include <string>
#include <string_view>

namespace ob {

// Character references of a web page read as a browser reads them, in UTF-8 text: named references
// (the HTML 4 set, the one pages of every age use), decimal "&#N;" and hexadecimal "&#xH;".
//  - A numeric reference to no character (0, a surrogate, beyond U+10FFFF) gives U+FFFD; one in
//    0x80..0x9F gives the Windows-1252 character browsers show for it. Its ';' may be missing.
//  - A named reference needs its ';', except the Latin-1 ones and &amp; &lt; &gt; &quot;, which
//    browsers also take without it; inside an attribute value not when '=' follows, as there the
//    text is more likely a query ("?a=1&copy=2").
//  - Anything else, an unknown name included, stays as written.
std::string DecodeHtmlEntities(std::string_view text, bool inAttribute = false);

}  // namespace ob
