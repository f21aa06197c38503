// The slideshow: timed advance, the overlay menu's buttons, cross-fades and
// where slides stand, and lists it cannot show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GUI/Menu.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Screens/SlideshowScreen.h"
#include "support/LogCapture.h"
#include "support/UiGlFixture.h"

namespace {

const float kFrame = 1.0f / 60.0f;

// Counts the ends of the show.
class CountingShow : public SlideshowScreen {
 public:
  using SlideshowScreen::SlideshowScreen;
  void slideshowFinished() override {
    ++finished;
    SlideshowScreen::slideshowFinished();
  }
  int finished = 0;
};

class SlideshowGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    Game* game = Game::instance();
    previousSize[0] = game->width;
    previousSize[1] = game->height;
    game->width = 400;
    game->height = 300;
    writeFrames("ui/button.png", 40, 20, 2);
    writeFrames("s/a.png", 100, 50);
    writeFrames("s/b.png", 60, 40);
    writeFrames("s/c.png", 80, 60);
    // Buttons along the bottom of the 400 x 300 area: next, prev, close.
    content.writePlain("ui/show.mnu",
                       "\nbutton,next,ui/button.png,0,1,100,120\n"
                       "button,prev,ui/button.png,0,1,-140,120\n"
                       "button,#EXIT,ui/button.png,0,1,-20,120\n");
  }
  void TearDown() override {
    show.reset();
    Game::instance()->width = previousSize[0];
    Game::instance()->height = previousSize[1];
    UiGlFixture::TearDown();
  }

  // A show of the list text, loaded and run until it is active.
  CountingShow& open(const std::string& list, Vector2D alignment = Vector2D(0.0f, 0.0f)) {
    content.writePlain("ui/show.dat", list);
    show.reset(new CountingShow(alignment, "ui/show.dat"));
    show->loadContent();
    while (show->state == TransitionOn) show->update(kFrame, false, false, false);
    return *show;
  }
  // Runs frames until the condition holds (at most max seconds); the seconds it took.
  float runUntil(const std::function<bool()>& condition, float max = 10.0f) {
    float seconds = 0.0f;
    while (!condition() && seconds < max) {
      show->update(kFrame, false, false, false);
      seconds += kFrame;
    }
    return seconds;
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
      show->update(kFrame, false, false, false);
    }
  }
  void choose(const char* command) {
    show->getMenu()->result = command;
    show->update(kFrame, false, false, false);
  }
  // The quads of the show's pictures in one draw.
  std::vector<RecordedQuad> slideQuads() {
    quads.clear();
    show->draw(kFrame);
    std::vector<RecordedQuad> slides;
    for (const RecordedQuad& q : quads) {
      for (const char* name : {"s/a.png", "s/b.png", "s/c.png"}) {
        if (batch->hasTexture(name) && q.texture == batch->getTexture(name, false)->glName) {
          slides.push_back(q);
        }
      }
    }
    return slides;
  }
  std::string currentPicture() const {
    return show->images.empty() ? std::string() : show->images[show->index];
  }

  std::unique_ptr<CountingShow> show;
  int previousSize[2] = {0, 0};
};

}  // namespace

TEST_F(SlideshowGl, AThreeFieldHeaderWaitsForThePlayerOnEverySlide) {
  CountingShow& s = open("ui/show.mnu,0,0\ns/a.png\ns/b.png\n");
  EXPECT_FLOAT_EQ(s.transitionTime, 0.5f);
  EXPECT_FALSE(s.finishAtEnd);
  EXPECT_EQ(s.times, (std::vector<float>{0.0f, 0.0f}));
  run(20.0f);
  EXPECT_EQ(s.index, 0u);
  EXPECT_FALSE(s.isCrossFading());
  choose("next");
  EXPECT_EQ(s.index, 1u);
  EXPECT_TRUE(s.isCrossFading());
}

TEST_F(SlideshowGl, TimedSlidesCountFromTheStartOfTheirCrossFade) {
  // Slide a waits 3 s; b, faded in over 0.5 s, then shows alone for 2.5 s.
  CountingShow& s = open("ui/show.mnu,0,0,3\ns/a.png\ns/b.png\ns/c.png,-1\n");
  EXPECT_NEAR(runUntil([&] { return s.index == 1; }), 3.0f, 2 * kFrame);
  EXPECT_TRUE(s.isCrossFading());
  EXPECT_EQ(s.getCurrent()->getTexture()->name, "s/a.png");
  EXPECT_NEAR(runUntil([&] { return !s.isCrossFading(); }), 0.5f, 2 * kFrame);
  EXPECT_EQ(s.getCurrent()->getTexture()->name, "s/b.png");
  EXPECT_NEAR(runUntil([&] { return s.index == 2; }), 2.5f, 2 * kFrame);
  // A negative time waits.
  run(30.0f);
  EXPECT_EQ(s.index, 2u);
  EXPECT_EQ(s.finished, 0);
}

