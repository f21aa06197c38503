#include "Misc/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <fstream>

#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

namespace {

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

std::string trimmedMessage(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

XmlDocument::XmlDocument(const std::string& text, const std::string& address)
    : document(nullptr), address(address) {
  // No XML_PARSE_NOENT and no XML_PARSE_DTDLOAD: entities stay unexpanded in
  // the tree and no external DTD or entity is fetched. Errors come to us, not
  // to standard error.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlResetLastError();
  document = xmlReadMemory(text.data(), static_cast<int>(text.size()), address.c_str(), nullptr,
                           options);
  if (!document) {
    const xmlError* last = xmlGetLastError();
    error = last ? trimmedMessage(last->message) : "not an XML document";
    if (last) error += " (column " + std::to_string(last->int2) + ")";
  }
}

XmlDocument::~XmlDocument() {
  if (document) xmlFreeDoc(document);
}

_xmlNode* XmlDocument::root() const { return document ? xmlDocGetRootElement(document) : nullptr; }

bool XmlDocument::isElement(const _xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xml(name));
}

bool XmlDocument::hasAttribute(const _xmlNode* element, const char* name) {
  return element && xmlHasProp(element, xml(name)) != nullptr;
}

std::string XmlDocument::attribute(const _xmlNode* element, const char* name) {
  if (!element) return std::string();
  xmlChar* value = xmlGetProp(element, xml(name));
  if (!value) return std::string();
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string XmlDocument::requiredAttribute(const _xmlNode* element, const char* name) const {
  bool attributePresent = hasAttribute(element, name);
  if (!attributePresent) {
    const char* elementName = element ? reinterpret_cast<const char*>(element->name) : "?";
    Log::game("%s: element \"%s\" lacks the attribute \"%s\"", address.c_str(), elementName, name);
  }
  QUARVL_ASSERT(attributePresent);
  return attribute(element, name);
}

std::string XmlDocument::readJoinedContentFile(const std::string& name) {
  std::ifstream stream;
  bool fileFound = fileExists(stream, ResourcePaths::instance()->resolve(name, true));
  if (!fileFound) Log::game("Content file not found: %s", name.c_str());
  QUARVL_ASSERT(fileFound);
  std::string text;
  std::string line;
  while (std::getline(stream, line)) text += line;
  return text;
}
