#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Shell/Platform.h"

// A platform for tests: it records every message box and answers each from
// a script of button indices (the box's default once the script runs out)
// and reports the system version it is given.
// Installed while it lives.
class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform() : version(DESKTOP_SYSTEM_VERSION) {
    previous = Platform::instance();
    Platform::install(this);
  }
  ~ScriptedPlatform() override { Platform::install(previous == this ? nullptr : previous); }

  int showMessageBox(const MessageBox& box) override {
    boxes.push_back(box);
    if (answers.empty()) return box.defaultButton;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string systemVersion() const override { return version; }

  // The titles of the boxes shown so far.
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const MessageBox& box : boxes) out.push_back(box.title);
    return out;
  }

  std::deque<int> answers;
  std::vector<MessageBox> boxes;
  std::string version;

 private:
  Platform* previous;
};