TEST_F(SlideshowGl, PastTheLastSlideTheShowEndsOnceOrWrapsToTheFirst) {
  struct Case {
    const char* header;
    bool finishes;
  } cases[] = {{"ui/show.mnu,0,0,1,true", true},
               {"ui/show.mnu,0,0,1,TRUE", false},
               {"ui/show.mnu,0,0,1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    CountingShow& s = open(std::string(c.header) + "\ns/a.png\ns/b.png\n");
    run(1.05f);
    EXPECT_EQ(s.index, 1u);
    run(1.0f);
    EXPECT_EQ(s.finished, c.finishes ? 1 : 0);
    if (c.finishes) {
      EXPECT_EQ(s.index, 1u);  // it stays on the last slide while it fades out
      EXPECT_EQ(s.state, TransitionOff);
      EXPECT_FALSE(s.isCrossFading());
    } else {
      EXPECT_EQ(s.index, 0u);
      EXPECT_TRUE(s.isCrossFading());
      EXPECT_EQ(s.getNext()->getTexture()->name, "s/a.png");
      EXPECT_EQ(s.state, Active);
    }
  }

  // A single slide that does not end fades into itself every period.
  CountingShow& single = open("ui/show.mnu,0,0,1\ns/a.png\n");
  run(1.05f);
  EXPECT_TRUE(single.isCrossFading());
  EXPECT_EQ(single.index, 0u);
}

TEST_F(SlideshowGl, NextPrevAndExitStepThroughTheShow) {
  struct Case {
    const char* what;
    const char* header;
    unsigned int start;
    const char* command;
    unsigned int index;
    bool fades;
    int finished;
    bool resetsTimer;
  } cases[] = {
      {"next", "ui/show.mnu,0,0,5", 0, "next", 1, true, 0, true},
      {"next on the last", "ui/show.mnu,0,0,5", 2, "next", 2, false, 0, true},
      {"next on the last, finishing", "ui/show.mnu,0,0,5,true", 2, "next", 2, false, 1, true},
      {"prev", "ui/show.mnu,0,0,5", 2, "prev", 1, true, 0, true},
      {"prev on the first", "ui/show.mnu,0,0,5", 0, "prev", 0, false, 0, true},
      {"exit", "ui/show.mnu,0,0,5", 1, "#EXIT", 1, false, 1, false},
      {"another name", "ui/show.mnu,0,0,5", 1, "other", 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingShow& s = open(std::string(c.header) + "\ns/a.png\ns/b.png\ns/c.png\n");
    for (unsigned int i = 0; i < c.start; ++i) {
      choose("next");
      run(0.6f);
    }
    ASSERT_EQ(s.index, c.start);
    run(2.0f);  // the timer runs toward the slide's 5 seconds
    choose(c.command);
    EXPECT_EQ(s.index, c.index);
    EXPECT_EQ(s.isCrossFading(), c.fades);
    EXPECT_EQ(s.finished, c.finished);
    EXPECT_EQ(s.getMenu() ? s.getMenu()->result : "", "");  // every result is taken
    // Stepping starts the slide's time anew.
    EXPECT_EQ(s.elapsed < 0.1f, c.resetsTimer);
  }
}

TEST_F(SlideshowGl, AButtonChosenDuringACrossFadeActsRightAfterIt) {
  CountingShow& s = open("ui/show.mnu,0,0\ns/a.png\ns/b.png\ns/c.png\n");
  choose("next");
  ASSERT_TRUE(s.isCrossFading());
  s.getMenu()->result = "next";
  run(0.45f);
  EXPECT_EQ(s.index, 1u);
  EXPECT_EQ(s.getMenu()->result, "next");  // waiting
  runUntil([&] { return !s.isCrossFading(); });  // the fade ends...
  EXPECT_EQ(s.index, 1u);
  s.update(kFrame, false, false, false);  // ...and the next frame acts
  EXPECT_EQ(s.index, 2u);
  EXPECT_TRUE(s.isCrossFading());
}

TEST_F(SlideshowGl, TheTimedAdvanceAndAButtonInOneFrameMoveOnceAndLeakNothing) {
  CountingShow& s = open("ui/show.mnu,0,0,0.5\ns/a.png\ns/b.png,5\ns/c.png,5\n");
  runUntil([&] { return s.elapsed + kFrame >= 0.5f; });
  s.getMenu()->result = "next";
  s.update(kFrame, false, false, false);  // the slide's time runs out in this frame
  EXPECT_EQ(s.index, 1u);
  EXPECT_TRUE(s.isCrossFading());
  EXPECT_EQ(s.getMenu()->result, "next");  // it waits for the fade
  run(0.6f);
  EXPECT_EQ(s.index, 2u);
  show->unloadContent();
  for (const char* name : {"s/a.png", "s/b.png", "s/c.png", "ui/button.png"}) {
    EXPECT_FALSE(batch->hasTexture(name)) << name;
  }
}

TEST_F(SlideshowGl, RealInputReachesTheOverlayMenu) {
  CountingShow& s = open("ui/show.mnu,0,0,0,true\ns/a.png\ns/b.png\n");
  // The next button at (300, 270) of the area: a tap on it.
  tap(310, 275);
  s.update(kFrame, false, false, false);
  EXPECT_EQ(s.index, 1u);
  run(0.6f);
  // B leaves the show.
  press(BUTTON_B);
  s.update(kFrame, false, false, false);
  EXPECT_EQ(s.finished, 1);
}

TEST_F(SlideshowGl, ACrossFadeDrawsBothPicturesEachWhereItWouldStandAlone) {
  // Centred by the free space: a (100 x 50) at (150, 125), b (60 x 40) at (170, 130).
  CountingShow& s = open("ui/show.mnu,0,0\ns/a.png\ns/b.png\n", Vector2D(0.5f, 0.5f));
  std::vector<RecordedQuad> alone = slideQuads();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].left, 150);
  EXPECT_EQ(alone[0].top, 125);
  EXPECT_EQ(alone[0].color[3], 255);
  choose("next");
  s.update(0.125f, false, false, false);  // a quarter of the fade
  std::vector<RecordedQuad> fade = slideQuads();
  ASSERT_EQ(fade.size(), 2u);
  EXPECT_EQ(fade[0].left, 150);
  EXPECT_EQ(fade[0].right - fade[0].left, 100);
  EXPECT_EQ(fade[0].color[3], 191);
  EXPECT_EQ(fade[1].left, 170);
  EXPECT_EQ(fade[1].top, 130);
  EXPECT_EQ(fade[1].right - fade[1].left, 60);
  EXPECT_EQ(fade[1].color[3], 63);
}

