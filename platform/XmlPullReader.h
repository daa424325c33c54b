#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// A strict pull reader over the bytes of a whole XML document, for readers that build their model
// while they walk and hold no tree. It reads the subset of XML 1.0 that files written here use: a
// UTF-8 document (byte-order mark allowed), prolog with declaration, comments and processing
// instructions, one root element, attributes in either quote, CDATA sections, character references
// and the five predefined entity references. It gives the same names, attribute values and texts as
// XmlDocument's loading does (text that is only white space is dropped, white space characters in
// attribute values become spaces, line ends in text stay as they are). Anything else (a document type
// declaration, another encoding, a name outside ASCII, an unknown entity, a document that is not
// well-formed) makes it stop with kUnsupported, so that the caller can hand the file to XmlDocument,
// which accepts or refuses it with its full error detail. The bytes are never changed and must
// outlive the reader; a NUL byte must follow them (as it follows a std::string's or XmlFileBytes'
// bytes), so that the scans stop there without counting. Texts that need decoding are kept by the
// reader until it is destroyed.
class XmlPullReader {
 public:
  enum Token { kStart, kEnd, kText, kDone, kUnsupported };

  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  explicit XmlPullReader(std::string_view bytes);
  ~XmlPullReader();
  XmlPullReader(const XmlPullReader&) = delete;
  XmlPullReader& operator=(const XmlPullReader&) = delete;

  // The next token. A self-closing element gives kStart and then kEnd. After kUnsupported or kDone
  // every further call gives the same.
  Token Next();

  // The element's name after kStart and kEnd; its attributes in document order after kStart.
  std::string_view Name() const { return name_; }
  std::span<const Attribute> Attributes() const { return attributes_; }
  // The value of the first attribute of that name (the first counts, as in XmlNode::GetAttribute).
  bool FindAttribute(std::string_view name, std::string_view& value) const;
  // A run of text (not only white space) or a CDATA section's content after kText.
  std::string_view Text() const { return text_; }

  // After kStart: reads to the element's end and gives the text of every text and CDATA node within
  // it, nested elements' included (XmlNode::Text). False when the reader stopped on the way.
  bool ElementText(std::string_view& text);
  // After kStart: reads to the element's end. False when the reader stopped on the way.
  bool SkipElement();

  // Offset of the byte after the last token read (for a self-closing element, after its "/>").
  std::size_t Offset() const { return static_cast<std::size_t>(pos_ - begin_); }
  // Offset of the '<' of the last start tag read.
  std::size_t TagOffset() const { return static_cast<std::size_t>(tag_ - begin_); }
  // The element whose kStart was just read is self-closing (its kEnd comes next).
  bool SelfClosing() const { return pendingEnd_; }
  // Moves on to `offset`, past bytes the caller knows to form whole elements and text only, in the
  // element now open (it compared them with bytes this reader read earlier inside an element).
  void SkipTo(std::size_t offset) { pos_ = begin_ + offset; }
  // After kStart of an element that is not self-closing: moves on to `offset`, the end of the
  // element, whose bytes from TagOffset() the caller compared with a whole element read earlier.
  void FinishElementAt(std::size_t offset) {
    pos_ = begin_ + offset;
    open_.pop_back();
  }
  const char* Bytes() const { return begin_; }
  std::size_t Size() const { return static_cast<std::size_t>(end_ - begin_); }
  // Elements open around the reader's position.
  std::size_t Depth() const { return open_.size(); }

 private:
  Token Fail();
  bool ReadStartTag();
  bool ReadEndTag();
  bool ReadAttributeValue(char quote, std::string_view& value);
  bool SkipPi();
  bool ReadName(std::string_view& name);
  // Decodes [from, to) into kept storage: references always, white space characters too for an
  // attribute value; false on a reference this reader does not accept.
  bool Decode(const char* from, const char* to, bool attribute, std::string_view& out);
  char* Keep(std::size_t size);

  const char* begin_;
  const char* pos_;
  const char* tag_ = nullptr;
  const char* end_;
  bool rootSeen_ = false;
  bool pendingEnd_ = false;
  bool stopped_ = false;
  Token stoppedAs_ = kDone;
  std::string_view name_;
  std::string_view text_;
  std::vector<Attribute> attributes_;
  std::vector<std::string_view> open_;
  std::vector<std::unique_ptr<char[]>> kept_;
  char* keepPos_ = nullptr;
  std::size_t keepLeft_ = 0;
};

// The bytes of a whole file, read at once for an XmlPullReader (a NUL byte follows them).
class XmlFileBytes {
 public:
  // False when the file cannot be opened or read, is no regular file or is larger than maxBytes.
  bool Load(const std::string& path, std::size_t maxBytes);
  std::string_view View() const { return std::string_view(data_.get(), size_); }
  void Clear() {
    data_.reset();
    size_ = 0;
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace ob
