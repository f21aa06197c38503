#include "Shell/SDL/GameViewController.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Audio/VTSoundEngine.h"
#include "GUI/DialogPanel.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/ControllerKind.h"
#include "Shell/SDL/SdlControllerInput.h"
#include "Shell/SDL/SdlKeyboardInput.h"
#include "Shell/SDL/SdlTouchInput.h"
#include "Shell/ScreenManager.h"
#include "Shell/ShellServices.h"

GameViewController::GameViewController(const ShellOptions& options)
    : options(options),
      window(nullptr),
      context(nullptr),
      width(0),
      height(0),
      screenScale(options.profile.screenScale),
      touchScale(options.profile.touchScale),
      paced(true),
      vsync(false),
      quit(false),
      frames(0),
      lastFrameCounter(0),
      lastDrawCounter(0),
      touches(new SdlTouchInput(touchScale)),
      controllers(new SdlControllerInput()) {}

GameViewController::~GameViewController() {
  controllers.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
}

bool GameViewController::viewDidLoad() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::plain("Failed to start the video system: %s", SDL_GetError());
    return false;
  }
  SdlTouchInput::configureHints();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  // RGB565, no depth buffer, no multisampling; the driver may give more bits.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  window = SDL_CreateWindow("Quarvl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.profile.width, options.profile.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::plain("Failed to create the window: %s", SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    // Without a context nothing can be drawn; stop here instead of carrying on blind.
    Log::plain("Failed to create ES context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  vsync = SDL_GL_SetSwapInterval(1) == 0;

  SDL_GL_GetDrawableSize(window, &width, &height);
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  if (windowWidth > 0) touchScale *= static_cast<float>(width) / static_cast<float>(windowWidth);
  touches.reset(new SdlTouchInput(touchScale));
  updateWindowSize();
  return true;
}

void GameViewController::updateWindowSize() {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  touches->setWindowSize(windowWidth, windowHeight);
}

void GameViewController::setupControllers() { controllers->setup(); }

void GameViewController::viewDidAppear() {
  Game* game = Game::instance();
  game->setWidth(width);
  game->setHeight(height);
  game->init(0, screenScale, 0, false);
  // The set-ups register their observers once, however often the view appears.
  ShellServices::instance()->setupGameCenter();
  ShellServices::instance()->observeSocialPosts();
  setupControllers();
  game->start();
  lastFrameCounter = SDL_GetPerformanceCounter();
  lastDrawCounter = lastFrameCounter;
  clock.reset();
}

void GameViewController::handleEvent(const SDL_Event& event) {
  if (eventObserver) eventObserver(event);
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_KEYDOWN:
      // Ctrl+Q quits, as closing the window does.
      if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        quit = true;
        break;
      }
      if (!SdlKeyboardInput::handleEvent(event)) controllers->handleEvent(event);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateWindowSize();
      touches->handleEvent(event);
      break;
    default:
      if (!touches->handleEvent(event) && !SdlKeyboardInput::handleEvent(event)) {
        controllers->handleEvent(event);
      }
      break;
  }
}

bool GameViewController::runFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  if (quit) return false;
  if (activeCheck && !activeCheck()) {
    // Not in the foreground: no updates, no draws, until the window comes back.
    if (SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
    lastFrameCounter = SDL_GetPerformanceCounter();
    lastDrawCounter = lastFrameCounter;
    clock.reset();
    return !quit;
  }

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Game* game = Game::instance();
  if (paced) {
    unsigned long long now = SDL_GetPerformanceCounter();
    int steps = clock.advance(static_cast<double>(now - lastFrameCounter) / frequency);
    lastFrameCounter = now;
    for (int i = 0; i < steps; ++i) game->update(static_cast<float>(FrameClock::STEP));
    unsigned long long drawTime = SDL_GetPerformanceCounter();
    game->draw(static_cast<float>(static_cast<double>(drawTime - lastDrawCounter) / frequency));
    lastDrawCounter = drawTime;
  } else {
    game->update(static_cast<float>(FrameClock::STEP));
    game->draw(static_cast<float>(FrameClock::STEP));
  }
  // The music plays on between frames; its stream is fed once a frame.
  VTSoundEngine::instance()->update();
  if (beforeSwap) beforeSwap();
  SDL_GL_SwapWindow(window);
  ++frames;

  if (paced) {
    // Where there is no vsync (or a faster display), a timer keeps to 60 frames a second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter) / frequency;
    double left = FrameClock::STEP - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  if (options.frameLimit > 0 && frames >= options.frameLimit) return false;
  return true;
}

void GameViewController::run() {
  while (runFrame()) {
  }
}

namespace {

// The drivers that have no screen to show anything on.
bool noDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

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
  const bool headless = noDisplay();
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
