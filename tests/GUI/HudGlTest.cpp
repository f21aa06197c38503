// The HUD as the level feeds it: counters, markers, the panel message with
// its reading time, tips and their fades, and where everything lands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Core/GameManager.h"
#include "GUI/BMFont.h"
#include "GUI/Hud.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/TextWriter.h"
#include "support/ProgressBundle.h"
#include "support/UiGlFixture.h"

namespace {

// On the 400 x 300 area the anchors lie 1 % in from the edges: top left at
// (-196, -147), which is game-area pixel (4, 3).
class HudGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    writeFrames("ui/energy.png", 80, 10, 1, 1, 0.0f, 0.5f);
    writeFrames("ui/limit.png", 80, 10, 1, 1, 0.0f, 0.5f);
    writeFrames("ui/palms.png", 10, 10, 2);
    writeFrames("ui/keys.png", 10, 10, 2);
    writeFrames("ui/panel.png", 20, 20);
    writeFrames("ui/tip.png", 60, 20, 1, 1, 0.5f, 0.5f);
    writeFrames("ui/image_back.png", 8, 8, 1, 1, 0.5f, 1.0f);
    content.writePlain("ui/hud_top_panel.ini",
                       "energyBar,ui/energy.png,10,10,topLeft\n"
                       "energyLimitBar,ui/limit.png,10,10,topLeft\n"
                       "lives,,100,10,topLeft\n"
                       "score,,150,10,topLeft\n"
                       "palms,ui/palms.png,10,30,topLeft\n"
                       "keys,ui/keys.png,10,50,topLeft\n"
                       "levelTime,,0,40,topCenter\n"
                       "panelMessage,,0,-20,bottomCenter\n"
                       "b_panel,ui/panel.png,-10,10,topRight,1\n"
                       "a_panel,ui/panel.png,0,0,nowhere,1\n"
                       "pauseBack,ui/panel.png,0,-10,bottomCenter,1\n"
                       "shopBack,ui/panel.png,20,-10,bottomCenter,1\n");
    content.writePlain("ui/hud_tips.ini", "tipJump,ui/tip.png,-20,0,topRight\n");
    content.writePlain("ui/hud.ini", "font=ui/lucida-bold\n");
  }
  void TearDown() override {
    hud.reset();
    Game::instance()->shopsEnabled = false;
    Game::instance()->hudButtonsShown = true;
    UiGlFixture::TearDown();
  }
  unsigned int textureOf(const std::string& item) const {
    return hud->findItem(item)->image->getTexture()->glName;
  }
  unsigned int fontTexture() const { return hud->font->getFont()->getPage()->glName; }
  std::vector<RecordedQuad> quadsOf(unsigned int texture) const {
    std::vector<RecordedQuad> found;
    for (const RecordedQuad& q : quads) {
      if (q.texture == texture) found.push_back(q);
    }
    return found;
  }
  // Leaves out an element (its text would mix with the text a test looks at).
  void withoutItem(const std::string& name) {
    delete hud->items[name];
    hud->items.erase(name);
  }
  // The HUD opens and closes its own batch.
  void draw(float dt = 1.0f / 60.0f) {
    quads.clear();
    hud->draw(dt);
  }

  std::unique_ptr<Hud> hud;
};

}  // namespace

