#pragma once

#include <string>
#include <vector>

#include "Misc/Vector2D.h"
#include "Screens/SlideList.h"
#include "Shell/GameScreen.h"

class FrameList;
class Menu;

// A sequence of pictures from a slide list (see SlideList) under the list's
// overlay menu, whose buttons "next", "prev" and "#EXIT" step through the
// slides or leave them. A slide with a time advances by itself after it;
// successive slides cross-fade, and the menu waits while they do. Past the
// last slide the timed advance wraps to the first, unless the list says the
// show ends there. The credits and the control help are slideshows; the
// story and the treasure gallery build on it.
//
// With alignment (0, 0) a slide stands at the menu's position plus the
// list's offset, by its picture's anchor; any other alignment places it by
// fractions of the screen's free space (a picture anchored at its top left
// and (0.5, 0.5) centres it).
class SlideshowScreen : public GameScreen {
 public:
  SlideshowScreen(const Vector2D& alignment, const std::string& listFile);
  ~SlideshowScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;
  // The player left the show, or it went past its last slide: it exits.
  virtual void slideshowFinished();

  Menu* getMenu() const { return menu; }
  FrameList* getCurrent() const { return current; }
  FrameList* getNext() const { return next; }
  bool isCrossFading() const { return next != nullptr; }
  // Where a picture of the show is drawn (screen-centred pixels).
  Vector2D slidePositionFor(const FrameList& picture) const;

  Vector2D alignment;
  Vector2D slidePosition;
  std::string listFile;
  std::vector<std::string> images;
  std::vector<float> times;
  unsigned int index;
  float elapsed;
  float transitionTime;
  bool finishAtEnd;

 protected:
  // Reads the list: the menu, the header's values (offsets times
  // offsetScale) and every slide line through addSlide. Slides that cannot
  // be left (no menu, and a show that does not end by itself) are dropped.
  void loadSlides(float offsetScale);
  // One slide line: "picture[,seconds]". Lines without a picture are skipped.
  virtual void addSlide(const SlideList::Line& line, float defaultTime);
  // The show starts on that slide (the first when it is out of range).
  void startAt(unsigned int slide);
  // Releases the menu, the pictures and the lists.
  void releaseSlides();

 private:
  SlideshowScreen(const SlideshowScreen&) = delete;
  SlideshowScreen& operator=(const SlideshowScreen&) = delete;
  // The current slide's picture starts fading in.
  void startCrossFade();
  // The overlay menu's buttons: "next", "prev" and "#EXIT".
  void runCommand(const std::string& command);

  Menu* menu;
  FrameList* current;
  FrameList* next;
};
