#pragma once

#include "Shell/Platform.h"

struct SDL_Window;

// The platform services on SDL: message boxes (SDL's own, over the game's
// window) and the desktop's system version. Where no box can be shown (the offscreen and dummy
// drivers, or SDL failing to show one), the box takes its default answer and the log says so.
class SdlPlatform : public Platform {
 public:
  SdlPlatform() : parent(nullptr) {}

  int showMessageBox(const MessageBox& box) override;
  std::string systemVersion() const override { return DESKTOP_SYSTEM_VERSION; }

  // The window the boxes belong to; null before there is one.
  void setParentWindow(SDL_Window* window) { parent = window; }

 private:
  SDL_Window* parent;
};
