/*
 * Shows a turning picture while something else works, and switches the input dispatcher off for
 * that time. The constructor takes the input hold, loadContent registers with the event source and
 * starts the animation, and update advances it and counts the time-out. An event ends in close,
 * which gives up the hold before the fade. The holding and listening flags let the hold and the
 * registration be undone from several places, once each.
 */
#include "Screens/ProcessingScreen.h"

#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Screens/EventSource.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"

// Shared by all overlays; the dispatcher is switched just on the steps 0 to 1 and 1 to 0. With two
// overlays the count goes 1, 2, 1, 0, and input returns at the last step.
int ProcessingScreen::holders = 0;

ProcessingScreen::ProcessingScreen(const Vector2D& alignment, const std::string& imageName,
                                   EventSource* eventSource, float timeout)
    : position(alignment),
      angle(0.0f),
      frame(0.0f),
      imageName(imageName),
      timeout(timeout),
      elapsed(0.0f),
      image(nullptr),
      eventSource(eventSource),
      holding(false),
      listening(false) {
  name = "ProcessingScreen";
  holdInput();
}

ProcessingScreen::~ProcessingScreen() {
  // Deleted without being unloaded: the source must not call a deleted screen.
  if (listening && eventSource) eventSource->detach(this);
  delete image;
  releaseInput();
}

// Several overlays may be up at once: input stays off until the last one lets go.
void ProcessingScreen::holdInput() {
  if (holding) return;
  holding = true;
  if (holders++ == 0) InputDispatcher::instance()->setEnabled(false);
}

// Both close and the destructor come here. The flag makes the second call do nothing; otherwise
// one overlay would lower the count twice and end another's hold.
void ProcessingScreen::releaseInput() {
  if (!holding) return;
  holding = false;
  if (--holders == 0) InputDispatcher::instance()->setEnabled(true);
}

void ProcessingScreen::loadContent() {
  GameScreen::loadContent();
  float last = -1.0f;
  delete image;
  image = nullptr;
  if (!imageName.empty()) {
    image = new FrameList(imageName, false);
    last = static_cast<float>(image->getFrameCount() - 1);
    // Here position turns from a fraction of the free space into pixels from the screen's centre.
    // With a screen 800 wide, a picture 200 wide and x = 0.5 this gives 0.5 * 600 - 400 = -100.
    if (position.x != 0.0f || position.y != 0.0f) {
      Game* game = Game::instance();
      float w = static_cast<float>(game->width);
      float h = static_cast<float>(game->height);
      position = Vector2D(position.x * (w - static_cast<float>(image->getFrameWidth())) -
                              static_cast<float>(game->width / 2),
                          position.y * (h - static_cast<float>(image->getFrameHeight())) -
                              static_cast<float>(game->height / 2));
    }
  }
  elapsed = 0.0f;
  // The flag keeps a repeated load from registering the screen twice.
  if (eventSource && !listening) {
    eventSource->addListener(this);
    listening = true;
  }
  angle = 0.0f;
  frame = 0.0f;
  tween::TweenParams turn;
  turn.duration = 2000.0f;
  turn.kind = tween::LINEAR;
  turn.mode = tween::EASE_IN_OUT;
  turn.delay = 0.0f;
  turn.delayDone = true;
  turn.countMilliseconds = true;
  turn.forever = true;
  turn.addProperty(&angle, 6.2831855f);
  turn.addProperty(&frame, last);
  // The old tween goes first, or after a second load two tweens would drive the same angle and
  // frame.
  tweens.removeAllTweens();
  tweens.addTween(turn);
}

void ProcessingScreen::unloadContent() {
  // Detaching here and clearing the flag leaves the destructor nothing to detach.
  if (listening && eventSource) eventSource->detach(this);
  listening = false;
  delete image;
  image = nullptr;
  GameScreen::unloadContent();
}

void ProcessingScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                              bool popupAbove) {
  // The picture turns in every state, during the fades too.
  if (tweens.tweenCount() > 0) tweens.step(dt * 1000.0f);
  if (!otherScreenHasFocus && state == Active && timeout != 0.0f) {
    elapsed += dt;
    if (elapsed > timeout) exitScreen();
  }
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
}

void ProcessingScreen::draw(float dt) {
  GameScreen::draw(dt);
  TextureManager::instance()->begin(true);
  if (image) {
    image->drawTransformed(position, static_cast<int>(frame), angle, COLOR_WHITE,
                           Vector2D(1.0f, 1.0f));
  }
  TextureManager::instance()->end();
}

void ProcessingScreen::eventOccurred() { close(); }

// Input returns before the fade starts. The time-out calls exitScreen directly, so on that path
// the hold lasts until the destructor.
void ProcessingScreen::close() {
  releaseInput();
  exitScreen();
}
