/*
 * Wraps a pugixml tree so that callers see only small handles and status codes. A load clears the
 * document, reads the input within a size limit, parses it and passes the result through Checked,
 * which either accepts the tree or empties it through Fail with the error recorded. Node and
 * attribute handles are bare pointers into that tree, so clearing, reloading or destroying the
 * document leaves them dangling. Saving serialises once to measure the output and a second time
 * into an AtomicFile that is committed only after every write succeeded.
 */
#include "platform/XmlDocument.h"

#include "platform/AtomicFile.h"

#include <pugixml.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace ob {

namespace {

// Whitespace-only text between elements is dropped; line ends inside values are kept as written (no
// end-of-line folding), so a value holding CR LF reads back exactly. DOCTYPE nodes are parsed only
// so that the loader can refuse them: pugixml never expands anything but the predefined entities
// and character references.
constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_doctype;

// The declaration is written only when the document holds one.
constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

// Handles store the raw pugixml pointer, which lets the header get by with forward declarations;
// this turns one back into a usable node at no cost.
pugi::xml_node Wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// A name as the C string pugixml wants, without allocating for the short names of menu files.
class CName {
 public:
  // Names of up to 63 bytes fit in small_ with their terminator; longer ones go to large_. Because
  // ptr_ may point into the object itself, a copy would refer to the original's buffer, so the
  // code below uses it as a temporary that lives just for the pugixml call.
  explicit CName(std::string_view s) {
    if (s.size() < sizeof small_) {
      s.copy(small_, s.size());
      small_[s.size()] = '\0';
      ptr_ = small_;
    } else {
      large_.assign(s);
      ptr_ = large_.c_str();
    }
  }
  const char* c_str() const { return ptr_; }

 private:
  char small_[64];
  std::string large_;
  const char* ptr_;
};

// The view has no terminator, so its length bounds the comparison and the name must then end at
// that point. With wanted "item", the name "items" matches four characters but has 's' where the
// end should be, and is rejected.
bool NameIs(const char* name, std::string_view wanted) {
  return std::strncmp(name, wanted.data(), wanted.size()) == 0 && name[wanted.size()] == '\0';
}

bool IsText(const pugi::xml_node& n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Appends to the caller's string by reference, so that string must outlive the writer.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

// Collects the serialised text into large blocks so that a big menu is written in few calls.
class CountingWriter : public pugi::xml_writer {
 public:
  void write(const void*, size_t size) override { bytes += size; }
  std::size_t bytes = 0;
};

// Gathers pugixml's small chunks in a 1 MiB buffer before writing to a descriptor it does not own
// or close. The destructor does not flush, so Finish must be called to get the last block out and
// to learn whether all writes succeeded.
class FdWriter : public pugi::xml_writer {
 public:
  explicit FdWriter(int fd) : fd_(fd) { buffer_.reserve(kBlock); }
  void write(const void* data, size_t size) override {
    // Flushing first keeps the bytes in order, also when the new chunk bypasses the buffer. With
    // 1,000,000 bytes held, a chunk of 100,000 would pass 1,048,576, so the held bytes go out and
    // the chunk starts a new block.
    if (buffer_.size() + size > kBlock) Flush();
    if (size >= kBlock) {
      WriteAll(static_cast<const char*>(data), size);
    } else {
      buffer_.append(static_cast<const char*>(data), size);
    }
  }
  bool Finish() {
    Flush();
    return ok;
  }
  bool ok = true;

 private:
  static constexpr size_t kBlock = size_t(1) << 20;
  void Flush() {
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  void WriteAll(const char* p, size_t size) {
    // A write may take just part of the data, so the loop carries on from where it stopped. Once
    // ok is false it stays false and later calls do nothing, which keeps data from being written
    // after a gap.
    while (ok && size > 0) {
      ssize_t n = ::write(fd_, p, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      p += n;
      size -= static_cast<size_t>(n);
    }
  }
  int fd_;
  std::string buffer_;
};

}  // namespace

const char* XmlStatusText(XmlStatus status) {
  switch (status) {
    case XmlStatus::Ok: return "ok";
    case XmlStatus::FileError: return "the file cannot be read or written";
    case XmlStatus::ParseError: return "the document is not well-formed XML";
    case XmlStatus::DtdRefused: return "the document carries a document type declaration";
    case XmlStatus::TooLarge: return "the document is too large";
    case XmlStatus::OutOfMemory: return "out of memory";
    case XmlStatus::Empty: return "the document has no root element";
    case XmlStatus::WriteError: return "the document cannot be written";
  }
  // The switch has no default, so a compiler can warn about a status without a text; this line
  // serves values outside the enumeration.
  return "unknown";
}

// ---- XmlNode ----

bool XmlNode::IsElement() const { return node_ && Wrap(node_).type() == pugi::node_element; }

// The view points into the document's own storage and lasts no longer than the node and its name
// do.
std::string_view XmlNode::Name() const {
  if (!node_) return {};
  return Wrap(node_).name();
}

XmlNode XmlNode::Child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node c = Wrap(node_).first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && NameIs(c.name(), name)) return XmlNode(c.internal_object());
  }
  return {};
}

