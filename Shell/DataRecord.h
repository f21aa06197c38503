#pragma once

#include <map>
#include <string>

// A small record of "key=value" lines in the data folder, such as
// "notifications.dat": read whole, changed, and written back atomically.
class DataRecord {
 public:
  typedef std::map<std::string, std::string> Values;

  // name is the save name ("notifications" for "notifications.dat");
  // comment heads the file.
  DataRecord(const std::string& name, const std::string& comment) : name(name), comment(comment) {}

  // The values; none when the file is missing or there is no data folder.
  Values read() const;
  // False, with a log line, when the record could not be written.
  bool write(const Values& values) const;

  static long long number(const Values& values, const char* key);
  static std::string text(const Values& values, const char* key);

 private:
  std::string path() const;

  std::string name;
  std::string comment;
};
