#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_attribute_struct;
struct xml_node_struct;
struct xml_parse_result;
}  // namespace pugi

namespace ob {

// Outcome of loading or saving a whole XML document. Nothing in this adaptor throws: every failure
// of the parser, the file system or memory ends up as one of these.
enum class XmlStatus {
  Ok = 0,
  FileError,    // missing, unreadable or unwritable file
  ParseError,   // not well-formed
  DtdRefused,   // a document type declaration: never read, never resolved
  TooLarge,     // beyond the size limit given to the loader
  OutOfMemory,
  Empty,        // no document element
  WriteError,   // the document could not be serialised
};

const char* XmlStatusText(XmlStatus status);

// What went wrong in the last load: the status, the parser's or the file system's description and,
// for a document that is not well-formed, where the parser stopped (byte offset from the start of
// the file, and the line and column counted from 1; 0 where unknown).
struct XmlError {
  XmlStatus status = XmlStatus::Ok;
  std::string description;
  long long offset = -1;
  int line = 0;
  int column = 0;

  // "line 3, column 7: <description>", or the description alone.
  std::string Text() const;
};

// A handle on one attribute of an element, for walking an element's attributes in order; null past
// the last one. The texts stay valid as long as the document does.
class XmlAttribute {
 public:
  XmlAttribute() = default;
  explicit operator bool() const { return attr_ != nullptr; }
  const char* Name() const;
  const char* Value() const;
  XmlAttribute Next() const;

 private:
  friend class XmlNode;
  explicit XmlAttribute(pugi::xml_attribute_struct* attr) : attr_(attr) {}
  pugi::xml_attribute_struct* attr_ = nullptr;
};

// A handle on one node of an XmlDocument; cheap to copy, null when default-made or when a query
// finds nothing. Every operation on a null handle fails softly (empty text, null node, false).
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool IsNull() const { return node_ == nullptr; }
  bool operator==(const XmlNode& other) const { return node_ == other.node_; }

  bool IsElement() const;
  std::string_view Name() const;

  // First child element with this name (exact), else null.
  XmlNode Child(std::string_view name) const;
  // Child elements in document order; text and other nodes are skipped.
  std::vector<XmlNode> ChildElements() const;
  XmlNode FirstChildElement() const;
  XmlNode NextSiblingElement() const;

  // Text content: the concatenated text of every descendant text or CDATA node.
  std::string Text() const;
  // The same text without a copy where the node holds a single text node (the usual case), else
  // copied into scratch; valid while the document and scratch are.
  std::string_view TextView(std::string& scratch) const;
  // The name as the document holds it ("" for a null node).
  const char* NameText() const;
  XmlAttribute FirstAttribute() const;
  // Replaces the children by one text node (none for an empty text).
  bool SetText(std::string_view text);

  // Appends a child element / a text node; null / false on failure.
  XmlNode AppendElement(std::string_view name);
  bool AppendText(std::string_view text);

  // Attributes keep the order in which they are first set.
  bool SetAttribute(std::string_view name, std::string_view value);
  bool SetAttribute(std::string_view name, int value);
  // Booleans are written as "-1" and "0", as the menu files have always held them.
  bool SetAttributeBool(std::string_view name, bool value);
  // Adds an attribute the element does not have yet, without looking for one of that name (the
  // writer of a fresh element); use SetAttribute when it may exist.
  bool AppendAttribute(std::string_view name, std::string_view value);
  bool HasAttribute(std::string_view name) const;
  // The attribute's value; empty when missing.
  std::string Attribute(std::string_view name) const;
  // False (and out untouched) when the attribute is missing.
  bool GetAttribute(std::string_view name, std::string& out) const;

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

// An XML document in memory. Loading never reads a DTD and never resolves an external entity (a
// document carrying a DOCTYPE is refused); text between elements that is only white space is
// dropped on loading, and line ends inside values are kept as they are. Saving writes UTF-8 with no
// re-indentation: the text nodes the caller appended are the only white space in the output.
class XmlDocument {
 public:
  // Inputs beyond this are refused before parsing (a menu of 20,000 items is a few dozen MB).
  static constexpr std::size_t kDefaultMaxBytes = std::size_t(512) << 20;

  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  void Clear();

  XmlStatus LoadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxBytes);
  XmlStatus LoadBytes(std::string_view bytes, std::size_t maxBytes = kDefaultMaxBytes);

  // Writes through an AtomicFile (platform/AtomicFile.h): a failed save leaves any previous file
  // untouched, and a read-only file is not replaced (FileError).
  // A document whose text would pass `maxBytes` is refused (TooLarge) before anything is written.
  // `reason`, when given, receives why a file error happened ("cannot replace <file>: Permission
  // denied").
  XmlStatus SaveFile(const std::string& path, std::size_t maxBytes = kDefaultMaxBytes,
                     std::string* reason = nullptr) const;
  // The serialised document (UTF-8, no byte-order mark).
  std::string SaveToString() const;

  // Appends the declaration <?xml version="1.0" encoding="utf-8"?>.
  bool AppendDeclaration();
  // Appends an element at the top level (the document element when it is the first).
  XmlNode AppendElement(std::string_view name);
  // First top-level element with this name, else null.
  XmlNode Child(std::string_view name) const;
  // The document element, null when there is none.
  XmlNode DocumentElement() const;

  // Error detail of the last load (parser message and offset), empty after success.
  const std::string& LastError() const { return lastError_; }
  // The same with its parts apart, for a message that names the line of the file.
  const XmlError& LastErrorDetail() const { return error_; }

 private:
  XmlStatus Checked(const pugi::xml_parse_result& result, std::string_view bytes, const std::string* path);
  XmlStatus Fail(XmlStatus status, std::string description);
  std::unique_ptr<pugi::xml_document> doc_;
  std::string lastError_;
  XmlError error_;
};

}  // namespace ob
