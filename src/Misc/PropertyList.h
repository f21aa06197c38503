#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A value of an XML property list: text, a number, a truth value, an array
// or a dictionary. Dates and data are kept as the text they are written as.
class PlistValue {
 public:
  enum Kind { None, String, Integer, Real, Boolean, Date, Data, Array, Dictionary };

  PlistValue() : kind(None), integer(0), real(0.0), boolean(false) {}

  Kind getKind() const { return kind; }
  bool isDictionary() const { return kind == Dictionary; }
  const std::string& text() const { return string; }
  long long asInteger() const { return integer; }
  double asReal() const { return real; }
  bool asBoolean() const { return boolean; }
  const std::vector<PlistValue>& items() const { return array; }
  const std::map<std::string, PlistValue>& entries() const { return dictionary; }

  // The value stored under the key of a dictionary; nullptr when there is none.
  const PlistValue* find(const std::string& key) const;
  // The text stored under the key; empty when there is none or it is no text.
  std::string stringFor(const std::string& key) const;

 private:
  friend struct PlistBuilder;

  Kind kind;
  std::string string;
  long long integer;
  double real;
  bool boolean;
  std::vector<PlistValue> array;
  std::map<std::string, PlistValue> dictionary;
};

// Reads XML property lists, parsed as an XmlDocument: no network, no DTD
// loading, and entity declarations and references are refused, so a file
// can make the reader read nothing but itself.
class PropertyListReader {
 public:
  static const size_t MAX_FILE_SIZE = 4 * 1024 * 1024;
  static const int MAX_DEPTH = 64;

  // False, with a message naming the problem, when the file is missing or is
  // not a well-formed property list.
  static bool readFile(const std::string& path, PlistValue& root, std::string& error);
  static bool parse(const std::string& text, PlistValue& root, std::string& error);
};
