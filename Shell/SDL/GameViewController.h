#pragma once

#include <functional>
#include <memory>

#include "Shell/FrameClock.h"
#include "Shell/SDL/SdlPlatform.h"
#include "Shell/ShellOptions.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;
class DialogPanel;
class SdlControllerInput;
class SdlTouchInput;

// The window, its OpenGL ES 1.1 context and the frame loop that drives the
// game: fixed 1/60 s updates and one draw per shown frame. It also shows the
// platform's message boxes in the window (runDialog).
class GameViewController : public DialogHost {
 public:
  explicit GameViewController(const ShellOptions& options);
  ~GameViewController() override;

  // Creates the window and the context; false (with a log line) when it can't.
  bool viewDidLoad();
  // Sizes, initialises and starts the game.
  void viewDidAppear();
  // Starts listening for game controllers (connected ones arrive as events).
  void setupControllers();
  // One frame: events, update steps, draw, swap. False once the game should quit.
  bool runFrame();
  // Frames until the window is closed or the frame limit is reached.
  void run();

  // Tests run frames without waiting: one fixed step and one draw each.
  void setPaced(bool paced) { this->paced = paced; }
  // Called after the draw, before the swap, while the frame can still be read.
  void setBeforeSwap(std::function<void()> hook) { beforeSwap = std::move(hook); }
  // Sees every event before the frame loop handles it (the application's lifecycle).
  void setEventObserver(std::function<void(const SDL_Event&)> observer) {
    eventObserver = std::move(observer);
  }
  // Frames run only while this answers true; in between the loop waits for events.
  void setActiveCheck(std::function<bool()> check) { activeCheck = std::move(check); }
  // Shows a message box over the game, drawn by DialogPanel, until the player
  // answers it; the game's frames stand still meanwhile (the music plays on).
  // Without a display it draws the box and takes what input is already
  // waiting, then gives up (NobodyToAnswer).
  Result runDialog(const Platform::MessageBox& box, int& answer) override;
  // Called for each frame of a message box after its draw, before the swap.
  void setDialogObserver(std::function<void(DialogPanel&)> observer) {
    dialogObserver = std::move(observer);
  }
  SDL_Window* getWindow() const { return window; }
  int drawableWidth() const { return width; }
  int drawableHeight() const { return height; }
  int framesShown() const { return frames; }

 private:
  void handleEvent(const SDL_Event& event);
  void handleDialogEvent(DialogPanel& dialog, const SDL_Event& event);
  void updateWindowSize();

  ShellOptions options;
  SDL_Window* window;
  SDL_GLContext context;
  int width;
  int height;
  float screenScale;
  float touchScale;
  bool paced;
  bool vsync;
  bool quit;
  int frames;
  FrameClock clock;
  unsigned long long lastFrameCounter;
  unsigned long long lastDrawCounter;
  std::function<void()> beforeSwap;
  std::unique_ptr<SdlTouchInput> touches;
  std::unique_ptr<SdlControllerInput> controllers;
  std::function<void(const SDL_Event&)> eventObserver;
  std::function<bool()> activeCheck;
  std::function<void(DialogPanel&)> dialogObserver;
};
