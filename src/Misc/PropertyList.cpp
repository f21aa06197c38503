/*
 * Turns the text of an XML property list into a tree of PlistValue objects. A file is loaded under
 * a size limit and goes the same way as text in memory: it is parsed as XML, the root is checked
 * to be a plist with exactly one value, and that value is filled in recursively. Failures travel
 * up as false with a message in error. The helpers also use an empty error to tell a normal end
 * from a failure, so it has to be empty when the walk starts.
 */
#include "Misc/PropertyList.h"

#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Misc/DataFile.h"
#include "Misc/XmlDocument.h"

// The pointer leads into this value's own map, so it holds only as long as this value lives and
// keeps that entry.
const PlistValue* PlistValue::find(const std::string& key) const {
  if (kind != Dictionary) return nullptr;
  auto it = dictionary.find(key);
  return it == dictionary.end() ? nullptr : &it->second;
}

std::string PlistValue::stringFor(const std::string& key) const {
  const PlistValue* value = find(key);
  // Dates and data keep their text in the same field, but the kind check makes them read as empty
  // here.
  return value && value->kind == String ? value->string : std::string();
}

namespace {

bool isNamed(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

std::string nodeName(const xmlNode* node) {
  return node->name ? reinterpret_cast<const char*>(node->name) : "?";
}

std::string lineOf(const xmlNode* node) { return " (line " + std::to_string(node->line) + ")"; }

// The character data of a leaf element. Entity references and child elements
// are errors.
bool leafText(const xmlNode* element, std::string& text, std::string& error) {
  text.clear();
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content) text += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ENTITY_REF_NODE) {
      error = "entity references are not allowed" + lineOf(element);
      return false;
    } else if (child->type == XML_ELEMENT_NODE) {
      error = "<" + nodeName(element) + "> holds an element" + lineOf(element);
      return false;
    }
  }
  return true;
}

// Skips comments, processing instructions and white space between elements.
const xmlNode* nextElement(const xmlNode* node, std::string& error) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) return node;
    if (node->type == XML_ENTITY_REF_NODE) {
      error = "entity references are not allowed" + lineOf(node->parent);
      return nullptr;
    }
    if (node->type == XML_TEXT_NODE && node->content) {
      for (const xmlChar* c = node->content; *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
          error = "stray text in <" + nodeName(node->parent) + ">" + lineOf(node->parent);
          return nullptr;
        }
      }
    }
  }
  return nullptr;
}

