#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Shell/UrlOpener.h"
#include "support/TempDir.h"

// Puts a small program in place of "xdg-open" that writes, for each run, the
// number of its arguments and each argument on a line of its own, so a test
// sees exactly what the opener was given. The real opener comes back at the end.
class RecordingOpener {
 public:
  RecordingOpener() {
    previous = UrlOpener::instance()->getProgram();
    folder.write("open.sh",
                 "#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/call.$$\"\n"
                 "echo \"$#\" > \"$out\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
    std::string script = folder.file("open.sh");
    chmod(script.c_str(), 0700);
    UrlOpener::instance()->setProgram(script);
  }
  ~RecordingOpener() {
    UrlOpener::instance()->waitForChildren();
    UrlOpener::instance()->setProgram(previous);
  }

  // What each run was given, sorted (openers run side by side), once every
  // started opener has finished.
  std::vector<std::string> calls() const {
    UrlOpener::instance()->waitForChildren();
    std::vector<std::string> out;
    DIR* dir = opendir(folder.path().c_str());
    while (dir) {
      dirent* entry = readdir(dir);
      if (!entry) break;
      std::string name = entry->d_name;
      if (name.compare(0, 5, "call.") != 0) continue;
      std::ifstream in(folder.file(name));
      std::stringstream text;
      text << in.rdbuf();
      out.push_back(text.str());
    }
    if (dir) closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
  }
  const TempDir& dir() const { return folder; }

 private:
  TempDir folder;
  std::string previous;
};