TEST_F(HudGl, EnergyBarShowsEighthsAndTheLimitMarkerItsColumnAtTheLimit) {
  hud.reset(new Hud());
  struct Case {
    int energy, limit;
    int barWidth;     // -1: no bar
    int markerLeft;   // -1: no marker
  } cases[] = {
      {0, 8, -1, -1}, {4, 8, 40, -1}, {8, 8, 80, -1}, {3, 7, 30, 14 + 70}, {2, 4, 20, 14 + 40},
      {12, 9, 80, -1},  // more than eight eighths fills the bar, no more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy * 10 + c.limit);
    hud->energy = c.energy;
    hud->energyLimit = c.limit;
    draw();
    std::vector<RecordedQuad> bar = quadsOf(textureOf("energyBar"));
    std::vector<RecordedQuad> marker = quadsOf(textureOf("energyLimitBar"));
    ASSERT_EQ(bar.size(), c.barWidth < 0 ? 0u : 1u);
    ASSERT_EQ(marker.size(), c.markerLeft < 0 ? 0u : 1u);
    if (c.barWidth >= 0) {
      EXPECT_EQ(bar[0].left, 14);  // top-left anchor (4, 3) + (10, 10), picture anchor (0, 0.5)
      EXPECT_EQ(bar[0].top, 8);
      EXPECT_EQ(bar[0].right - bar[0].left, c.barWidth);
    }
    if (c.markerLeft >= 0) {
      EXPECT_EQ(marker[0].left, c.markerLeft);
      EXPECT_EQ(marker[0].right - marker[0].left, 5);
      EXPECT_EQ(marker[0].bottom - marker[0].top, 10);
    }
  }
}

TEST_F(HudGl, ScoreAddsTheStoredCoinsAndTextsFollowTheirValues) {
  content.writePlain("gameFlow.xml", ProgressBundle::gameFlow);
  content.writePlain("ui/treasures.dat", ProgressBundle::treasures);
  content.writePlain("achievementDefs.xml", ProgressBundle::definitions);
  RecordingHost host;
  GameManager progress("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml", &host);
  progress.addScore(100);
  Game* game = Game::instance();
  GameManager* previous = game->gameManager;
  game->gameManager = &progress;

  hud.reset(new Hud());
  hud->lives = 3;
  hud->score = 5;
  draw();
  EXPECT_EQ(hud->livesText, "3");
  EXPECT_EQ(hud->scoreText, "X 105");
  std::vector<RecordedQuad> text = quadsOf(fontTexture());
  ASSERT_EQ(text.size(), 1u + 5u + 4u);  // lives, score, the level time "0:00"
  EXPECT_EQ(text[0].left, 104 - 6);  // lives centred on their place (104, 13)
  EXPECT_EQ(text[1].left, 154);      // the score starts at its place (154, 13)
  EXPECT_EQ(text[1].top, 13 - 8);    // and is centred on it vertically
  // The stored coins change on their own (a purchase): the total follows.
  progress.addScore(100);
  hud->lives = 2;
  draw();
  EXPECT_EQ(hud->scoreText, "X 205");
  EXPECT_EQ(hud->livesText, "2");
  game->gameManager = previous;
}

TEST_F(HudGl, LevelTimeReadsInMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(Hud::clockText(c.seconds), c.text);
}

TEST_F(HudGl, PanelMessageTakesItsReadingTimeAndHidesTheLevelTime) {
  hud.reset(new Hud());
  withoutItem("lives");
  withoutItem("score");
  struct Case {
    const char* text;
    float seconds;
    float shown;
  } cases[] = {
      {"AB AB AB", 0.0f, 1.0f},          // 0.75 raised to 1
      {"A B A B A B A B", 0.0f, 2.0f},   // eight words
      {"A  B", 0.0f, 1.0f},              // two blanks: three words
      {"", 0.0f, 1.0f},
      {"AB", 3.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hud->showPanelMessage(c.text, c.seconds);
    EXPECT_FLOAT_EQ(hud->panelTime, c.shown);
  }
  // The message stands where the level time stood, over its backdrop, and
  // fades in its last half second; its last frame has alpha 0.
  hud->showPanelMessage("AB", 0.75f);
  draw(0.25f);
  std::vector<RecordedQuad> text = quadsOf(fontTexture());
  ASSERT_EQ(text.size(), 2u);  // the message only: no level time
  EXPECT_EQ(text[0].color[3], 255);
  EXPECT_EQ(text[0].left, 200 - 12);
  EXPECT_EQ(text[0].top, 297 - 20 - 16);  // bottom centre anchor, text standing on its place
  std::vector<RecordedQuad> back = quadsOf(hud->backImage->getTexture()->glName);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].right - back[0].left, 24);  // stretched to the measured text
  draw(0.25f);
  EXPECT_EQ(quadsOf(fontTexture())[0].color[3], 127);  // 0.25 s left
  draw(0.25f);
  EXPECT_EQ(quadsOf(fontTexture())[0].color[3], 0);
  draw(0.25f);
  EXPECT_EQ(quadsOf(fontTexture()).size(), 4u);  // the level time is back

  // An empty message hides the level time all the same.
  hud->showPanelMessage("", 1.0f);
  draw();
  EXPECT_TRUE(quadsOf(fontTexture()).empty());
}