std::vector<XmlNode> XmlNode::ChildElements() const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  for (pugi::xml_node c = Wrap(node_).first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
  }
  return out;
}

XmlNode XmlNode::FirstChildElement() const {
  if (!node_) return {};
  for (pugi::xml_node c = Wrap(node_).first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) return XmlNode(c.internal_object());
  }
  return {};
}

// Starts after this node, so FirstChildElement followed by repeated calls visits the child
// elements in order without building the vector that ChildElements returns.
XmlNode XmlNode::NextSiblingElement() const {
  if (!node_) return {};
  for (pugi::xml_node c = Wrap(node_).next_sibling(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) return XmlNode(c.internal_object());
  }
  return {};
}

std::string XmlNode::Text() const {
  if (!node_) return {};
  pugi::xml_node n = Wrap(node_);
  // A handle on a text node itself yields its value; the search below looks only at children.
  if (IsText(n)) return n.value();
  pugi::xml_node first = n.first_child();
  if (!first) return {};
  // The usual case: one text child.
  if (IsText(first) && !first.next_sibling()) return first.value();
  // Otherwise walk the subtree without recursion (nesting depth is the file's choice).
  std::string out;
  // Depth-first walk: go down while there are children, otherwise climb until an ancestor has a
  // next sibling. For <a>x<b>y</b>z</a> it takes x, enters b for y, climbs back to b, moves on to
  // z and gives "xyz".
  pugi::xml_node cur = first;
  while (cur) {
    if (IsText(cur)) out += cur.value();
    if (cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur && !cur.next_sibling()) {
      cur = cur.parent();
      // Reaching the starting node means its subtree is done; climbing further would bring in text
      // from its siblings.
      if (cur == n) return out;
    }
    if (cur) cur = cur.next_sibling();
  }
  return out;
}

// Repeats the short cuts of Text so that they can return a view into the document. Such a view
// goes stale when that text is changed or removed; scratch is written only in the fallback, which
// a null node also takes.
std::string_view XmlNode::TextView(std::string& scratch) const {
  if (node_) {
    pugi::xml_node n = Wrap(node_);
    if (IsText(n)) return n.value();
    pugi::xml_node first = n.first_child();
    if (!first) return {};
    if (IsText(first) && !first.next_sibling()) return first.value();
  }
  scratch = Text();
  return scratch;
}

const char* XmlNode::NameText() const { return node_ ? Wrap(node_).name() : ""; }

XmlAttribute XmlNode::FirstAttribute() const {
  return node_ ? XmlAttribute(Wrap(node_).first_attribute().internal_object()) : XmlAttribute();
}

