// The view controller's message boxes: drawn in the window by DialogPanel,
// answered with the window's own input while the game's frames stand still.
#include <SDL.h>

#include <algorithm>

#include "Audio/VTSoundEngine.h"
#include "GUI/DialogPanel.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/ControllerKind.h"
#include "Shell/SDL/GameViewController.h"
#include "Shell/SDL/SdlControllerInput.h"
#include "Shell/SDL/SdlKeyboardInput.h"
#include "Shell/SDL/SdlTouchInput.h"
#include "Shell/ScreenManager.h"

DialogHost::Result GameViewController::runDialog(const Platform::MessageBox& box, int& answer) {
  if (!window || !context) return CannotShow;
  SDL_GL_MakeCurrent(window, context);
  Game* game = Game::instance();
  if (!game->contentLoaded) {
    // A box of the launch, before the game has started: the pictures are
    // read as the game will read them (high resolution, the view's scale).
    game->screenScale = screenScale;
    ResourcePaths::instance()->setHiRes(true);
  }
  DialogPanel dialog(box, width, height);
  const bool headless = SdlPlatform::isHeadless();
  while (!dialog.isAnswered() && !quit) {
    // The game as it stands beneath, once it draws; before that the panel alone.
    bool gameShown = game->contentLoaded && !ScreenManager::instance()->getScreens().empty();
    if (gameShown) game->draw(0.0f);
    dialog.draw(!gameShown);
    VTSoundEngine::instance()->update();
    if (dialogObserver) dialogObserver(dialog);
    SDL_GL_SwapWindow(window);

    SDL_Event event;
    bool any = false;
    // Waiting a little at a time keeps the window drawn and the music fed.
    if (!headless && SDL_WaitEventTimeout(&event, 50)) {
      handleDialogEvent(dialog, event);
      any = true;
    }
    while (!dialog.isAnswered() && SDL_PollEvent(&event)) {
      handleDialogEvent(dialog, event);
      any = true;
    }
    if (headless && !any && !dialog.isAnswered()) return NobodyToAnswer;
  }
  // Closing the window answers with the cancel button; the game then ends.
  if (!dialog.isAnswered()) dialog.press(BUTTON_PAUSE);
  answer = dialog.getAnswer();
  return Answered;
}

void GameViewController::handleDialogEvent(DialogPanel& dialog, const SDL_Event& event) {
  int windowWidth = 1;
  int windowHeight = 1;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const float sx = static_cast<float>(width) / static_cast<float>(std::max(1, windowWidth));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(1, windowHeight));
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.repeat) return;
      SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        quit = true;
        return;
      }
      int code = key == SDLK_RETURN || key == SDLK_KP_ENTER ? BUTTON_A : SdlKeyboardInput::codeOf(key);
      if (code < 0) return;
      ControllerKind::use(ControllerKind::KEYBOARD);
      dialog.press(code);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      if (!controllers->isBound() || event.cbutton.which != controllers->boundId()) return;
      int code = SdlControllerInput::codeOf(event.cbutton.button);
      if (code < 0) return;
      ControllerKind::use(ControllerKind::HARDWARE_PAD);
      dialog.press(code);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      ControllerKind::use(ControllerKind::TOUCH);
      dialog.touchDown(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        dialog.touchUp(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
      }
      // A touch that began before the box ends for the game as well.
      touches->handleEvent(event);
      return;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      ControllerKind::use(ControllerKind::TOUCH);
      dialog.touchDown(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
      return;
    case SDL_FINGERUP:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        dialog.touchUp(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
      }
      touches->handleEvent(event);
      return;
    case SDL_KEYUP:
      // Releases reach the game, so that keys held before the box do not stay down.
      SdlKeyboardInput::handleEvent(event);
      return;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers->handleEvent(event);
      return;
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
      handleEvent(event);
      return;
    default:
      return;
  }
}
