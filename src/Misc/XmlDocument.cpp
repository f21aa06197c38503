#include "Misc/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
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

// The first entity the document declares, where the parse stopped.
struct Refusal {
  std::string entity;
};

// Stops the parse at the first entity declaration of the internal subset
// (general or parameter, parsed or not), before any reference to it is read.
void refuse(void* context, const xmlChar* name) {
  xmlParserCtxtPtr parser = static_cast<xmlParserCtxtPtr>(context);
  Refusal* refusal = static_cast<Refusal*>(parser->_private);
  if (refusal->entity.empty()) refusal->entity = name ? reinterpret_cast<const char*>(name) : "?";
  xmlStopParser(parser);
}

void onEntityDeclaration(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*,
                         xmlChar*) {
  refuse(context, name);
}

void onUnparsedEntityDeclaration(void* context, const xmlChar* name, const xmlChar*, const xmlChar*,
                                 const xmlChar*) {
  refuse(context, name);
}

}  // namespace

XmlDocument::XmlDocument(const std::string& text, const std::string& address)
    : document(nullptr), address(address), refused(false) {
  // No XML_PARSE_NOENT and no XML_PARSE_DTDLOAD: no external DTD or entity
  // is fetched. A document that declares an entity is refused as a whole:
  // libxml2 catches entities nested in entities, but one flat entity used
  // many times would be expanded anew on every read of a value that uses it
  // (xmlGetProp). The content has no use for entities. Errors come to us,
  // not to standard error.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    error = "the text is larger than the parser takes";
    return;
  }
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (!parser) {
    error = "out of memory";
    return;
  }
  Refusal refusal;
  parser->_private = &refusal;
  parser->sax->entityDecl = onEntityDeclaration;
  parser->sax->unparsedEntityDecl = onUnparsedEntityDeclaration;
  document = xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()), address.c_str(),
                               nullptr, options);
  if (!refusal.entity.empty()) {
    if (document) xmlFreeDoc(document);
    document = nullptr;
    refused = true;
    error = "it declares the entity \"" + refusal.entity +
            "\"; documents that declare entities are not read";
  } else if (!document) {
    const xmlError* last = xmlCtxtGetLastError(parser);
    error = last && last->message ? trimmedMessage(last->message) : "not an XML document";
    if (last && last->message) error += " (column " + std::to_string(last->int2) + ")";
  }
  xmlFreeParserCtxt(parser);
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
