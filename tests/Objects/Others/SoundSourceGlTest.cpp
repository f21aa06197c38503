// Sound sources on OpenAL's loopback device: the loop's volume by the
// camera's distance, the engine's few sources shared without restarts, a
// source whose distances make no sense, and silence while the pause menu
// covers the level.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "Objects/Others/Creek.h"
#include "Objects/Others/SoundSource.h"
#include "Screens/LevelScreen.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/LoopbackAudio.h"
#include "support/StandInWorld.h"

namespace {

// Joins the captured lines into one text, so that a single find() searches the whole log and a
// failed check can print it.
std::string joined(const LogCapture& log) {
  std::string text;
  for (const std::string& line : log.lines) text += line + "\n";
  return text;
}

// The gain OpenAL plays the sound's loop at; -1 while it plays nowhere.
float playingGain(VTSoundEngine* engine, const Sound* sound) {
  // A source listed by the sound counts only if the engine says it is playing this sound's buffer.
  // The first such source gives the gain.
  for (int source : sound->getSources()) {
    if (!engine->isSoundPlaying(sound->getBufferId(), source)) continue;
    ALfloat gain = -1.0f;
    alGetSourcef(engine->sourceName(source), AL_GAIN, &gain);
    return gain;
  }
  // OpenAL gains are never negative, so -1 cannot be mistaken for a loop playing at volume 0.
  return -1.0f;
}

// A source over the rectangle of 2 x 2 tiles whose top-left corner is at (10, 10).
SoundSource* makeSource(const PropertyMap& distances = {{"fullDistance", "4"}, {"fadeDistance", "12"}}) {
  // A map passed in replaces the default distances as a whole. With only "fullDistance" given, the
  // source has no "fadeDistance" at all.
  PropertyMap properties = distances;
  properties["filename"] = "audio/water";
  // The object is built from its centre: (11, 11) less half of 2 x 2 gives the corner (10, 10).
  // The caller owns it.
  return new SoundSource(Vector2D(11, 11), Vector2D(2, 2), properties);
}

}  // namespace

TEST(SoundSourceGl, TheLoopFadesLinearlyBetweenItsTwoDistancesFromTheCamera) {
  StandInWorld world;
  LoopbackAudio audio;
  ASSERT_TRUE(audio.ok());
  std::unique_ptr<SoundSource> source(makeSource());
  EXPECT_EQ(source->getKind(), 38);
  EXPECT_EQ(source->getPosition(), Vector2D(10, 10));  // the corner
  EXPECT_FALSE(source->getSound()->isPlaying());       // until an update hears it
  struct Case {
    float distance;  // of the camera from the corner, to the right
    float volume;    // -1: not playing
  } cases[] = {
      {20, -1}, {0, 1.0f}, {4, 1.0f}, {8, 0.5f}, {11, 0.125f}, {11.5f, -1}, {12, -1}, {6, 0.75f}, {2, 1.0f},
  };
  // One source goes through all rows in order, so the loop starts, stops past the edge and starts
  // again. Between the distances the volume is (12 - d) / (12 - 4): 0.5 at 8, 0.125 at 11. At 11.5
  // that would still be 0.0625, but so faint a loop is expected not to play.
  for (const Case& c : cases) {
    world.env->setPosition(Vector2D(10 + c.distance, 10));
    world.step(source.get());
    audio.render(441);
    EXPECT_EQ(source->getSound()->isPlaying(), c.volume > 0) << c.distance;
    // Silent rows pass through the same check, as playingGain also returns -1 for them.
    EXPECT_NEAR(playingGain(audio.getEngine(), source->getSound()), c.volume, 1e-4) << c.distance;
  }
  // The effect volume of the game scales it.
  Sound::setGlobalVolume(0.5f);
  // Distance 8 gives 0.5 as in the table, and the global volume of 0.5 halves it to 0.25.
  world.env->setPosition(Vector2D(18, 10));
  world.step(source.get());
  EXPECT_NEAR(playingGain(audio.getEngine(), source->getSound()), 0.25f, 1e-4);
  Sound::setGlobalVolume(1.0f);
  // Equal distances: full up to them, silence beyond.
  std::unique_ptr<SoundSource> edge(makeSource({{"fullDistance", "5"}, {"fadeDistance", "5"}}));
  // With both distances at 5 the fade has no width to divide by, so the volume is a plain step,
  // and 5 itself still belongs to the loud side.
  EXPECT_EQ(edge->volumeAt(4.99f), 1.0f);
  EXPECT_EQ(edge->volumeAt(5.0f), 1.0f);
  EXPECT_EQ(edge->volumeAt(5.01f), 0.0f);
}

