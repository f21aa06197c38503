// The controller kind follows the last input the player used: a key makes a
// keyboard game, a touch or a click a touch game, a game controller a pad
// game. What each changes is read where the game reads it: the menus'
// highlight, the HUD tips of the running level, the control help and whether
// the on-screen pad is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Core/LevelManager.h"
#include "GUI/Hud.h"
#include "GUI/Menu.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Screens/LevelScreen.h"
#include "Shell/Game.h"
#include "Shell/GamePad.h"
#include "Shell/InputDispatcher.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ScreenManager.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/SdlEvents.h"
#include "support/ShellFixture.h"
#include "support/VirtualPad.h"

namespace {

class ControllerKindGl : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    resetInputDispatcher();
    // The offscreen window never has the focus; the pad's buttons count anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  void TearDown() override {
    pad.reset();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    resetInputDispatcher();
    ShellFixture::TearDown();
  }
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(ControllerKindGl, TheLastInputUsedDecidesTheKind) {
  options.startLevel = "tutorial.first";
  ShellApp app(options, &sound);
  ASSERT_TRUE(app.start());
  GameViewController& controller = app.getController();
  controller.setPaced(false);
  LevelScreen* level = nullptr;
  for (int i = 0; i < 200 && !level; ++i) {
    ASSERT_TRUE(controller.runFrame());
    level = dynamic_cast<LevelScreen*>(ScreenManager::instance()->findScreen("LevelScreen"));
    if (level && level->state != Active) level = nullptr;
  }
  ASSERT_NE(level, nullptr);
  Hud* hud = level->getHud();
  ASSERT_NE(hud, nullptr);
  // The HUD tip that shows now, after whatever the row did.
  auto switchTip = [&]() -> Texture2D* {
    hud->showHudTip("tipSwitch", 1.0f);
    const HudItem* item = hud->findItem("tipSwitch");
    return item && item->image ? item->image->getTexture() : nullptr;
  };
  auto texture = [](const char* name) { return TextureManager::instance()->getTexture(name, false); };

  struct Row {
    const char* what;
    std::function<void()> act;
    int type;
    bool highlight;
    const char* tip;
    const char* help;
    bool padDrawn;
  };
  const Row rows[] = {
      {"launch", [] {}, 0, false, "ui/hud_tip_touch_switch.png", "ui/view_controls.touch.dat", true},
      {"a key", [] { pushKey(SDLK_DOWN, true); pushKey(SDLK_DOWN, false); }, 20, true,
       "ui/hud_tip_keys_switch.png", "ui/view_controls.mac.dat", false},
      {"a click", [] { pushClick(480, 320, true); pushClick(480, 320, false); }, 0, false,
       "ui/hud_tip_touch_switch.png", "ui/view_controls.touch.dat", true},
      {"a key again", [] { pushKey(SDLK_x, true); pushKey(SDLK_x, false); }, 20, true,
       "ui/hud_tip_keys_switch.png", "ui/view_controls.mac.dat", false},
      {"a pad plugged", [&] { pad.reset(new VirtualPad()); }, 12, true,
       "ui/hud_tip_pad_switch.png", "ui/view_controls.moga-ios.dat", false},
      {"a click with the pad", [] { pushClick(480, 320, true); pushClick(480, 320, false); }, 0,
       false, "ui/hud_tip_touch_switch.png", "ui/view_controls.touch.dat", true},
      {"a pad button", [&] { pad->setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); }, 12, true,
       "ui/hud_tip_pad_switch.png", "ui/view_controls.moga-ios.dat", false},
      {"a key with the pad", [] { pushKey(SDLK_DOWN, true); pushKey(SDLK_DOWN, false); }, 20, true,
       "ui/hud_tip_keys_switch.png", "ui/view_controls.mac.dat", false},
      {"the pad unplugged", [&] { pad->detach(); }, 0, false, "ui/hud_tip_touch_switch.png",
       "ui/view_controls.touch.dat", true},
  };
  int previous = Game::instance()->controllerType;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LogCapture log;
    row.act();
    ASSERT_TRUE(controller.runFrame());
    ASSERT_TRUE(controller.runFrame());
    EXPECT_EQ(Game::instance()->controllerType, row.type);
    // The switch says so once; a row that changes nothing says nothing.
    std::string line = "[QUARVL]: Setting controller type: " + std::to_string(row.type);
    EXPECT_EQ(log.contains(line), row.type != previous);
    EXPECT_EQ(Menu::controllerInUse(), row.highlight);
    EXPECT_EQ(switchTip(), texture(row.tip));
    EXPECT_EQ(Game::viewControlsList(row.type), row.help);
    EXPECT_EQ(GamePad::instance()->quadsToDraw().empty(), !row.padDrawn);
    previous = row.type;
  }
  if (pad) pad->setButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
}

}  // namespace
