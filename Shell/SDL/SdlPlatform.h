#pragma once

#include "Shell/Platform.h"

struct SDL_Window;

// What shows a message box inside the game's window (the view controller).
class DialogHost {
 public:
  enum Result {
    Answered,        // the player chose a button
    NobodyToAnswer,  // drawn, but no one can see it (the offscreen and dummy drivers)
    CannotShow,      // there is no window or no GL context yet
  };
  virtual ~DialogHost() {}
  virtual Result runDialog(const Platform::MessageBox& box, int& answer) = 0;
};

// The platform services on SDL: message boxes and the desktop's system
// version. A box is drawn in the game's window in the game's style (see
// GUI/DialogPanel) while there is one; before the window exists SDL's own
// message box stands in. Where neither can be shown, or no one could see the
// box (the offscreen and dummy drivers), it takes its default answer and the
// log says so.
class SdlPlatform : public Platform {
 public:
  SdlPlatform() : parent(nullptr), host(nullptr) {}

  int showMessageBox(const MessageBox& box) override;
  std::string systemVersion() const override { return DESKTOP_SYSTEM_VERSION; }

  // The window the system boxes belong to; null before there is one.
  void setParentWindow(SDL_Window* window) { parent = window; }
  // What draws the boxes in the game's window (not owned); null for none.
  void setDialogHost(DialogHost* dialogs) { host = dialogs; }

  // Whether the video driver has no screen (offscreen, dummy): no one sees a box.
  static bool isHeadless();

 private:
  int showSystemBox(const MessageBox& box);

  SDL_Window* parent;
  DialogHost* host;
};
