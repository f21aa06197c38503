#pragma once

#include <string>

// Where in the content the game is reading while one lives: a layout file
// and its line, or a level and one of its objects. A reader that finds a
// picture, a font or a sound missing adds suffix() to its message, so that
// the message names the file that asked for it. They nest; the innermost
// one counts.
class ContentWhere {
 public:
  explicit ContentWhere(const std::string& where);
  ~ContentWhere();
  ContentWhere(const ContentWhere&) = delete;
  ContentWhere& operator=(const ContentWhere&) = delete;

  // " (in <where>)" while one lives, else the empty text.
  static std::string suffix();
  // The innermost where itself; the empty text when none lives.
  static std::string current();

 private:
  std::string where;
  const ContentWhere* outer;
};
