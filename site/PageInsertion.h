#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

class PageCodec;

// What an insertion did besides putting the code where it was asked to.
struct InsertionNotes {
  int removed = 0;           // earlier include elements taken out
  int replacedCode = 0;      // earlier insertions of this menu's own code taken out
  bool movedIntoBody = false;  // the place chosen lay before the page's body: the code went to its start
};

// The page text after the menu was put in, and where the body code now stands. All positions are
// byte offsets into the page's text, the one unit every step here counts in.
struct InsertedPage {
  std::string text;
  std::size_t bodyStart = 0;
  std::size_t bodyEnd = 0;
  InsertionNotes notes;
};

// Puts the menu into a page's text: the body code in place of the selection [selStart, selEnd),
// or at the start of the page's body when the selection begins before it (the text chosen there
// then stays); then, when there is head code, the includes and old menu settings of earlier
// publishing runs are taken out, and so is the code of an earlier run of the same menu (other
// menus' code stays, and so does anything that overlaps the body code just put in), and the head
// code goes where the page's head ends (InsertIntoHead). Both codes are given as they go into this
// page's text (PageCodec::Generated). A selection outside the text is clamped to it.
InsertedPage InsertMenuCode(std::string_view text, std::size_t selStart, std::size_t selEnd, std::string_view head,
                            std::string_view body);
// The same insertion made in `text` itself, which becomes the result's text: a big page is not
// copied. `head` and `body` lie outside `text`.
InsertedPage InsertMenuCodeTakingText(std::string&& text, std::size_t selStart, std::size_t selEnd,
                                      std::string_view head, std::string_view body);

// The same insertion made on the page's own bytes, for a page whose codec splices bytes
// (PageCodec::splicesBytes): the page is neither decoded nor copied. The new page is the list of
// pieces, each a run of the page's bytes or of the inserted code in the page's charset; its bytes
// are those the codec writes for InsertMenuCode's text. Positions are byte offsets: the selection
// into the page (clamped to the bytes after the byte-order mark), the body code's into the new
// page.
struct SplicedPage {
  struct Piece {
    bool fromCode;  // a run of `code`, else of the page's bytes
    std::size_t start, size;
  };
  std::string code;  // the head and body code in the page's charset
  std::vector<Piece> pieces;
  std::size_t size = 0;
  std::size_t bodyStart = 0;
  std::size_t bodyEnd = 0;
  InsertionNotes notes;

  std::string_view PieceBytes(const Piece& piece, std::string_view page) const {
    return (piece.fromCode ? std::string_view(code) : page).substr(piece.start, piece.size);
  }
};
SplicedPage InsertMenuCodeIntoBytes(std::string_view page, const PageCodec& codec, std::size_t selStart,
                                    std::size_t selEnd, std::string_view head, std::string_view body);

}  // namespace ob