TEST(SoundSourceGl, MoreLoopsThanSourcesWaitForAFreeOneInsteadOfRestartingEachOther) {
  StandInWorld world;
  LoopbackAudio audio;
  ASSERT_TRUE(audio.ok());
  std::vector<std::unique_ptr<SoundSource>> sources;
  // All six lie at the same place and are equally loud, so volume favours none of them. The test
  // needs more loops than SOURCE_COUNT; raise the six if that constant grows.
  for (int i = 0; i < 6; ++i) sources.emplace_back(makeSource());
  world.env->setPosition(Vector2D(10, 10));
  auto frame = [&] {
    for (auto& s : sources) world.step(s.get());
    audio.render(LoopbackAudio::RATE / 60);
  };
  // Keeps one flag for each source instead of a total, so a loop that takes another's place shows
  // up even when the number playing stays the same.
  auto playing = [&] {
    std::vector<bool> now;
    for (auto& s : sources) now.push_back(s->getSound()->isPlaying());
    return now;
  };
  frame();
  std::vector<bool> first = playing();
  EXPECT_EQ(std::count(first.begin(), first.end(), true), VTSoundEngine::SOURCE_COUNT);
  for (int i = 0; i < 120; ++i) {
    frame();
    EXPECT_EQ(playing(), first) << "frame " << i;
  }

  // An effect takes a loop's source; that loop waits until it is over.
  Sound jump("audio/jump");
  // Played once and not looped, so it ends by itself and gives its source back.
  jump.play(false);
  frame();
  EXPECT_TRUE(jump.isPlaying());
  std::vector<bool> during = playing();
  EXPECT_EQ(std::count(during.begin(), during.end(), true), VTSoundEngine::SOURCE_COUNT - 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(playing(), during);
  // Only audio time passes here, as no source object is stepped. The effect runs out, and the
  // waiting loop gets its chance in the next frame().
  audio.render(2 * LoopbackAudio::RATE);
  EXPECT_FALSE(jump.isPlaying());
  frame();
  std::vector<bool> after = playing();
  EXPECT_EQ(std::count(after.begin(), after.end(), true), VTSoundEngine::SOURCE_COUNT);
}

TEST(SoundSourceGl, ASourceWithoutAFadeDistanceStaysSilentAndTheLevelPlaysOn) {
  StandInWorld world;
  LoopbackAudio audio;
  ASSERT_TRUE(audio.ok());
  // First the fade distance is missing, then it is smaller than the full distance. Both are
  // refused with the same message.
  for (const PropertyMap& distances : {PropertyMap{{"fullDistance", "4"}},
                                       PropertyMap{{"fullDistance", "8"}, {"fadeDistance", "4"}}}) {
    // The capture must exist before the source does, since the message is looked for right after
    // construction.
    LogCapture log;
    std::unique_ptr<SoundSource> source(makeSource(distances));
    EXPECT_EQ(source->getSound(), nullptr);
    EXPECT_FALSE(source->isActive());
    EXPECT_NE(joined(log).find("needs a fadeDistance above 0"), std::string::npos) << joined(log);
    world.env->setPosition(Vector2D(10, 10));
    // There is no Sound here, so stepping with the camera on the corner and stopping the loop must
    // both cope with a null one. Getting through these calls is the check.
    world.step(source.get());
    source->stopLoopedSound();
  }
}

namespace {

class SoundSourceLevelGl : public LevelFixture {};

// At 32 pixels a tile this is a 2 x 2 area with its corner at column 3, row 9. The type stands on
// the group, and the object inside takes it from there.
std::string soundGroup() {
  // Next to the hero, who starts at column 2 of row 10.
  return "<objectgroup><properties><property name=\"type\" value=\"soundSource\"/></properties>\n"
         "<object x=\"96\" y=\"288\" width=\"64\" height=\"64\"><properties>"
         "<property name=\"filename\" value=\"audio/water\"/>"
         "<property name=\"fullDistance\" value=\"4\"/><property name=\"fadeDistance\" value=\"12\"/>"
         "</properties></object>\n</objectgroup>\n";
}

}  // namespace

TEST_F(SoundSourceLevelGl, IsSilentWhileThePauseMenuCoversTheLevelAndPlaysAgainAfter) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.ok());
  LevelSpec spec;
  spec.objectGroups = soundGroup();
  ASSERT_NE(start(spec), nullptr);
  auto* screen = dynamic_cast<LevelScreen*>(ScreenManager::instance()->findScreen("LevelScreen"));
  ASSERT_NE(screen, nullptr);
  screen->showControlsOnStart = false;
  SoundSource* source = nullptr;
  ObjectRepository* objects = game->levelManager->getRepository();
  for (int i = 0; i < objects->getCount(); ++i) {
    // Kind 38 is SoundSource's own, which makes the static_cast valid.
    if (objects->getObject(i)->isKind(38)) source = static_cast<SoundSource*>(objects->getObject(i));
  }
  ASSERT_NE(source, nullptr);
  // Each game update is followed by a sixtieth of a second of sound, which keeps game time and
  // audio time together.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      game->update(1.0f / 60.0f);
      audio.render(LoopbackAudio::RATE / 60);
    }
  };
  frames(30);
  EXPECT_TRUE(source->getSound()->isPlaying());

  game->showInGameMenu();
  // Checked after every single frame from the first, so even a short restart under the menu would
  // fail.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    EXPECT_FALSE(source->getSound()->isPlaying()) << "frame " << i;
  }
  ScreenManager::instance()->getScreens().back()->exitScreen();
  bool back = false;
  // The menu need not vanish at once, so the loop has up to 60 frames, one second, to return.
  for (int i = 0; i < 60 && !back; ++i) {
    frames(1);
    back = source->getSound()->isPlaying();
  }
  EXPECT_TRUE(back);
  frames(30);
  EXPECT_GE(ScreenManager::instance()->getScreens().back()->state, 3);  // the menu has gone
  EXPECT_TRUE(source->getSound()->isPlaying());
}