// The texts drawn every frame are measured once and kept: each change of a
// text must move it and stretch its backdrop as a fresh measure would.
TEST_F(HudGl, TextsKeptFromFrameToFrameFollowEveryChange) {
  hud.reset(new Hud());
  withoutItem("score");
  auto width = [&](const std::string& text) { return static_cast<int>(hud->font->measureText(text).x); };
  std::vector<RecordedQuad> back;
  for (int lives : {3, 22, 7}) {
    SCOPED_TRACE(lives);
    hud->lives = lives;
    draw();
    draw();
    std::vector<RecordedQuad> text = quadsOf(fontTexture());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0].left, 104 - width(hud->livesText) / 2);  // centred on (104, 13)
  }
  withoutItem("lives");
  for (int seconds : {599, 600, 5}) {
    SCOPED_TRACE(seconds);
    hud->levelTime = seconds;
    draw();
    back = quadsOf(hud->backImage->getTexture()->glName);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].right - back[0].left, width(Hud::clockText(seconds)));
  }
  for (const char* message : {"AB", "ABAB AB", "A"}) {
    SCOPED_TRACE(message);
    hud->showPanelMessage(message, 2.0f);
    draw();
    back = quadsOf(hud->backImage->getTexture()->glName);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].right - back[0].left, width(message));
  }
}

TEST_F(HudGl, FadeOfTimedElements) {
  struct Case {
    float left;
    int alpha;
  } cases[] = {{-0.1f, 0}, {0.0f, 0}, {0.25f, 127}, {0.5f, 255}, {0.51f, 255}, {3.0f, 255}};
  for (const Case& c : cases) EXPECT_EQ(colorAlpha(Hud::fadeColor(c.left)), c.alpha) << c.left;
}

