/*
 * Plays pictures one after another, by time or by the commands of an overlay menu, with a
 * cross-fade between them. loadSlides fills images and times, two lists that share one index, and
 * startAt shows the first picture without a fade. From then on a change sets elapsed to 0, moves
 * index and calls startCrossFade; until the fade ends, current is the old picture and next the new
 * one. A list that was refused or is empty leaves images empty, and the first active update then
 * ends the show.
 */
#include "Screens/SlideshowScreen.h"

#include <set>

#include "GUI/Menu.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Log.h"
#include "Shell/Game.h"

SlideshowScreen::SlideshowScreen(const Vector2D& alignment, const std::string& listFile)
    : alignment(alignment),
      listFile(listFile),
      index(0),
      elapsed(0.0f),
      transitionTime(0.5f),
      finishAtEnd(false),
      menu(nullptr),
      current(nullptr),
      next(nullptr) {
  name = "SlidshowScreen";
}

// The screen manager unloads a screen before deleting it; a stack emptied
// at once deletes it as it is.
SlideshowScreen::~SlideshowScreen() { releaseSlides(); }

void SlideshowScreen::loadContent() {
  GameScreen::loadContent();
  loadSlides(1.0f);
  startAt(0);
}

// Everything from an earlier load is dropped first, so a list that cannot be read leaves neither
// menu nor slides. offsetScale multiplies the offset from the header.
void SlideshowScreen::loadSlides(float offsetScale) {
  releaseSlides();
  SlideList list;
  if (!list.read(listFile)) return;
  if (!list.menuFile.empty()) menu = new Menu(alignment, list.menuFile, "", std::set<std::string>());
  slidePosition = list.offset * offsetScale;
  finishAtEnd = list.finishAtEnd;
  transitionTime = list.transitionTime;
  for (const SlideList::Line& line : list.lines) addSlide(line, list.defaultTime);

  if (images.empty()) {
    Log::game("Slide list %s has no slides", listFile.c_str());
    return;
  }
  if (!menu) {
    // Nothing can leave such a show but its own end.
    bool endsByItself = finishAtEnd;
    // A single untimed slide is enough to refuse the show: with times 3 and 0 it would stay on the
    // second slide for good.
    for (float time : times) endsByItself = endsByItself && time > 0.0f;
    if (!endsByItself) {
      Log::game("Slide list %s refused: without an overlay menu its slides must all be timed and "
                "the show must end after the last",
                listFile.c_str());
      images.clear();
      times.clear();
    }
  }
}

// A picture and its time are added together or not at all, which keeps both lists the same length
// for the shared index.
void SlideshowScreen::addSlide(const SlideList::Line& line, float defaultTime) {
  if (line.fields[0].empty()) {
    Log::game("Skipped line %d of %s: a slide needs a picture", line.number, listFile.c_str());
    return;
  }
  images.push_back(line.fields[0]);
  times.push_back(SlideList::number(line.fields, 1, defaultTime));
}

// A slide number past the end starts at the first slide. A fade under way is not ended here;
// loadSlides has already dropped its picture.
void SlideshowScreen::startAt(unsigned int slide) {
  index = slide < images.size() ? slide : 0;
  delete current;
  current = images.empty() ? nullptr : new FrameList(images[index], false);
  elapsed = 0.0f;
}

void SlideshowScreen::releaseSlides() {
  delete menu;
  menu = nullptr;
  delete current;
  current = nullptr;
  delete next;
  next = nullptr;
  images.clear();
  times.clear();
}

void SlideshowScreen::unloadContent() {
  releaseSlides();
  GameScreen::unloadContent();
}

void SlideshowScreen::slideshowFinished() { exitScreen(); }

// Callers set index to the new slide and elapsed to 0 beforehand, because the picture is taken
// from index and the fade is timed by elapsed.
void SlideshowScreen::startCrossFade() {
  delete next;
  next = new FrameList(images[index], false);
}

void SlideshowScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                             bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (otherScreenHasFocus || state != Active) return;
  if (images.empty()) {
    slideshowFinished();
    return;
  }

  // While a fade runs the menu is not updated, so no command can move index in the middle of it.
  if (next) {
    // The cross-fade; the slide's own time counts from its start.
    elapsed += dt;
    // elapsed runs on after the fade: a slide of 3 seconds with a fade of 0.5 stands alone for
    // about 2.5. If the slide's time is shorter than the fade, the next change starts on the
    // following update.
    if (elapsed >= transitionTime) {
      delete current;
      current = next;
      next = nullptr;
    }
    return;
  }

  float time = times[index];
  // A time of 0 or less skips the clock and leaves the change to the menu.
  if (time > 0.0f) {
    elapsed += dt;
    if (elapsed >= time) {
      elapsed = 0.0f;
      ++index;
      if (index >= images.size()) {
        if (finishAtEnd) {
          // index has stepped past the end and is put back, so that it stays valid for images and
          // times.
          index = static_cast<unsigned int>(images.size() - 1);
          slideshowFinished();
          return;
        }
        // Running out of time on the last slide wraps to the first; the "next" command does not
        // wrap.
        index = 0;
      }
      startCrossFade();
      // A button chosen in this frame waits for the cross-fade like any other.
      return;
    }
  }

  if (!menu) return;
  menu->update(dt);
  std::string command = menu->result;
  // Cleared whatever it was, so a command that runCommand does not know is dropped.
  menu->result.clear();
  runCommand(command);
}

// At either end the slide stays, but elapsed still goes back to 0, so a timed slide gets its full
// time again. "next" on the last slide ends the show only if finishAtEnd is set.
void SlideshowScreen::runCommand(const std::string& command) {
  if (command == "next") {
    elapsed = 0.0f;
    ++index;
    if (index >= images.size()) {
      index = static_cast<unsigned int>(images.size() - 1);
      if (finishAtEnd) slideshowFinished();
    } else {
      startCrossFade();
    }
  } else if (command == "prev") {
    elapsed = 0.0f;
    if (index >= 1) {
      --index;
      startCrossFade();
    }
  } else if (command == "#EXIT") {
    slideshowFinished();
  }
}

// With alignment (0, 0) the list's offset counts from the menu's position, or from the centre
// without a menu. Otherwise the offset is ignored and the alignment shares out the free space: a
// picture 600 wide on a screen of 800 at x = 0.5 starts at 0.5 * 200 - 400 = -300.
Vector2D SlideshowScreen::slidePositionFor(const FrameList& picture) const {
  if (alignment.x == 0.0f && alignment.y == 0.0f) {
    return (menu ? menu->position : Vector2D(0.0f, 0.0f)) + slidePosition;
  }
  Game* game = Game::instance();
  float w = static_cast<float>(game->width);
  float h = static_cast<float>(game->height);
  return Vector2D(alignment.x * (w - static_cast<float>(picture.getFrameWidth())) -
                      static_cast<float>(game->width / 2),
                  alignment.y * (h - static_cast<float>(picture.getFrameHeight())) -
                      static_cast<float>(game->height / 2));
}

void SlideshowScreen::draw(float dt) {
  GameScreen::draw(dt);
  TextureManager::instance()->begin(true);
  if (menu) menu->draw();
  // The slide lies over the menu.
  if (current && !next) {
    current->drawFrame(slidePositionFor(*current), 0, Vector2D(1.0f, 1.0f));
  } else if (current) {
    // A fade of no length shows the new slide at once.
    float t = transitionTime > 0.0f ? elapsed / transitionTime : 1.0f;
    // Written as a negation so that a value that is not a number also becomes 0; a plain t < 0
    // would let it through to the integer casts.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // The two opacities run against each other: at t = 0.25 the old picture has 191 and the new
    // one 63.
    int fadingOut = static_cast<int>((1.0f - t) * 255.0f);
    int fadingIn = static_cast<int>(t * 255.0f);
    // Each picture stands where it would alone, so the new one does not
    // jump when the fade ends.
    current->drawSized(slidePositionFor(*current), current->getFrameSize(), 0.0f, 0,
                       makeColor(255, 255, 255, fadingOut));
    next->drawSized(slidePositionFor(*next), next->getFrameSize(), 0.0f, 0,
                    makeColor(255, 255, 255, fadingIn));
  }
  TextureManager::instance()->end();
}
