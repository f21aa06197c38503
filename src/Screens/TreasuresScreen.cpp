/*
 * Builds the gallery's slides from the treasure list and offers a post when the gallery of a newly
 * found treasure is closed. The base class's loadSlides hands each slide line to addSlide, which
 * asks the game manager whether that treasure is achieved and files its name, picture and time at
 * the same index of three lists. Names must therefore stay in step with images, since loadContent
 * finds the starting slide by name.
 */
#include "Screens/TreasuresScreen.h"

#include "Core/GameManager.h"
#include "Misc/Log.h"
#include "Shell/Game.h"

TreasuresScreen::TreasuresScreen(const Vector2D& alignment, const std::string& slideList,
                                 const std::string& treasureName)
    : SlideshowScreen(alignment, slideList), treasureName(treasureName) {
  name = "TreasureScreen";
}

void TreasuresScreen::loadContent() {
  GameScreen::loadContent();
  names.clear();
  loadSlides(Game::instance()->screenScale);
  if (images.size() != names.size()) names.clear();  // the list was refused
  unsigned int start = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == treasureName) start = static_cast<unsigned int>(i);
  }
  startAt(start);
}

void TreasuresScreen::addSlide(const SlideList::Line& line, float defaultTime) {
  const std::vector<std::string>& fields = line.fields;
  if (fields.size() < 3 || fields[1].empty() || fields[2].empty()) {
    Log::game("Skipped line %d of %s: a treasure needs a name and two pictures", line.number,
              listFile.c_str());
    return;
  }
  float time = SlideList::number(fields, 3, defaultTime);
  GameManager* progress = Game::instance()->gameManager;
  if (progress && progress->isAchieved(fields[0])) {
    // Each found treasure goes to the very front, so the found ones stand in reverse list order:
    // A, B, C, D with B and D found gives D, B, A, C.
    names.insert(names.begin(), fields[0]);
    images.insert(images.begin(), fields[2]);
    times.insert(times.begin(), time);
  } else {
    names.push_back(fields[0]);
    images.push_back(fields[1]);
    times.push_back(time);
  }
}

void TreasuresScreen::slideshowFinished() {
  // Only the player's close (or the show's own end) offers the post: a
  // gallery swept away with the stack offers nothing.
  Game* game = Game::instance();
  if (!treasureName.empty() && state == Active && game->gameManager) {
    std::string text = "I've just found a treasure in " +
                       game->gameManager->getCurrentLevelTitle() + " level in Quarvelle";
    game->postToSocialService(text, "", "twitter");
  }
  SlideshowScreen::slideshowFinished();
}

void TreasuresScreen::unloadContent() {
  names.clear();
  SlideshowScreen::unloadContent();
}
