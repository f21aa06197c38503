// The platform's message boxes in the game's window: each of the four the
// game shows (a Game Center view, the share sheet, the rating prompt, the
// bonus alert at launch) is drawn as the game's panel and answered by a
// click, a key or a controller, frame by frame as the player would; what the
// frame shows is read back from the GL frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "GUI/DialogPanel.h"
#include "Shell/Game.h"
#include "Shell/Platform.h"
#include "Shell/RatingPrompt.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ShareSheet.h"
#include "Shell/ShellServices.h"
#include "support/FramePixels.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/RecordingOpener.h"
#include "support/SdlEvents.h"
#include "support/ShellFixture.h"
#include "support/VirtualPad.h"

namespace {

std::function<void()> key(SDL_Keycode code) {
  return [code] {
    pushKey(code, true);
    pushKey(code, false);
  };
}

// The mouse button at the middle of a rectangle the box has.
std::function<void()> mouse(const std::function<IntRect()>& where, bool down) {
  return [where, down] {
    IntRect r = where();
    pushClick(r.x + r.width / 2, r.y + r.height / 2, down);
  };
}

bool near(const Rgb& c, int r, int g, int b) {
  return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
}

// What the first frame of a box showed.
struct Sight {
  std::string title;
  std::vector<std::string> buttons;
  bool rimGold = false;
  bool faceStone = false;
  bool selectionLit = true;  // the selected button gold, the others not
  bool text = false;         // light letters on the panel's first text line
};

class DialogGl : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  void TearDown() override {
    pad.reset();
    app.reset();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    ShellFixture::TearDown();
  }

  // The application, with the boxes watched from its first frame on.
  GameViewController& make() {
    app.reset(new ShellApp(options, &sound));
    GameViewController& controller = app->getController();
    controller.setPaced(false);
    controller.setDialogObserver([this](DialogPanel& dialog) { watch(dialog); });
    return controller;
  }
  void startOnTheMainMenu() {
    make();
    ASSERT_TRUE(app->start());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app->runFrame());
  }

  // Each step runs in one frame of the box, after that frame's draw.
  void answerWith(std::vector<std::function<void()>> list) {
    steps = std::move(list);
    frames = 0;
    sight = Sight();
  }
  IntRect button(size_t i) const { return current ? current->getButton(i) : IntRect(); }
  std::function<IntRect()> on(size_t i) {
    return [this, i] { return button(i); };
  }

  void watch(DialogPanel& dialog) {
    current = &dialog;
    int height = app->getController().drawableHeight();
    if (frames == 0) {
      sight.title = dialog.getBox().title;
      sight.buttons = dialog.getBox().buttons;
      const IntRect& p = dialog.getPanel();
      const unsigned char* g = DialogPanel::GOLD;
      const unsigned char* s = DialogPanel::STONE;
      int middle = p.y + p.height / 2;
      sight.rimGold = near(readFramePixel(p.x + 2, middle, height), g[0], g[1], g[2]);
      sight.faceStone = near(readFramePixel(p.x + 9, middle, height), s[0], s[1], s[2]);
      for (size_t i = 0; i < dialog.buttonCount(); ++i) {
        const IntRect& b = dialog.getButton(i);
        bool lit = near(readFramePixel(b.x + 5, b.y + b.height / 2, height), g[0], g[1], g[2]);
        if (lit != (static_cast<int>(i) == dialog.getSelected())) sight.selectionLit = false;
      }
      // The title's line: gold letters on stone.
      for (int dy = 20; dy < 80 && !sight.text; ++dy) {
        for (int x = p.x + 20; x < p.x + p.width - 20 && !sight.text; x += 2) {
          Rgb c = readFramePixel(x, p.y + dy, height);
          sight.text = c.r > 200 && c.g > 160 && c.r > c.b + 40;
        }
      }
    }
    if (frames < static_cast<int>(steps.size())) steps[static_cast<size_t>(frames)]();
    ++frames;
  }

  void expectTheGamesPanel() {
    EXPECT_TRUE(sight.rimGold);
    EXPECT_TRUE(sight.faceStone);
    EXPECT_TRUE(sight.selectionLit);
    EXPECT_TRUE(sight.text);
  }

  std::unique_ptr<ShellApp> app;
  std::unique_ptr<VirtualPad> pad;
  std::vector<std::function<void()>> steps;
  int frames = 0;
  Sight sight;
  DialogPanel* current = nullptr;
};

}  // namespace

