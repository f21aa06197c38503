#pragma once

#include <string>
#include <vector>

// The few services of the desktop that the game asks for directly: modal
// message boxes (alerts, the share sheet, the Game Center views, the rating
// prompt) and the system version. The SDL layer installs its
// implementation at start; tests install a scripted one. Until one is
// installed, a headless stand-in answers every box with its default button.
class Platform {
 public:
  struct MessageBox {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // left to right
    int defaultButton = 0;             // Return, and the answer when no box can be shown
    int cancelButton = 0;              // Escape
  };

  virtual ~Platform() {}

  // Shows the box and waits; answers the index of the chosen button.
  virtual int showMessageBox(const MessageBox& box) = 0;
  // The system version the game compares with "4.3" and "6.0".
  virtual std::string systemVersion() const = 0;

  // The installed platform, or the headless stand-in.
  static Platform* instance();
  // Installs a platform (not owned); nullptr goes back to the headless stand-in.
  static void install(Platform* platform);

  // The system version the desktop reports.
  static const char* DESKTOP_SYSTEM_VERSION;

 protected:
  // The default button's index (clamped to the buttons), after a log line
  // that says which box was answered without being shown, and why.
  static int answerUnshown(const MessageBox& box, const std::string& reason);
};
