/*
 * Turns an XML property list into JSON by letting libxml2 build a tree and walking it recursively.
 * readFile() loads the text and passes it to parse(), which rejects malformed XML and inline DTD
 * content, steps inside the plist wrapper and hands the first element to convert(). The first
 * failure stops the walk and its message travels up through the error string, so a caller gets a
 * whole value or none, never a partial one.
 */
#include "Platform/KVPlist.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Platform/KVFiles.h"

namespace kv {
namespace plist {

namespace {

// The root is at depth 0, so depth 64 still converts and 65 is refused; this bounds the recursion
// of convert().
const size_t MAX_DEPTH = 64;

bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string textOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

const xmlNode* nextElement(const xmlNode* node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

bool convert(const xmlNode* node, size_t depth, nlohmann::json& out, std::string& error) {
  if (depth > MAX_DEPTH) {
    error = "the property list is nested too deeply";
    return false;
  }
  if (named(node, "dict")) {
    out = nlohmann::json::object();
    // Keys and values are sibling elements, so each round consumes two: for key a, integer 1, key
    // b, true, the first round stores a and moves key onto the integer, and the loop step then
    // lands on b. nextElement() skips the whitespace and comments between them.
    for (const xmlNode* key = nextElement(node->children); key;
         key = nextElement(key->next)) {
      if (!named(key, "key")) {
        error = "a dict entry has no key";
        return false;
      }
      const xmlNode* value = nextElement(key->next);
      if (!value) {
        error = "the key \"" + textOf(key) + "\" has no value";
        return false;
      }
      nlohmann::json converted;
      if (!convert(value, depth + 1, converted, error)) return false;
      // A repeated key overwrites the earlier value.
      out[textOf(key)] = std::move(converted);
      key = value;
    }
    return true;
  }
  if (named(node, "array")) {
    out = nlohmann::json::array();
    for (const xmlNode* item = nextElement(node->children); item; item = nextElement(item->next)) {
      nlohmann::json converted;
      if (!convert(item, depth + 1, converted, error)) return false;
      out.push_back(std::move(converted));
    }
    return true;
  }
  if (named(node, "string") || named(node, "date")) {
    out = textOf(node);
    return true;
  }
  if (named(node, "data")) {
    std::string base64;
    for (char c : textOf(node)) {
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') base64 += c;
    }
    out = base64;
    return true;
  }
  if (named(node, "integer")) {
    std::string text = trimmed(textOf(node));
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll() stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. Overflow is told by errno, which is cleared beforehand because strtoll() does not
    // reset it on success.
    if (text.empty() || *end != '\0' || errno == ERANGE) {
      error = "\"" + text + "\" is not an integer";
      return false;
    }
    out = value;
    return true;
  }
  if (named(node, "real")) {
    std::string text = trimmed(textOf(node));
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') {
      error = "\"" + text + "\" is not a number";
      return false;
    }
    out = value;
    return true;
  }
  if (named(node, "true")) {
    out = true;
    return true;
  }
  if (named(node, "false")) {
    out = false;
    return true;
  }
  error = std::string("unknown element <") + reinterpret_cast<const char*>(node->name) + ">";
  return false;
}

}  // namespace

std::optional<nlohmann::json> parse(const std::string& xml, std::string* error) {
  std::string why;
  std::optional<nlohmann::json> result;
  xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "plist.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    why = "not well-formed XML";
  } else if (doc->intSubset && doc->intSubset->children) {
    why = "the document declares entities or other DTD content";
  } else {
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (root && named(root, "plist")) root = nextElement(root->children);
    if (!root) {
      why = "the property list is empty";
    } else {
      nlohmann::json value;
      if (convert(root, 0, value, why)) result = std::move(value);
    }
  }
  // The tree can go only now, since convert() reads nodes that belong to it; the JSON holds its
  // own copies.
  if (doc) xmlFreeDoc(doc);
  if (!result && error) *error = why;
  return result;
}

std::optional<nlohmann::json> readFile(const std::string& path, std::string* error) {
  std::string problem;
  auto text = files::read(path, 4u << 20, &problem);
  if (!text) {
    if (error) *error = "cannot read " + path + (problem.empty() ? "" : ": " + problem);
    return std::nullopt;
  }
  return parse(*text, error);
}

}  // namespace plist
}  // namespace kv
