// The options popup on the demo menu: the volumes it shows, its check boxes
// and sliders changing the music and effect volumes, and its other buttons.
#include <gtest/gtest.h>

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "GUI/Menu.h"
#include "GUI/MenuCheckbox.h"
#include "GUI/MenuSlider.h"
#include "Screens/MenuScreen.h"
#include "Screens/OptionsScreen.h"
#include "support/RecordingOpener.h"
#include "support/ScreenFixture.h"

namespace {

// The panel (560 x 420) is centred on the 960 x 640 screen, so the menu's
// origin is (200, 110): the music check box covers x 354-409, y 230-285, the
// music track x 428-707, y 246-269; the sound row lies 90 lower.
const float kTrackLeft = 428.0f, kTrackWidth = 280.0f, kMusicY = 258.0f, kSoundY = 348.0f;
const float kMusicBoxX = 382.0f;

class OptionsScreenTest : public ScreenFixture {
 protected:
  void TearDown() override {
    setVolumes(1.0f, 1.0f);
    ScreenFixture::TearDown();
  }
  static void setVolumes(float music, float sound) {
    VTSoundEngine::instance()->setMusicVolume(music);
    Sound::setGlobalVolume(sound);
  }
  static float music() { return VTSoundEngine::instance()->getMusicVolume(); }
  OptionsScreen* open() {
    game->showMainMenu();
    game->showOptions();
    settle();
    options = find<OptionsScreen>("OptionsScreen");
    return options;
  }
  Menu::Slider* slider(const char* name) {
    return dynamic_cast<Menu::Slider*>(options->getMenu()->findItem(name));
  }
  Menu::Checkbox* box(const char* name) {
    return dynamic_cast<Menu::Checkbox*>(options->getMenu()->findItem(name));
  }
  void tapAndRun(float x, float y) {
    tap(x, y);
    frames(1);
  }
  // A finger down on the track at a fraction of its width, moved, then lifted.
  void drag(float y, std::initializer_list<float> along) {
    Vector2D at;
    for (float f : along) {
      at = Vector2D(kTrackLeft + f * kTrackWidth, y);
      InputDispatcher::instance()->dispatchTouches({TouchPoint(at, true)});
      frames(1);
    }
    InputDispatcher::instance()->dispatchTouches({TouchPoint(at, false)});
    frames(1);
  }

  OptionsScreen* options = nullptr;
};

}  // namespace

TEST_F(OptionsScreenTest, OpensOnTheVolumesOfTheSoundEngine) {
  struct Case {
    float volume;
    int shown;
  } cases[] = {{0.0f, 0}, {0.55f, 5}, {0.7f, 7}, {0.9f, 9}, {1.0f, 10}};
  for (const Case& c : cases) EXPECT_EQ(OptionsScreen::sliderValue(c.volume), c.shown) << c.volume;

  setVolumes(0.55f, 0.0f);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(slider("musicVolume")->value, 5);
  EXPECT_TRUE(box("musicEnable")->checked);
  EXPECT_EQ(slider("soundVolume")->value, 0);
  EXPECT_FALSE(box("soundEnable")->checked);
  // "ok" applies the sliders: the music comes down to the step it showed.
  options->getMenu()->result = "ok";
  frames(1);
  EXPECT_EQ(music(), 0.5f);
  EXPECT_EQ(Sound::getGlobalVolume(), 0.0f);
  EXPECT_EQ(options->state, TransitionOff);
}

TEST_F(OptionsScreenTest, CheckBoxesSwitchAVolumeFullyOffOrOnAndMoveTheirSlider) {
  setVolumes(0.4f, 0.8f);
  ASSERT_NE(open(), nullptr);
  tapAndRun(kMusicBoxX, kMusicY);
  EXPECT_EQ(music(), 0.0f);
  EXPECT_FALSE(box("musicEnable")->checked);
  EXPECT_EQ(slider("musicVolume")->value, 0);
  tapAndRun(kMusicBoxX, kMusicY);
  EXPECT_EQ(music(), 1.0f);
  EXPECT_EQ(slider("musicVolume")->value, 10);
  tapAndRun(kMusicBoxX, kSoundY);
  EXPECT_EQ(Sound::getGlobalVolume(), 0.0f);
  // "ok" keeps what the check boxes set.
  options->getMenu()->result = "ok";
  frames(1);
  EXPECT_EQ(music(), 1.0f);
  EXPECT_EQ(Sound::getGlobalVolume(), 0.0f);
}