// pugixml answers a null attribute with an empty string, so neither accessor needs a check of its
// own.
const char* XmlAttribute::Name() const { return pugi::xml_attribute(attr_).name(); }
const char* XmlAttribute::Value() const { return pugi::xml_attribute(attr_).value(); }
XmlAttribute XmlAttribute::Next() const {
  return attr_ ? XmlAttribute(pugi::xml_attribute(attr_).next_attribute().internal_object()) : XmlAttribute();
}

bool XmlNode::SetText(std::string_view text) {
  if (!node_) return false;
  pugi::xml_node n = Wrap(node_);
  // All children go, elements included, so handles into the old subtree must not be used
  // afterwards. The removal comes before the new text is added, and a failure to add it leaves the
  // node without its former content.
  while (n.first_child()) {
    if (!n.remove_child(n.first_child())) return false;
  }
  if (text.empty()) return true;
  pugi::xml_node t = n.append_child(pugi::node_pcdata);
  return t && t.set_value(text.data(), text.size());
}

XmlNode XmlNode::AppendElement(std::string_view name) {
  if (!node_ || name.empty()) return {};
  // pugixml copies the name into the tree, so the temporary CName may end with this statement.
  pugi::xml_node c = Wrap(node_).append_child(CName(name).c_str());
  return c ? XmlNode(c.internal_object()) : XmlNode();
}

bool XmlNode::AppendText(std::string_view text) {
  if (!node_) return false;
  pugi::xml_node t = Wrap(node_).append_child(pugi::node_pcdata);
  // The length is passed along because a string_view need not end in a zero byte.
  return t && t.set_value(text.data(), text.size());
}

bool XmlNode::SetAttribute(std::string_view name, std::string_view value) {
  if (!IsElement() || name.empty()) return false;
  pugi::xml_node n = Wrap(node_);
  pugi::xml_attribute a;
  // An existing attribute is changed where it stands, which keeps its position; a new one is added
  // at the end. The scan makes each call linear in the number of attributes, a cost
  // AppendAttribute avoids.
  for (pugi::xml_attribute c = n.first_attribute(); c; c = c.next_attribute()) {
    if (NameIs(c.name(), name)) {
      a = c;
      break;
    }
  }
  if (!a) a = n.append_attribute(CName(name).c_str());
  return a && a.set_value(value.data(), value.size());
}

bool XmlNode::AppendAttribute(std::string_view name, std::string_view value) {
  if (!IsElement() || name.empty()) return false;
  pugi::xml_attribute a = Wrap(node_).append_attribute(CName(name).c_str());
  return a && a.set_value(value.data(), value.size());
}

bool XmlNode::SetAttribute(std::string_view name, int value) {
  // The temporary string lives until the full call returns, long enough for the view to be copied
  // into the document.
  return SetAttribute(name, std::string_view(std::to_string(value)));
}

bool XmlNode::SetAttributeBool(std::string_view name, bool value) {
  return SetAttribute(name, std::string_view(value ? "-1" : "0"));
}

bool XmlNode::HasAttribute(std::string_view name) const {
  if (!node_) return false;
  for (pugi::xml_attribute a = Wrap(node_).first_attribute(); a; a = a.next_attribute()) {
    if (NameIs(a.name(), name)) return true;
  }
  return false;
}

// A missing attribute and one with an empty value look the same here; GetAttribute and
// HasAttribute tell them apart.
std::string XmlNode::Attribute(std::string_view name) const {
  std::string out;
  GetAttribute(name, out);
  return out;
}

