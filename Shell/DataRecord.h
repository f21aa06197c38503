#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// A small record of "key=value" lines in the data folder, such as
// "notifications.dat": read whole, changed, and written back atomically.
// The record names the range of each of its numbers: a value of a named key
// that is not a whole decimal number inside its range makes the record
// damaged, and a damaged record reads as empty (it starts afresh) with a log
// line that says which key held what.
class DataRecord {
 public:
  typedef std::map<std::string, std::string> Values;

  struct Range {
    const char* key;
    long long min;
    long long max;
  };

  // name is the save name ("notifications" for "notifications.dat");
  // comment heads the file.
  DataRecord(const std::string& name, const std::string& comment,
             std::initializer_list<Range> ranges = {})
      : name(name), comment(comment), ranges(ranges) {}

  // The values; none when the file is missing, damaged or there is no data folder.
  Values read() const;
  // False, with a log line, when the record could not be written.
  bool write(const Values& values) const;

  // The number under the key, 0 when it is missing or not a whole number
  // (a record that was read has only numbers inside their ranges).
  static long long number(const Values& values, const char* key);
  static std::string text(const Values& values, const char* key);
  // Whether the text is a whole decimal number from min to max.
  static bool parseNumber(const std::string& text, long long min, long long max, long long& value);

 private:
  std::string path() const;

  std::string name;
  std::string comment;
  std::vector<Range> ranges;
};
