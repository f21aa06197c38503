#pragma once

#include <string>

struct _xmlDoc;
struct _xmlNode;

// An XML document of the game's content, parsed by libxml2 from memory with
// no network access and no DTD loading; a document whose internal subset
// declares an entity is refused, so that no value ever expands. Required
// attributes are read through requiredAttribute, which names the document,
// the element and the attribute when one is missing instead of handing on a
// null pointer.
class XmlDocument {
 public:
  // Parses the text; the address names the document in messages.
  XmlDocument(const std::string& text, const std::string& address);
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  bool isParsed() const { return document != nullptr; }
  // Well-formed, but refused for declaring an entity.
  bool isRefused() const { return refused; }
  // libxml2's message when the text did not parse, or why it was refused.
  const std::string& getError() const { return error; }
  const std::string& getAddress() const { return address; }
  // The root element; null when the text did not parse or holds none.
  _xmlNode* root() const;

  // The value of a required attribute. When the element lacks it the program
  // stops (a content error): "<address>: element "<element>" lacks the
  // attribute "<name>"" is logged, then the assertion "attributePresent".
  std::string requiredAttribute(const _xmlNode* element, const char* name) const;

  static bool isElement(const _xmlNode* node, const char* name);
  static bool hasAttribute(const _xmlNode* element, const char* name);
  // The value of an attribute; the empty text when the element lacks it.
  static std::string attribute(const _xmlNode* element, const char* name);

  // Reads a plain content file line by line and joins the lines with nothing
  // between them (a carriage return before a line break stays). A file that
  // does not open stops the program with the assertion "fileFound".
  static std::string readJoinedContentFile(const std::string& name);

 private:
  _xmlDoc* document;
  std::string address;
  std::string error;
  bool refused;
};