TEST_F(DialogGl, EachWayOfAnsweringChoosesTheButtonItMeans) {
  startOnTheMainMenu();
  pad.reset(new VirtualPad());
  ASSERT_TRUE(pad->ok());
  ASSERT_TRUE(app->runFrame());
  // SDL reads the pad's state once a frame: a press and its release need a frame each.
  auto padSet = [this](SDL_GameControllerButton b, bool down) {
    return std::function<void()>([this, b, down] { pad->setButton(b, down); });
  };
  Platform::MessageBox box;
  box.title = "Rate Quarvl";
  box.message = "Would you mind taking a moment to rate it?";
  box.buttons = {"No, Thanks", "Remind Me Later", "Rate Quarvl"};
  box.defaultButton = 1;
  box.cancelButton = 0;
  struct Row {
    const char* how;
    std::vector<std::function<void()>> steps;
    int answer;
  };
  const Row rows[] = {
      {"a click on the first", {mouse(on(0), true), mouse(on(0), false)}, 0},
      {"down on one, up on another, then a click on the last",
       {mouse(on(0), true), mouse(on(2), false), mouse(on(2), true), mouse(on(2), false)}, 2},
      {"right, then Return", {key(SDLK_RIGHT), key(SDLK_RETURN)}, 2},
      {"left, then the jump key", {key(SDLK_LEFT), key(SDLK_z)}, 0},
      {"Escape", {key(SDLK_ESCAPE)}, 0},
      {"the pad's right, then A",
       {padSet(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), padSet(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
        padSet(SDL_CONTROLLER_BUTTON_A, true)}, 2},
      {"the pad's B", {padSet(SDL_CONTROLLER_BUTTON_A, false), padSet(SDL_CONTROLLER_BUTTON_B, true)}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    answerWith(row.steps);
    EXPECT_EQ(Platform::instance()->showMessageBox(box), row.answer);
    // The last step's input is taken right after its frame.
    EXPECT_EQ(frames, static_cast<int>(row.steps.size()));
    expectTheGamesPanel();
    ASSERT_TRUE(app->runFrame());
  }
  pad->setButton(SDL_CONTROLLER_BUTTON_B, false);
  ASSERT_TRUE(app->runFrame());
  // With no one there to answer (no display), the default after one frame.
  LogCapture log;
  answerWith({});
  EXPECT_EQ(Platform::instance()->showMessageBox(box), 1);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(log.contains("Message box \"Rate Quarvl\" not shown (headless): answered \"Remind Me Later\""));
  // The game's input is left as it was: no button down after the boxes.
  for (int code = 0; code < BUTTON_COUNT; ++code) EXPECT_FALSE(InputDispatcher::instance()->isDown(code));
}

TEST_F(DialogGl, TheGameCenterViewTheShareSheetAndTheRatingPromptShowInTheWindow) {
  startOnTheMainMenu();
  pad.reset(new VirtualPad());
  ASSERT_TRUE(app->runFrame());

  // The leaderboards, closed with the pad's A after a key that is none of the
  // game's (without any input a box without a display gives up at once).
  answerWith({key(SDLK_F5), [this] { pad->setButton(SDL_CONTROLLER_BUTTON_A, true); }});
  {
    LogCapture log;
    ShellServices::instance()->showGameCenterLeaderboards();
    EXPECT_FALSE(log.contains("not shown"));
  }
  pad->setButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(sight.title, "Leaderboards");
  EXPECT_EQ(sight.buttons, std::vector<std::string>{"Done"});
  EXPECT_EQ(frames, 2);
  expectTheGamesPanel();

  // The share sheet, posted with a click.
  ShareSheet sheet("twitter");
  sheet.setInitialText("I found the golden scarab!");
  sheet.addUrl("https://quarvl.example");
  answerWith({mouse(on(1), true), mouse(on(1), false)});
  EXPECT_EQ(sheet.present(), ShareSheet::Done);
  EXPECT_EQ(sight.title, "Post to Twitter");
  EXPECT_EQ(sight.buttons, (std::vector<std::string>{"Cancel", "Post"}));
  expectTheGamesPanel();
  EXPECT_TRUE(std::ifstream(documents.file("shares.jsonl")).good());

  // The rating prompt, declined from the keyboard.
  RecordingOpener opener;
  RatingPrompt* rating = RatingPrompt::instance();
  rating->setDaysUntilPrompt(0);
  rating->setUsesUntilPrompt(0);
  answerWith({key(SDLK_LEFT), key(SDLK_SPACE)});
  rating->promptIfDue(4000000000LL);
  rating->setDaysUntilPrompt(3);
  rating->setUsesUntilPrompt(5);
  EXPECT_EQ(sight.title, RatingPrompt::TITLE);
  EXPECT_EQ(sight.buttons.size(), 3u);
  expectTheGamesPanel();
  EXPECT_FALSE(rating->isDue(4000000000LL));  // declined for good
  EXPECT_TRUE(opener.calls().empty());
}

TEST_F(DialogGl, TheBonusAlertOfTheLaunchShowsInTheWindowBeforeTheGame) {
  documents.write("notifications.dat",
                  "fireDate=1000\nalertBody=Come back for 200 bonus coins! save Xandrel\n");
  options.fromNotification = true;
  make();
  answerWith({key(SDLK_RETURN)});
  LogCapture log;
  ASSERT_TRUE(app->start());
  EXPECT_FALSE(log.contains("not shown"));
  EXPECT_EQ(sight.title, "You've got 200 bonus coins!");
  EXPECT_EQ(frames, 1);
  expectTheGamesPanel();
  // Answered, the coins land once the game has its progress.
  EXPECT_EQ(app->getDelegate().pendingBonusCoins(), 0);
  ASSERT_NE(Game::instance()->gameManager, nullptr);
}
