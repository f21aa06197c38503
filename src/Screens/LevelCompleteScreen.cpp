#include "Screens/LevelCompleteScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

LevelCompleteScreen::LevelCompleteScreen(int score, int seconds) : score(score), seconds(seconds) {
  name = "LevelCompleteScreen";
}

void LevelCompleteScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(140, 120, 40, 255));
}
