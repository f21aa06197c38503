/*
 * Reads lines of text as fields: a caller opens its stream with openLayoutFile, then calls
 * readFields until it returns false.
 */
#include "Misc/ContentWhere.h"
#include "Misc/TextFields.h"

#include <boost/algorithm/string.hpp>

#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

std::vector<std::string> splitFields(const std::string& text, char separator) {
  std::vector<std::string> fields;
  boost::split(fields, text, [separator](char c) { return c == separator; });
  return fields;
}

std::string trimmed(const std::string& text) { return boost::trim_copy(text); }

bool readFields(std::istream& in, char separator, std::vector<std::string>& fields) {
  std::string line;
  if (!std::getline(in, line)) return false;
  // A blank line still counts as a line: it gives one empty field and the result true. The trim
  // comes before the split, so a separator that is itself white space gives no empty field at
  // either end.
  fields = splitFields(trimmed(line), separator);
  return true;
}

void openLayoutFile(std::ifstream& in, const std::string& name) {
  std::string path = ResourcePaths::instance()->resolve(name, true);
  bool fileFound = fileExists(in, path);
  if (!fileFound) {
    Log::game("Layout file not found: %s (%s)%s", name.c_str(), path.c_str(),
              ContentWhere::suffix().c_str());
  }
  QUARVL_ASSERT(fileFound);
}