TEST_F(OptionsScreenTest, SlidersFollowTheFingerAndSetTheVolumeAtOnce) {
  setVolumes(1.0f, 1.0f);
  ASSERT_NE(open(), nullptr);
  drag(kMusicY, {0.3f});
  EXPECT_EQ(slider("musicVolume")->value, 3);
  EXPECT_EQ(music(), 0.3f);
  // Held, the knob follows the finger past the track's ends.
  drag(kMusicY, {0.5f, -0.5f});
  EXPECT_EQ(music(), 0.0f);
  EXPECT_FALSE(box("musicEnable")->checked);
  drag(kSoundY, {0.62f, 2.0f});
  EXPECT_EQ(slider("soundVolume")->value, 10);
  EXPECT_EQ(Sound::getGlobalVolume(), 1.0f);
  drag(kSoundY, {0.72f});
  EXPECT_EQ(Sound::getGlobalVolume(), 0.7f);
  // B closes; the volumes stay as the sliders left them.
  press(BUTTON_B);
  frames(1);
  EXPECT_EQ(options->state, TransitionOff);
  EXPECT_EQ(music(), 0.0f);
  EXPECT_EQ(Sound::getGlobalVolume(), 0.7f);
}

TEST_F(OptionsScreenTest, WithAControllerLeftAndRightMoveTheSelectedSlider) {
  game->controllerType = 12;
  setVolumes(0.5f, 1.0f);
  ASSERT_NE(open(), nullptr);
  press(BUTTON_DOWN);  // from the music check box to its slider
  frames(1);
  press(BUTTON_RIGHT);
  frames(1);
  EXPECT_EQ(music(), 0.6f);
  press(BUTTON_LEFT);
  press(BUTTON_LEFT);
  frames(1);
  EXPECT_EQ(music(), 0.4f);
  EXPECT_EQ(options->getMenu()->selectedIndex, 1);
  press(BUTTON_DOWN);
  frames(1);
  EXPECT_EQ(options->getMenu()->items[2]->name, "soundEnable");
  EXPECT_EQ(options->getMenu()->selectedIndex, 2);
}

TEST_F(OptionsScreenTest, ResetQuestionAndHelpKeepTheOptionsOpen) {
  RecordingOpener opener;
  ASSERT_NE(open(), nullptr);
  options->getMenu()->result = "onlineHelp";
  frames(1);
  EXPECT_EQ(options->state, Active);
  EXPECT_EQ(options->getMenu()->result, "");
  ASSERT_EQ(opener.calls().size(), 1u);
  EXPECT_NE(opener.calls()[0].find("/help"), std::string::npos);

  options->getMenu()->result = "showResetProgress";
  frames(1);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"MenuScreen", "OptionsScreen", "MenuScreen"}));
  EXPECT_EQ(options->state, Active);
}

TEST_F(OptionsScreenTest, AResetFromTheOptionsOfALevelStartsAfresh) {
  game->startLevel("tutorial", "first", 1);  // the game file records the running level
  game->showInGameMenu();
  game->showOptions();
  settle();
  options = find<OptionsScreen>("OptionsScreen");
  ASSERT_NE(options, nullptr);
  options->getMenu()->result = "showResetProgress";
  frames(1);
  settle();
  auto* question = dynamic_cast<MenuScreen*>(top());
  ASSERT_NE(question, nullptr);
  question->getMenu()->result = "resetProgress";
  for (int i = 0; i < 120 && stackNames() != std::vector<std::string>{"MenuScreen"}; ++i) frames(1);
  ASSERT_EQ(stackNames(), std::vector<std::string>{"MenuScreen"});
  // "play" finds no level to resume.
  game->loadGame(false);
  settle();
  EXPECT_EQ(stackNames().back(), "MapScreen");
}