bool XmlNode::GetAttribute(std::string_view name, std::string& out) const {
  if (!node_) return false;
  for (pugi::xml_attribute a = Wrap(node_).first_attribute(); a; a = a.next_attribute()) {
    if (NameIs(a.name(), name)) {
      out = a.value();
      return true;
    }
  }
  return false;
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defined here because the header only forward-declares pugi::xml_document, and unique_ptr needs
// the complete type to delete it.
XmlDocument::~XmlDocument() = default;

// Both loaders start here, so the error details of an earlier load, its position included, do not
// carry over.
void XmlDocument::Clear() {
  doc_->reset();
  lastError_.clear();
  error_ = XmlError();
}

std::string XmlError::Text() const {
  // The line stays 0 for failures that have no place in the text, such as a file that cannot be
  // opened.
  if (line <= 0) return description;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + description;
}

// Empties the tree so that a failed load leaves no partial document to query. Offset, line and
// column are not touched here; Checked fills them in afterwards for a parse error.
XmlStatus XmlDocument::Fail(XmlStatus status, std::string description) {
  doc_->reset();
  error_.status = status;
  error_.description = std::move(description);
  lastError_ = error_.description;
  return status;
}

namespace {

// Line and column (from 1) of a byte offset, counting the bytes before it.
void CountLines(std::string_view bytes, long long offset, int& line, int& column) {
  line = 1;
  column = 1;
  const std::size_t end = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(offset));
  for (std::size_t i = 0; i < end; ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      ++column;  // characters, not the continuation bytes of UTF-8
    }
  }
}

// The first `limit` bytes of a file, to place a parse error in it.
std::string ReadHead(const std::string& path, long long limit) {
  std::string head;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return head;
  head.resize(static_cast<std::size_t>(std::max<long long>(limit, 0)));
  std::size_t got = 0;
  while (got < head.size()) {
    ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // End of file or a read error ends the loop, and the head is then cut to the bytes that did
    // arrive.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  head.resize(got);
  return head;
}

}  // namespace

XmlStatus XmlDocument::LoadFile(const std::string& path, std::size_t maxBytes) {
  Clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(XmlStatus::FileError, std::strerror(errno));
  struct stat st {};
  // The size from fstat drives both the limit check and the allocation, and it is meaningful for
  // regular files; directories, pipes and devices are turned away.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(XmlStatus::FileError, "not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Fail(XmlStatus::TooLarge, "file too large");
  }
  std::size_t size = static_cast<std::size_t>(st.st_size);
  // The parser works in place on a buffer it then owns, so a large menu is held only once.
  void* buffer = pugi::get_memory_allocation_function()(size ? size : 1);
  // The buffer comes from pugixml's own allocator because pugixml will release it; memory from
  // elsewhere would not match its deallocation function.
  if (!buffer) {
    ::close(fd);
    return Fail(XmlStatus::OutOfMemory, "out of memory");
  }
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, static_cast<char*>(buffer) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // The file can shrink between fstat and the last read. The parser has not taken the buffer yet,
  // so it must be freed here; after the in-place load below, the document owns it even if parsing
  // fails.
  if (got != size) {
    pugi::get_memory_deallocation_function()(buffer);
    return Fail(XmlStatus::FileError, "short read");
  }
  pugi::xml_parse_result r = doc_->load_buffer_inplace_own(buffer, size, kParseFlags, pugi::encoding_auto);
  return Checked(r, {}, &path);
}

XmlStatus XmlDocument::LoadBytes(std::string_view bytes, std::size_t maxBytes) {
  Clear();
  if (bytes.size() > maxBytes) return Fail(XmlStatus::TooLarge, "document too large");
  // load_buffer parses a private copy, so the caller's bytes are unchanged and Checked can count
  // lines in them directly.
  pugi::xml_parse_result r = doc_->load_buffer(bytes.data(), bytes.size(), kParseFlags, pugi::encoding_auto);
  return Checked(r, bytes, nullptr);
}

