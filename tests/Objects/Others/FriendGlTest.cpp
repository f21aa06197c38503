// Friends: how long they speak, where the bubble points, once per approach
// within three tiles, silenced for good by their keys, the picture screen
// on X, and the friend without a picture.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Objects/Others/Friend.h"
#include "Shell/ScreenManager.h"
#include "support/StandInWorld.h"

namespace {

PropertyMap friendly(const PropertyMap& more = {}) {
  PropertyMap p = {{"image", "objects/friend.png"}};
  for (const auto& entry : more) p[entry.first] = entry.second;
  return p;
}

// The friend stands at (10, 8); the hero stands on its row, dx tiles aside.
void heroAt(StandInWorld& world, float dx) { world.hero->setPosition(Vector2D(10.0f + dx, 8.0f)); }

// Frames of dt in which a bubble is asked for, over the given time.
int framesSpeaking(StandInWorld& world, GameObject* who, float seconds, float dt = 0.25f) {
  int n = 0;
  for (float t = 0.0f; t < seconds; t += dt) {
    world.step(who, 1, dt);
    n += !world.level.getSpeechText().empty() || world.level.getSpeechObject() != nullptr;
  }
  return n;
}

}  // namespace

TEST(FriendGl, SpeaksLongerForLongerTexts) {
  struct Case {
    const char* text;
    float seconds;
  } cases[] = {
      {"", 4.0f},
      {"Hello there, friends", 1.5f},  // two blanks: a quarter second each is less than one
      {"one two three four five", 1.5f},  // four blanks: exactly one, and half a second more
      {"a b c d e f g h i j k", 3.0f},
      {"two  blanks", 1.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(Friend::defaultMessageTime(c.text), c.seconds) << c.text;

  StandInWorld world;
  Friend talker(Vector2D(10, 8), Vector2D(2, 3), friendly({{"message", "a b c d e f g h i j k"}}));
  EXPECT_EQ(talker.getMessageTime(), 3.0f);
  Friend picture(Vector2D(10, 8), Vector2D(2, 3), friendly({{"messageImage", "objects/map_bubble.png"},
                                                             {"message", "never read"}}));
  EXPECT_EQ(picture.getMessageTime(), 4.0f);
  EXPECT_TRUE(picture.getMessage().empty());
  Friend timed(Vector2D(10, 8), Vector2D(2, 3), friendly({{"message", "hi"}, {"messageTime", "2.5"}}));
  EXPECT_EQ(timed.getMessageTime(), 2.5f);
}

TEST(FriendGl, TalksOncePerApproachWithinThreeTiles) {
  StandInWorld world;
  std::unique_ptr<Friend> talker(new Friend(Vector2D(10, 8), Vector2D(2, 3), friendly({{"message", "Hello there, friends"}})));
  EXPECT_EQ(talker->getKind(), 15);
  heroAt(world, 3.01f);
  EXPECT_EQ(framesSpeaking(world, talker.get(), 2.0f), 0);
  EXPECT_EQ(talker->getAnimation().getCurrentSequenceIndex(), talker->getBlinkSequence());

  // Exactly three tiles away is near: 1.5 seconds of requests, then silence.
  heroAt(world, 3.0f);
  world.step(talker.get(), 1, 0.25f);
  EXPECT_EQ(world.level.getSpeechText(), "Hello there, friends");
  EXPECT_EQ(world.level.getSpeechDuration(), 0.5f);
  EXPECT_EQ(world.level.getSpeechPosition(), Vector2D(10.0f, 6.5f));  // the top of its 3-tile sprite
  EXPECT_EQ(talker->getAnimation().getCurrentSequenceIndex(), talker->getTalkSequence());
  EXPECT_EQ(framesSpeaking(world, talker.get(), 3.0f), 4);  // 0.5 to 1.25 s
  EXPECT_EQ(talker->getAnimation().getCurrentSequenceIndex(), talker->getBlinkSequence());

  // Away and back: it speaks again.
  heroAt(world, -4.0f);
  world.step(talker.get());
  heroAt(world, -2.0f);
  EXPECT_EQ(framesSpeaking(world, talker.get(), 3.0f), 5);

  // A placed bubble, in screen space.
  std::unique_ptr<Friend> placed(new Friend(Vector2D(10, 8), Vector2D(2, 3),
                                            friendly({{"message", "up here"}, {"messagePos", "100,40"},
                                                      {"messagePosScreen", "true"}})));
  world.step(placed.get());
  EXPECT_EQ(world.level.getSpeechPosition(), Vector2D(100, 40));
  EXPECT_TRUE(world.level.isSpeechInScreenSpace());
}

TEST(FriendGl, WithoutAPictureItIsUnseenButHeard) {
  StandInWorld world;
  std::unique_ptr<Friend> voice(new Friend(Vector2D(10, 8), Vector2D(3, 4), {{"message", "Psst"}, {"image", ""}}));
  EXPECT_FALSE(voice->isVisible());
  heroAt(world, 1.0f);
  world.step(voice.get());
  EXPECT_EQ(world.level.getSpeechText(), "Psst");
  EXPECT_EQ(world.level.getSpeechPosition(), Vector2D(10.0f, 6.0f));  // the top of its area
  EXPECT_FALSE(voice->isVisible());

  // A bubble position without its second number puts it on the row 0.
  std::unique_ptr<Friend> odd(new Friend(Vector2D(10, 8), Vector2D(3, 4), {{"message", "x"}, {"messagePos", "7"}}));
  world.step(odd.get());
  EXPECT_EQ(world.level.getSpeechPosition(), Vector2D(7, 0));
}

TEST(FriendGl, ItsKeysSilenceItForGoodAlsoAfterALoad) {
  StandInWorld world;
  std::unique_ptr<Friend> talker(new Friend(Vector2D(10, 8), Vector2D(2, 3),
                                            friendly({{"message", "Go on"}, {"key", "done"}})));
  heroAt(world, 1.0f);
  world.level.addKeys("done");
  EXPECT_EQ(framesSpeaking(world, talker.get(), 2.0f), 0);
  EXPECT_TRUE(talker->isDone());
  EXPECT_TRUE(world.level.hasKeys("done"));

  std::ostringstream out;
  talker->saveState(out);
  StandInWorld later;
  std::unique_ptr<Friend> again(new Friend(Vector2D(10, 8), Vector2D(2, 3),
                                           friendly({{"message", "Go on"}, {"key", "done"}})));
  std::istringstream in(out.str());
  again->loadState(in);
  heroAt(later, 1.0f);
  EXPECT_EQ(framesSpeaking(later, again.get(), 2.0f), 0);
}

TEST(FriendGl, TheActionButtonNearItShowsItsPicture) {
  StandInWorld world;
  ScreenManager::instance()->removeAll();
  std::unique_ptr<Friend> plain(new Friend(Vector2D(10, 8), Vector2D(2, 3), friendly({{"message", "hi"}})));
  std::unique_ptr<Friend> merchant(new Friend(Vector2D(10, 8), Vector2D(2, 3),
                                              friendly({{"popupScreenImage", "ui/market_map.png"}})));
  heroAt(world, 5.0f);
  world.press(BUTTON_X, true);
  world.step(merchant.get());
  EXPECT_TRUE(ScreenManager::instance()->getScreens().empty());  // too far

  world.press(BUTTON_X, false);
  heroAt(world, 2.0f);
  world.step(plain.get());
  world.press(BUTTON_X, true);
  world.step(plain.get());
  EXPECT_TRUE(ScreenManager::instance()->getScreens().empty());  // no picture to show
  world.step(merchant.get());
  EXPECT_NE(ScreenManager::instance()->findScreen("ImageScreen: ui/market_map.png"), nullptr);
  ScreenManager::instance()->removeAll();
}