TEST_F(SoundSourceLevelGl, TheFactoryMakesTheDecorOfALevel) {
  LevelSpec spec;
  // Takes tiles and writes pixels. Here the type is set on each object, so the group needs no
  // properties.
  auto object = [](int x, int y, int w, int h, const std::string& type, const std::string& more) {
    return "<object x=\"" + std::to_string(x * 32) + "\" y=\"" + std::to_string(y * 32) + "\" width=\"" +
           std::to_string(w * 32) + "\" height=\"" + std::to_string(h * 32) +
           "\"><properties><property name=\"type\" value=\"" + type + "\"/>" + more + "</properties></object>\n";
  };
  std::string image = "<property name=\"image\" value=\"objects/coin.png\"/>";
  std::string water = "<property name=\"image\" value=\"objects/coin.png\"/>";
  // The creek lies far to the right, out of reach of the near test.
  spec.flags = std::vector<std::string>(12, std::string(200, '.'));
  spec.flags[11] = std::string(200, '#');
  spec.objectGroups = "<objectgroup>\n" + object(10, 2, 4, 2, "backAnim", image) +
                      object(190, 9, 6, 1, "creek_left", water) + object(20, 9, 6, 1, "creek_right", water) +
                      object(30, 2, 2, 8, "waterfall", water) + object(34, 2, 2, 8, "fountain", water) +
                      object(8, 3, 1, 1, "dropletSource", image + "<property name=\"dropSpeed\" value=\"4\"/>") +
                      object(3, 9, 1, 1, "soundSource",
                             "<property name=\"filename\" value=\"audio/water\"/>"
                             "<property name=\"fadeDistance\" value=\"6\"/>") +
                      "</objectgroup>\n";
  LogCapture log;
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(joined(log).find("Unknown object type"), std::string::npos) << joined(log);
  std::vector<int> kinds;
  std::vector<Vector2D> velocities;
  Creek* farCreek = nullptr;
  ObjectRepository* objects = level->getRepository();
  for (int i = 0; i < objects->getCount(); ++i) {
    GameObject* o = objects->getObject(i);
    // Kind 1 is none of the objects placed above; skipping it leaves just those seven in the list.
    if (o->isKind(1)) continue;
    kinds.push_back(o->getKind());
    if (auto* strip = dynamic_cast<WaterStrip*>(o)) velocities.push_back(strip->getVelocity());
    // Both creeks are kind 17, so the position tells them apart: one is at column 190, the other
    // at 20.
    if (o->isKind(17) && o->getPosition().x > 100) farCreek = static_cast<Creek*>(o);
  }
  // The kinds come in the order of the objects in the group. The two creeks share a kind, and so
  // do the waterfall and the fountain.
  EXPECT_EQ(kinds, (std::vector<int>{0, 17, 17, 16, 16, 18, 38}));
  // Only the four water objects are WaterStrips. With y growing downwards, the waterfall's 200
  // runs down and the fountain's -150 runs up.
  EXPECT_EQ(velocities, (std::vector<Vector2D>{{-100, 0}, {100, 0}, {0, 200}, {0, -150}}));
  ASSERT_NE(farCreek, nullptr);
  // Water runs however far the camera is.
  EXPECT_FALSE(farCreek->isNear());
  // The creek may have scrolled already, so only the difference counts. Thirty frames are half a
  // second: -100 * 0.4 * 0.5 is 20 to the left.
  float before = farCreek->getScrollOffset().x;
  run(level, 30);
  EXPECT_NEAR(farCreek->getScrollOffset().x - before, -100 * 0.4f * 0.5f, 1e-3);
}
