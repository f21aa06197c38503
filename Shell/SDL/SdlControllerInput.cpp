/*
 * Follows SDL's controller events and keeps at most one pad open at a time. A connect or remove
 * event leads to rebind, which picks the pad, switches the screen saver and sets the game's
 * controller type. A button event from the bound pad is translated by codeOf and passed to
 * deliverButton. controller and instanceId change together, null and -1 standing for no pad, and
 * setup has to succeed before SDL reports any pads.
 */
#include "Shell/SDL/SdlControllerInput.h"

#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/SDL/ButtonDelivery.h"
#include "Shell/SDL/ControllerKind.h"

SdlControllerInput::SdlControllerInput() : controller(nullptr), instanceId(-1), started(false) {}

SdlControllerInput::~SdlControllerInput() {
  // The pad is closed while the subsystem that opened it is still running.
  release();
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlControllerInput::setup() {
  // SDL counts subsystem starts, so a repeated setup must not start it again: the destructor stops
  // it just once.
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::plain("Game controllers are not available: %s", SDL_GetError());
    return false;
  }
  started = true;
  // SDL turns the screen saver off by itself; the game keeps it on until a
  // controller is bound.
  SDL_EnableScreenSaver();
  return true;
}

void SdlControllerInput::release() {
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  instanceId = -1;
}

int SdlControllerInput::codeOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return BUTTON_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return BUTTON_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return BUTTON_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return BUTTON_RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return BUTTON_A;
    case SDL_CONTROLLER_BUTTON_B: return BUTTON_B;
    case SDL_CONTROLLER_BUTTON_X: return BUTTON_X;
    case SDL_CONTROLLER_BUTTON_Y: return BUTTON_Y;
    case SDL_CONTROLLER_BUTTON_START: return BUTTON_PAUSE;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return BUTTON_RIGHT_SHOULDER;
    default: return -1;
  }
}

void SdlControllerInput::rebind() {
  Log::game("Setting up Game Controller");
  int first = -1;
  // Device indexes shift as pads come and go, so the list is searched anew each time, and
  // joysticks without a controller mapping are passed over.
  for (int i = 0; i < SDL_NumJoysticks() && first < 0; ++i) {
    if (SDL_IsGameController(i)) first = i;
  }
  // The instance id stays with a pad while it is connected, unlike its index. If pad 3 is bound
  // and still first, nothing is reopened; if it has gone and pad 5 is first, 5 differs from 3 and
  // the binding moves.
  if (first >= 0 && SDL_JoystickGetDeviceInstanceID(first) != instanceId) {
    release();
    controller = SDL_GameControllerOpen(first);
    if (controller) {
      instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    } else {
      Log::plain("The game controller cannot be opened: %s", SDL_GetError());
    }
  }
  // A pad that was found but could not be opened leaves controller null and ends in the same
  // branch as no pad at all.
  if (first >= 0 && controller) {
    Log::game("Game CController connected");
    SDL_DisableScreenSaver();
    Game::instance()->setControllerType(ControllerKind::HARDWARE_PAD);
  } else {
    Log::game("Game Controller disconnected");
    release();
    SDL_EnableScreenSaver();
    Game::instance()->setControllerType(ControllerKind::TOUCH);
  }
}

bool SdlControllerInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      rebind();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Button events from another pad, or without a code, still return true: they are claimed but
      // have no effect.
      if (!controller || event.cbutton.which != instanceId) return true;
      int code = codeOf(event.cbutton.button);
      if (code < 0) return true;
      bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
      // After the keyboard or a touch, the pad's first press makes it a pad game again.
      if (pressed) ControllerKind::use(ControllerKind::HARDWARE_PAD);
      if (code == BUTTON_UP) {
        Log::game("dpad button: %s, value: %f , pressed, %s", "up", pressed ? 1.0 : 0.0,
                  pressed ? "true" : "false");
      }
      deliverButton(code, pressed);
      return true;
    }
    default:
      return false;
  }
}