// Text of blanks alone becomes empty, which the number checks in fill then reject.
std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// Fills a value from its element; a friend of PlistValue.
struct PlistBuilder {
  // Expects a fresh value in out. On failure out may be left partly filled; parse throws the whole
  // tree away in that case.
  static bool fill(const xmlNode* node, PlistValue& out, int depth, std::string& error) {
    // Bounds the recursion and so the stack: the top value has depth 1, depth 64 is still accepted
    // and 65 is refused.
    if (depth > PropertyListReader::MAX_DEPTH) {
      error = "values nested too deeply" + lineOf(node);
      return false;
    }
    std::string text;
    if (isNamed(node, "string")) {
      if (!leafText(node, text, error)) return false;
      out.kind = PlistValue::String;
      out.string = text;
    } else if (isNamed(node, "integer")) {
      if (!leafText(node, text, error)) return false;
      std::string number = trimmed(text);
      char* end = nullptr;
      // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
      // reject a good number.
      errno = 0;
      long long value = std::strtoll(number.c_str(), &end, 10);
      // The end check refuses trailing characters: for "12abc" reading stops at the "a". Empty
      // text needs its own test, because there end already points at the terminator.
      if (number.empty() || *end != '\0' || errno == ERANGE) {
        error = "bad integer \"" + number + "\"" + lineOf(node);
        return false;
      }
      out.kind = PlistValue::Integer;
      out.integer = value;
      // Filled as well, so that asReal works for a number written as an integer.
      out.real = static_cast<double>(value);
    } else if (isNamed(node, "real")) {
      if (!leafText(node, text, error)) return false;
      std::string number = trimmed(text);
      char* end = nullptr;
      double value = std::strtod(number.c_str(), &end);
      if (number.empty() || *end != '\0') {
        error = "bad real \"" + number + "\"" + lineOf(node);
        return false;
      }
      out.kind = PlistValue::Real;
      out.real = value;
      out.integer = static_cast<long long>(value);
    } else if (isNamed(node, "true") || isNamed(node, "false")) {
      // Called for its checks alone; the element's name decides the value.
      if (!leafText(node, text, error)) return false;
      out.kind = PlistValue::Boolean;
      out.boolean = isNamed(node, "true");
    } else if (isNamed(node, "date") || isNamed(node, "data")) {
      if (!leafText(node, text, error)) return false;
      out.kind = isNamed(node, "date") ? PlistValue::Date : PlistValue::Data;
      out.string = trimmed(text);
    } else if (isNamed(node, "array")) {
      out.kind = PlistValue::Array;
      for (const xmlNode* child = nextElement(node->children, error); child;
           child = nextElement(child->next, error)) {
        // The item is created in place and filled through a reference that is not kept, as the
        // next emplace_back may move the items.
        out.array.emplace_back();
        if (!fill(child, out.array.back(), depth + 1, error)) return false;
      }
      // The loop also ends when nextElement refuses something, which only error reveals.
      if (!error.empty()) return false;
    } else if (isNamed(node, "dict")) {
      out.kind = PlistValue::Dictionary;
      for (const xmlNode* key = nextElement(node->children, error); key;
           key = nextElement(key->next, error)) {
        if (!isNamed(key, "key")) {
          error = "<dict> holds <" + nodeName(key) + "> where a <key> belongs" + lineOf(key);
          return false;
        }
        std::string name;
        if (!leafText(key, name, error)) return false;
        const xmlNode* valueNode = nextElement(key->next, error);
        if (!valueNode) {
          // A message from nextElement, such as stray text after the key, is more exact and is
          // kept.
          if (error.empty()) error = "key \"" + name + "\" has no value" + lineOf(key);
          return false;
        }
        // Has to come before dictionary[name] below, which inserts the entry and would make every
        // key look like a duplicate.
        if (out.dictionary.count(name)) {
          error = "key \"" + name + "\" appears twice" + lineOf(key);
          return false;
        }
        if (!fill(valueNode, out.dictionary[name], depth + 1, error)) return false;
        // Steps onto the value, so that the loop moves on to the element after it: from key a past
        // its value to key b.
        key = valueNode;
      }
      if (!error.empty()) return false;
    } else {
      error = "unknown element <" + nodeName(node) + ">" + lineOf(node);
      return false;
    }
    return true;
  }
};

bool PropertyListReader::parse(const std::string& text, PlistValue& root, std::string& error) {
  root = PlistValue();
  error.clear();
  // Matters for text passed in directly; readFile has already applied the same limit while
  // loading.
  if (text.size() > MAX_FILE_SIZE) {
    error = "the file is too large";
    return false;
  }
  XmlDocument document(text, "property list");
  if (!document.isParsed()) {
    error = (document.isRefused() ? "" : "XML error: ") + document.getError();
    return false;
  }
  bool ok = false;
  const xmlNode* top = document.root();
  if (!top || !isNamed(top, "plist")) {
    error = "the root element is not <plist>";
  } else {
    const xmlNode* value = nextElement(top->children, error);
    if (!value) {
      if (error.empty()) error = "<plist> holds no value";
    } else {
      ok = PlistBuilder::fill(value, root, 1, error);
      // Looks past the value for a second one. Stray text there returns null but sets error, which
      // the branch below catches.
      if (ok && nextElement(value->next, error)) {
        error = "<plist> holds more than one value";
        ok = false;
      } else if (ok && !error.empty()) {
        ok = false;
      }
    }
  }
  // Drops a partly built tree, so a caller sees either the complete value or one of kind None.
  if (!ok) root = PlistValue();
  return ok;
}

bool PropertyListReader::readFile(const std::string& path, PlistValue& root, std::string& error) {
  std::string bytes;
  bool missing = false;
  std::string reason;
  if (!DataFile::read(path, bytes, MAX_FILE_SIZE, &missing, &reason)) {
    // parse is not reached on this path, so the old contents of root are cleared here.
    root = PlistValue();
    error = missing ? "the file does not exist" : "the file cannot be read: " + reason;
    return false;
  }
  return parse(bytes, root, error);
}