// Maps the parser's result and refuses what parsed but is not acceptable. The bytes (or the file
// they came from, which the parser has changed in place) place a parse error.
XmlStatus XmlDocument::Checked(const pugi::xml_parse_result& r, std::string_view bytes, const std::string* path) {
  if (r.status != pugi::status_ok) {
    if (r.status == pugi::status_out_of_memory) return Fail(XmlStatus::OutOfMemory, r.description());
    // Fail runs first because it sets the status and the texts; the position is added afterwards,
    // and lastError_ is replaced below by a version that includes the offset. The description is a
    // constant string of pugixml, so it survives the reset of the document.
    Fail(XmlStatus::ParseError, r.description());
    error_.offset = static_cast<long long>(r.offset);
    if (path) {
      // In-place parsing has altered the buffer and the reset has dropped it, so the bytes before
      // the error are read from the file again.
      const std::string head = ReadHead(*path, error_.offset);
      CountLines(head, error_.offset, error_.line, error_.column);
    } else {
      CountLines(bytes, error_.offset, error_.line, error_.column);
    }
    lastError_ = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return XmlStatus::ParseError;
  }
  // A DOCTYPE can stand only at the top level, so the document's direct children are all that need
  // checking. This runs after a successful parse, and Fail then discards the whole tree.
  for (pugi::xml_node c = doc_->first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_doctype) {
      return Fail(XmlStatus::DtdRefused, "document type declarations are not accepted");
    }
  }
  if (!doc_->document_element()) return Fail(XmlStatus::Empty, "no root element");
  return XmlStatus::Ok;
}

// Returns its status without recording it, so LastError still describes the last load. The reason
// is passed only to the AtomicFile calls; an empty path, an oversized document or an exception
// while serialising leaves it as the caller had it.
XmlStatus XmlDocument::SaveFile(const std::string& requested, std::size_t maxBytes, std::string* reason) const {
  if (requested.empty()) return XmlStatus::FileError;
  // Counted first, so that a file the loader would refuse is never written at all.
  try {
    CountingWriter counter;
    // Format and encoding must match the second save below, or the measured size would not be the
    // size written.
    doc_->save(counter, "", kFormat, pugi::encoding_utf8);
    if (counter.bytes > maxBytes) return XmlStatus::TooLarge;
  } catch (...) {
    return XmlStatus::WriteError;
  }
  AtomicFile file;
  if (!file.Open(requested, reason)) return XmlStatus::FileError;
  bool ok = true;
  try {
    FdWriter writer(file.fd());
    doc_->save(writer, "", kFormat, pugi::encoding_utf8);
    // Finish belongs inside the try block and before Commit: it writes the bytes still buffered
    // and reports any earlier write error.
    ok = writer.Finish();
  } catch (...) {
    ok = false;
  }
  if (!ok || !file.Commit(reason)) return XmlStatus::WriteError;
  return XmlStatus::Ok;
}

std::string XmlDocument::SaveToString() const {
  std::string out;
  try {
    StringWriter writer(out);
    doc_->save(writer, "", kFormat, pugi::encoding_utf8);
  } catch (...) {
    // An exception midway would leave a truncated document in the string; callers get an empty one
    // instead.
    out.clear();
  }
  return out;
}

// The node is added at the end of the document, so this has to be called before the root element
// is appended for the declaration to come first.
bool XmlDocument::AppendDeclaration() {
  pugi::xml_node d = doc_->append_child(pugi::node_declaration);
  if (!d) return false;
  return d.append_attribute("version").set_value("1.0") && d.append_attribute("encoding").set_value("utf-8");
}

// Does not check for an existing root: a second call adds another top-level element, while
// DocumentElement keeps returning the first.
XmlNode XmlDocument::AppendElement(std::string_view name) {
  if (name.empty()) return {};
  pugi::xml_node c = doc_->append_child(CName(name).c_str());
  return c ? XmlNode(c.internal_object()) : XmlNode();
}

XmlNode XmlDocument::Child(std::string_view name) const {
  for (pugi::xml_node c = doc_->first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && NameIs(c.name(), name)) return XmlNode(c.internal_object());
  }
  return {};
}

XmlNode XmlDocument::DocumentElement() const {
  pugi::xml_node e = doc_->document_element();
  return e ? XmlNode(e.internal_object()) : XmlNode();
}

}  // namespace ob
