#pragma once

#include <SDL.h>

// A game controller that exists only in SDL (its virtual joystick), with
// SDL's own game-controller mapping: button i is SDL_GameControllerButton i.
// Needs SDL's joystick system running; detached again when it goes.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex >= 0) joystick = SDL_JoystickOpen(deviceIndex);
  }
  ~VirtualPad() { detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return joystick != nullptr; }
  // Sets the button; its events come with SDL's next update.
  void setButton(SDL_GameControllerButton button, bool down) {
    if (joystick) SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  // Unplugs the pad.
  void detach() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    deviceIndex = -1;
  }

 private:
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;
};
