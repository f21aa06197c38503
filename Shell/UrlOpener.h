#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Opens web links in the desktop's browser with "xdg-open". The link goes to
// the program as one argument of an argument list; no shell ever sees it.
// Only http and https links made of the characters a URL may hold are
// opened; anything else is refused with a log line.
class UrlOpener {
 public:
  static UrlOpener* instance();

  // True when the opener was started (whether the browser then shows the
  // page is the desktop's business).
  bool open(const std::string& url);
  static bool isAllowed(const std::string& url);

  // The program that opens links (tests put a recording one in place).
  void setProgram(const std::string& program) { this->program = program; }
  const std::string& getProgram() const { return program; }
  // Waits for the openers started so far to finish.
  void waitForChildren();

 private:
  UrlOpener() : program("xdg-open") {}
  void reapFinished();

  std::string program;
  std::vector<pid_t> children;
};
