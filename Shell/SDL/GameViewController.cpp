/*
 * Runs the game in an SDL window with an OpenGL ES 1.1 context. viewDidLoad must succeed first,
 * because it makes the window and measures the drawable size that viewDidAppear hands to the game;
 * run then repeats runFrame until it returns false. A frame handles the waiting events, updates
 * and draws the game, feeds the sound and swaps. In paced mode the two counters and the clock
 * carry the time from one frame to the next.
 */
#include "Shell/SDL/GameViewController.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Audio/VTSoundEngine.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/SDL/SdlControllerInput.h"
#include "Shell/SDL/SdlKeyboardInput.h"
#include "Shell/SDL/SdlTouchInput.h"
#include "Shell/ShellServices.h"

namespace {

// The window shows the high-resolution content (Game::init's lowRes).
constexpr int LOW_RES = 0;

// For the launch measurement (benchmarks/launch-memory.py): with
// QUARVL_MARK_FIRST_FRAME set, the moment the first frame is shown.
void markFirstFrame() {
  if (!std::getenv("QUARVL_MARK_FIRST_FRAME")) return;
  timespec now;
  // Monotonic time does not jump when the wall clock is set, so it can be compared with a start
  // time read from the same clock.
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "first frame shown at %lld ns\n",
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace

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
  // The context is deleted before the window it was made for. Either may be null when viewDidLoad
  // failed or was not called.
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
}

bool GameViewController::viewDidLoad() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::plain("Failed to start the video system: %s", SDL_GetError());
    return false;
  }
  // Started first: it goes on while the window and its context are made.
  Game::prepareLaunch(LOW_RES);
  SdlTouchInput::configureHints();
  // SDL uses these attributes when it creates the window and the context, so they have to be set
  // before both.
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
    // The window already made stays in its member, and the destructor destroys it.
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  vsync = SDL_GL_SetSwapInterval(1) == 0;

  SDL_GL_GetDrawableSize(window, &width, &height);
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  // Input arrives in window units while the game draws in pixels. On a high-density display, a
  // 2048-pixel drawable in a 1024-unit window doubles the scale.
  if (windowWidth > 0) touchScale *= static_cast<float>(width) / static_cast<float>(windowWidth);
  // The touch input built in the constructor has the profile's scale, so it is replaced once the
  // real one is known. The new object has not been told the window's size yet, which is why
  // updateWindowSize follows.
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
  game->init(LOW_RES, screenScale, 0, false);
  // The set-ups register their observers once, however often the view appears.
  ShellServices::instance()->setupGameCenter();
  ShellServices::instance()->observeSocialPosts();
  setupControllers();
  game->start();
  // Read after the game has started, so that the time spent loading is not counted as part of the
  // first frame.
  lastFrameCounter = SDL_GetPerformanceCounter();
  lastDrawCounter = lastFrameCounter;
  clock.reset();
}

void GameViewController::handleEvent(const SDL_Event& event) {
  // The observer comes first, so a lifecycle change it notes from this event is already in place
  // when runFrame asks activeCheck.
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
      // The event is offered to touch, then keyboard, then controllers, and stops at the first of
      // the earlier two that takes it.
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
    // Moving both counters forward and resetting the clock keeps the time spent away out of the
    // next frame's elapsed time.
    lastFrameCounter = SDL_GetPerformanceCounter();
    lastDrawCounter = lastFrameCounter;
    clock.reset();
    return !quit;
  }

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Game* game = Game::instance();
  if (paced) {
    unsigned long long now = SDL_GetPerformanceCounter();
    // The clock turns the elapsed time into a number of fixed steps, so an update sees the same
    // step length at every frame rate. The draw gets the real time since the previous draw
    // instead.
    int steps = clock.advance(static_cast<double>(now - lastFrameCounter) / frequency);
    lastFrameCounter = now;
    for (int i = 0; i < steps; ++i) game->update(static_cast<float>(FrameClock::STEP));
    unsigned long long drawTime = SDL_GetPerformanceCounter();
    game->draw(static_cast<float>(static_cast<double>(drawTime - lastDrawCounter) / frequency));
    lastDrawCounter = drawTime;
  } else {
    // Unpaced frames read no clock for the game: each call gives one step and one draw of the same
    // length, whatever the machine's speed.
    game->update(static_cast<float>(FrameClock::STEP));
    game->draw(static_cast<float>(FrameClock::STEP));
  }
  // The music plays on between frames; its stream is fed once a frame.
  VTSoundEngine::instance()->update();
  if (beforeSwap) beforeSwap();
  SDL_GL_SwapWindow(window);
  ++frames;
  if (frames == 1) markFirstFrame();

  if (paced) {
    // Where there is no vsync (or a faster display), a timer keeps to 60 frames a second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter) / frequency;
    double left = FrameClock::STEP - spent;
    // The time spent is counted from this frame's start and includes the swap. After 6 ms of work
    // about 10.67 ms are left, and the cast makes that a delay of 10 ms. When the swap has already
    // waited for the display, little or nothing is left and no delay is added.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  // A limit of 0 or less means no limit. The last permitted frame has been shown by the time this
  // returns false.
  if (options.frameLimit > 0 && frames >= options.frameLimit) return false;
  return true;
}

void GameViewController::run() {
  while (runFrame()) {
  }
}
