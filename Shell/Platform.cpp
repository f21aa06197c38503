/*
 * Keeps one process-wide platform pointer, with a built-in fallback behind it, so that instance()
 * gives its callers something to call even before install() or after install(nullptr).
 */
#include "Shell/Platform.h"

#include "Misc/Log.h"

const char* Platform::DESKTOP_SYSTEM_VERSION = "7.0";

namespace {

// Without a display nothing can be asked: every box takes its default answer.
class HeadlessPlatform : public Platform {
 public:
  int showMessageBox(const MessageBox& box) override { return answerUnshown(box, "no display"); }
  std::string systemVersion() const override { return DESKTOP_SYSTEM_VERSION; }
};

Platform* installed = nullptr;

}  // namespace

Platform* Platform::instance() {
  static HeadlessPlatform headless;
  return installed ? installed : &headless;
}

void Platform::install(Platform* platform) { installed = platform; }

int Platform::answerUnshown(const MessageBox& box, const std::string& reason) {
  int answer = box.defaultButton;
  // An index outside the buttons falls back to the first: with three buttons, a default of 5
  // becomes 0. A box without buttons also answers 0.
  if (answer < 0 || answer >= static_cast<int>(box.buttons.size())) answer = 0;
  std::string button =
      box.buttons.empty() ? std::string() : box.buttons[static_cast<size_t>(answer)];
  Log::plain("Message box \"%s\" not shown (%s): answered \"%s\"", box.title.c_str(),
             reason.c_str(), button.c_str());
  return answer;
}