TEST_F(HudGl, TipsAreClampedToTheScreenAndWorldTipsFollowTheCamera) {
  hud.reset(new Hud());
  withoutItem("lives");
  withoutItem("score");
  FrameList picture("ui/tip.png", false);
  struct Case {
    const char* what;
    std::function<void()> show;
    Vector2D camera;
    int left, top;  // of the tip's first quad; -1 when nothing shows
  } cases[] = {
      {"a text wider than the screen ends at its right edge",
       [&] { hud->showTextTip(std::string(40, 'A'), Vector2D(0, 0), 1.0f, true); }, Vector2D(),
       400 - 480, -1},
      {"above the top edge it is moved down onto it",
       [&] { hud->showTextTip("AB", Vector2D(0, -400), 1.0f, true); }, Vector2D(), 200 - 12, 0},
      {"a world tip is drawn less the camera",
       [&] { hud->showTextTip("AB", Vector2D(500, 300), 1.0f, false); }, Vector2D(400, 250),
       300 - 12, 200 - 16},  // standing on (300, 200)
      {"a picture tip of 0 seconds shows nothing",
       [&] { hud->showImageTip(&picture, Vector2D(0, 0), 0.0f, true); }, Vector2D(), -1, -1},
      {"a picture tip beside the left edge", [&] { hud->showImageTip(&picture, Vector2D(-390, 0), 1.0f, true); },
       Vector2D(), 0, 150 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hud->tipTime = 0.0f;
    hud->showPanelMessage("", 5.0f);  // keeps the level time out of the way
    hud->cameraOffset = c.camera;
    c.show();
    draw();
    std::vector<RecordedQuad> tip =
        quadsOf(hud->tipImage ? picture.getTexture()->glName : fontTexture());
    if (c.left == -1) {
      EXPECT_TRUE(tip.empty());
      continue;
    }
    ASSERT_FALSE(tip.empty());
    EXPECT_EQ(tip[0].left, c.left);
    if (c.top != -1) {
      EXPECT_EQ(tip[0].top, c.top);
    }
  }
  // A picture that goes away ends its tip.
  hud->showImageTip(&picture, Vector2D(0, 0), 5.0f, true);
  hud->dropImageTip(&picture);
  EXPECT_EQ(hud->tipImage, nullptr);
  EXPECT_LE(hud->tipTime, 0.0f);
}

TEST_F(HudGl, HudTipShowsItsItemForItsTime) {
  hud.reset(new Hud());
  hud->showHudTip("tipJump", 0.0f);
  draw();
  unsigned int tip = textureOf("tipJump");
  EXPECT_TRUE(quadsOf(tip).empty());
  hud->showHudTip("tipJump", 1.0f);
  draw();
  std::vector<RecordedQuad> shown = quadsOf(tip);
  ASSERT_EQ(shown.size(), 1u);
  // At (196 - 20, -147) from the centre, moved down and left onto the screen.
  EXPECT_EQ(shown[0].right, 400);
  EXPECT_EQ(shown[0].top, 0);
  hud->showHudTip("noSuchTip", 1.0f);
  draw();
  EXPECT_TRUE(quadsOf(tip).empty());
}

TEST_F(HudGl, KeysShowWhenCollectedPalmsAlways) {
  hud.reset(new Hud());
  hud->setKeys("gold,silver");
  hud->setPalms("p1,p2");
  hud->updateCollected({{"silver", 1}, {"p2", 2}, {"gold", 0}});
  draw();
  std::vector<RecordedQuad> keys = quadsOf(textureOf("keys"));
  std::vector<RecordedQuad> palms = quadsOf(textureOf("palms"));
  ASSERT_EQ(palms.size(), 2u);
  EXPECT_EQ(palms[1].left - palms[0].left, 14);  // width 10 + 4
  EXPECT_LT(palms[0].sLeft, palms[1].sLeft);     // frame 0 still to find, frame 1 found
  // Only silver, with its own frame (1, as the found palm's), at the first place.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].left, 14);
  EXPECT_EQ(keys[0].sLeft, palms[1].sLeft);

  // Marks follow the counts both ways; a key with no frame of its own is not drawn.
  hud->setKeys("gold,silver,copper");
  hud->updateCollected({{"gold", 1}, {"copper", 1}});
  draw();
  keys = quadsOf(textureOf("keys"));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].left, 14);
  EXPECT_FALSE(hud->keys[1].collected);

  hud->setPalms("");
  ASSERT_EQ(hud->palms.size(), 1u);
  EXPECT_EQ(hud->palms[0].name, "");
}

TEST_F(HudGl, PanelPicturesInNameOrderUnderTheGamesFlags) {
  hud.reset(new Hud());
  hud->showPanelMessage("", 5.0f);
  Game* game = Game::instance();
  struct Case {
    bool shops, backs;
    size_t pictures;
  } cases[] = {{true, true, 4}, {false, true, 3}, {true, false, 2}};
  for (const Case& c : cases) {
    game->shopsEnabled = c.shops;
    game->hudButtonsShown = c.backs;
    draw();
    std::vector<RecordedQuad> panels = quadsOf(textureOf("a_panel"));
    ASSERT_EQ(panels.size(), c.pictures);
    // "a_panel" has an anchor name the HUD does not know: the screen centre.
    EXPECT_EQ(panels[0].left, 200);
    EXPECT_EQ(panels[0].top, 150);
    EXPECT_EQ(panels[1].left, 396 - 10);  // "b_panel" from the top right
  }
}
