// The map on the demo game flow (stages "tutorial" with "first", "street"
// with four levels): stage buttons by their state, the level popup and
// starting a level.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/Stage.h"
#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "GUI/PopupMenu.h"
#include "Screens/LevelLoadingScreen.h"
#include "Screens/MapScreen.h"
#include "support/ScreenFixture.h"

namespace {

// On 960 x 640: the tutorial medallion (150 x 150 at (-330, 30) from the
// centre) covers x 150-299, y 350-499; the street's (90, -150) x 570-719,
// y 170-319. The popup is centred: a header of 72, rows of 58, a footer of 26.
const float kTutorialX = 225, kTutorialY = 425;
const float kStreetX = 645, kStreetY = 245;

class MapScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    game->showMap(false);
    settle();
    map = find<MapScreen>("MapScreen");
    ASSERT_NE(map, nullptr);
  }
  Menu::Button* button(const std::string& name) {
    return dynamic_cast<Menu::Button*>(map->getMenu()->findItem(name));
  }
  Stage* stage(const std::string& name) { return game->gameManager->findStage(name); }
  // The centre of row i of a popup of n rows.
  static Vector2D row(int i, int n) {
    float top = 320.0f - (72.0f + 26.0f + 58.0f * static_cast<float>(n)) / 2.0f;
    return Vector2D(480.0f, top + 72.0f + 58.0f * static_cast<float>(i) + 29.0f);
  }

  MapScreen* map = nullptr;
};

}  // namespace

TEST_F(MapScreenTest, StageButtonsShowTheirStagesState) {
  ASSERT_EQ(stage("tutorial")->state, Stage::Open);
  ASSERT_EQ(stage("street")->state, Stage::Locked);
  EXPECT_EQ(button("tutorial")->normalFrame, 0);
  EXPECT_EQ(button("tutorial")->pressedFrame, 1);
  EXPECT_EQ(button("street")->normalFrame, -1);  // hidden until pressed
  EXPECT_EQ(button("street")->pressedFrame, 0);
  EXPECT_EQ(map->getMenu()->items[map->getMenu()->selectedIndex]->name, "tutorial");
  EXPECT_EQ(button("#EXIT")->normalFrame, 0);  // not a stage: as the file has it
  // With touch the open stage pulses.
  float seen = button("tutorial")->alpha;
  frames(3);
  EXPECT_NE(button("tutorial")->alpha, seen);

  // A completed stage stays open on the map; the next one opens.
  stage("tutorial")->state = Stage::Completed;
  stage("tutorial")->levels[0].state = Level::Completed;
  stage("street")->state = Stage::Open;
  stage("street")->levels[0].state = Level::Unlocked;
  frames(1);  // while the map has the focus the buttons keep their look...
  EXPECT_EQ(button("street")->normalFrame, -1);
  game->showMessage("AB");  // ...and while another screen has it they follow the stages
  frames(1);
  EXPECT_EQ(button("tutorial")->normalFrame, 0);
  EXPECT_EQ(button("street")->normalFrame, 0);
  EXPECT_EQ(button("street")->pressedFrame, 1);
  EXPECT_EQ(map->getMenu()->items[map->getMenu()->selectedIndex]->name, "street");
}

TEST_F(MapScreenTest, ChoosingAnOpenLevelStartsItThroughTheLoadingScreen) {
  tap(kTutorialX, kTutorialY);
  frames(1);
  PopupMenu* popup = map->getLevelMenu();
  ASSERT_TRUE(popup->isActive());
  EXPECT_EQ(popup->title, "The Gate");
  ASSERT_EQ(popup->items.size(), 1u);
  EXPECT_EQ(popup->items[0].id, "first");
  EXPECT_EQ(popup->items[0].label, "First Steps");
  EXPECT_EQ(popup->items[0].frame, 1);
  EXPECT_TRUE(popup->items[0].enabled);
  EXPECT_EQ(map->getMenu()->result, "");  // the popup took the input and the stage's choice

  Vector2D first = row(0, 1);
  tap(first.x, first.y);
  frames(1);
  auto* loading = find<LevelLoadingScreen>("LevelLoadingScreen");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->stageName, "tutorial");
  EXPECT_EQ(loading->levelName, "first");
  EXPECT_EQ(loading->startMode, 1);
  EXPECT_EQ(map->state, TransitionOff);
  EXPECT_EQ(map->selectedLevel, "first");
}

TEST_F(MapScreenTest, LockedLevelsCannotBeChosenAndThePopupClosesAndRefills) {
  tap(kStreetX, kStreetY);  // a hidden stage still opens its popup
  frames(1);
  PopupMenu* popup = map->getLevelMenu();
  ASSERT_TRUE(popup->isActive());
  ASSERT_EQ(popup->items.size(), 4u);
  for (const PopupMenuItem& item : popup->items) {
    EXPECT_FALSE(item.enabled);
    EXPECT_EQ(item.frame, 0);
  }
  EXPECT_EQ(popup->selected, 0);
  Vector2D second = row(1, 4);
  tap(second.x, second.y);
  press(BUTTON_A);
  frames(1);
  EXPECT_EQ(find<LevelLoadingScreen>("LevelLoadingScreen"), nullptr);

  press(BUTTON_B);
  frames(1);
  EXPECT_FALSE(popup->isActive());
  EXPECT_TRUE(popup->items.empty());
  tap(kStreetX, kStreetY);
  frames(1);
  EXPECT_TRUE(popup->isActive());
  EXPECT_EQ(popup->items.size(), 4u);
}

TEST_F(MapScreenTest, CompletedLevelsStayPlayableAndTheNextOpenLevelIsSelected) {
  Stage* street = stage("street");
  street->state = Stage::Open;
  street->levels[0].state = Level::Completed;
  street->levels[1].state = Level::Completed;
  street->levels[2].state = Level::Unlocked;
  tap(kStreetX, kStreetY);
  frames(1);
  PopupMenu* popup = map->getLevelMenu();
  ASSERT_EQ(popup->items.size(), 4u);
  EXPECT_EQ(popup->selected, 2);
  EXPECT_EQ(popup->items[0].frame, 2);  // the row picture's completed frame
  EXPECT_TRUE(popup->items[0].enabled);
  EXPECT_FALSE(popup->items[3].enabled);

  press(BUTTON_UP);
  press(BUTTON_UP);
  press(BUTTON_A);
  frames(1);
  auto* loading = find<LevelLoadingScreen>("LevelLoadingScreen");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->levelName, "market");
}

TEST_F(MapScreenTest, BackLeadsToTheMainMenuAndHelpStays) {
  tap(540, 565);  // the help button at (388, 238) from the centre
  frames(1);
  EXPECT_EQ(map->state, Active);
  EXPECT_EQ(map->getMenu()->result, "");
  tap(40, 590);  // the back button at (-460, 250)
  frames(1);
  EXPECT_EQ(map->state, TransitionOff);
  EXPECT_EQ(top()->name, "MenuScreen");
}