TEST_F(SlideshowGl, WithoutAlignmentASlideStandsAtTheMenuPlusTheOffset) {
  writeFrames("ui/back.png", 200, 100);
  content.writePlain("ui/backed.mnu", "ui/back.png\nbutton,next,ui/button.png,0,1,0,0\n");
  open("ui/backed.mnu,30,-20\ns/a.png\n");
  std::vector<RecordedQuad> slide = slideQuads();
  ASSERT_EQ(slide.size(), 1u);
  // The menu's origin is the centre (200, 150); the slide is anchored at its top left.
  EXPECT_EQ(slide[0].left, 230);
  EXPECT_EQ(slide[0].top, 130);
}

TEST_F(SlideshowGl, AFadeOfNoLengthSwapsAtOnce) {
  CountingShow& s = open("ui/show.mnu,0,0,0,false,0\ns/a.png\ns/b.png\n");
  choose("next");
  std::vector<RecordedQuad> drawn = slideQuads();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].color[3], 0);
  EXPECT_EQ(drawn[1].color[3], 255);
  s.update(kFrame, false, false, false);
  EXPECT_FALSE(s.isCrossFading());
  EXPECT_EQ(currentPicture(), "s/b.png");
}

TEST_F(SlideshowGl, ListsThatCannotBeShownEndAtOnceWithALogLine) {
  struct Case {
    const char* what;
    const char* list;
    const char* line;
  } cases[] = {
      {"no slides", "ui/show.mnu,0,0\n\n", "[QUARVL]: Slide list ui/show.dat has no slides"},
      {"a short header", "ui/show.mnu\ns/a.png\n",
       "[QUARVL]: Slide list ui/show.dat refused: its first line must give the menu file and the "
       "slide's x and y"},
      {"no menu and a slide that waits", ",0,0,2,true\ns/a.png\ns/b.png,0\n",
       "[QUARVL]: Slide list ui/show.dat refused: without an overlay menu its slides must all be "
       "timed and the show must end after the last"},
      {"no menu and no end", ",0,0,2\ns/a.png\n",
       "[QUARVL]: Slide list ui/show.dat refused: without an overlay menu its slides must all be "
       "timed and the show must end after the last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    CountingShow& s = open(c.list);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(s.getCurrent(), nullptr);
    EXPECT_EQ(s.finished, 1);
    EXPECT_EQ(s.state, TransitionOff);
    slideQuads();  // draws nothing of a slide, and does not fail
  }

  // Without a menu, a show that ends by itself runs.
  CountingShow& timed = open(",0,0,1,true\ns/a.png\n");
  EXPECT_EQ(timed.getMenu(), nullptr);
  run(1.05f);
  EXPECT_EQ(timed.finished, 1);
}

TEST_F(SlideshowGl, ASlideLineWithoutAPictureIsSkipped) {
  LogCapture log;
  CountingShow& s = open("ui/show.mnu,0,0\n,4\ns/a.png,2\n");
  EXPECT_TRUE(log.contains("[QUARVL]: Skipped line 2 of ui/show.dat: a slide needs a picture"));
  EXPECT_EQ(s.images, std::vector<std::string>{"s/a.png"});
  EXPECT_EQ(s.times, std::vector<float>{2.0f});
}
