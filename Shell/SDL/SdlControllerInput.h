#pragma once

#include <SDL.h>

// Binds the first connected game controller to the input dispatcher: the
// d-pad gives codes 0 to 3, A, B, X and Y 4 to 7, START presses and releases
// pause (8) at once, the right shoulder gives 9. Connecting or removing a
// controller while the game runs looks at the list afresh.
class SdlControllerInput {
 public:
  SdlControllerInput();
  ~SdlControllerInput();
  SdlControllerInput(const SdlControllerInput&) = delete;
  SdlControllerInput& operator=(const SdlControllerInput&) = delete;

  // Starts SDL's game-controller system; controllers already there arrive
  // as connect events. False (with a log line) when SDL cannot.
  bool setup();
  // True when the event was a controller's; it has been acted on then.
  bool handleEvent(const SDL_Event& event);
  bool isBound() const { return controller != nullptr; }
  SDL_JoystickID boundId() const { return instanceId; }

  // The dispatcher code of a controller button; -1 for buttons the game ignores.
  static int codeOf(int sdlButton);

 private:
  // Binds the first connected controller, or unbinds when there is none.
  void rebind();
  void release();

  SDL_GameController* controller;
  SDL_JoystickID instanceId;
  bool started;
};
