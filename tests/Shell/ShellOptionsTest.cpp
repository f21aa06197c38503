/*
 * Checks how arguments and environment variables become ShellOptions, which sizes and scales the
 * device profiles carry, and how FrameClock turns elapsed time into whole steps. The option tests
 * go through parse, which replaces the process environment with a map, so results don't depend on
 * the machine. A command line value wins over a variable, and a variable over the default. Bad
 * input comes back as text in the error field, which stays empty on success.
 */
#include <gtest/gtest.h>

#include <map>

#include "Shell/FrameClock.h"
#include "Shell/ShellOptions.h"

namespace {

// Runs the parser on the given arguments, seeing only the variables in env and with
// "/repo/content" as the default content folder.
ShellOptions parse(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {}) {
  return parseShellOptions(
      args,
      [&env](const char* name) -> const char* {
        auto it = env.find(name);
        // An unset variable gives null, as getenv does. The pointer otherwise leads into env,
        // which outlives the parser call.
        return it == env.end() ? nullptr : it->second.c_str();
      },
      "/repo/content");
}

}  // namespace

TEST(ShellOptions, Defaults) {
  ShellOptions o = parse({}, {{"HOME", "/home/p"}});
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(o.contentFolder, "/repo/content");
  EXPECT_EQ(o.documentsFolder, "/home/p/.local/share/quarvl");
  EXPECT_EQ(o.profile.name, "iphone-retina");
  EXPECT_EQ(o.profile.width, 960);
  EXPECT_EQ(o.profile.height, 640);
  EXPECT_EQ(o.profile.screenScale, 1.0f);
  EXPECT_EQ(o.profile.touchScale, 1.0f);
  EXPECT_EQ(o.frameLimit, 0);

  // XDG_DATA_HOME wins over HOME when both are set, and "/quarvl" is appended to it.
  EXPECT_EQ(parse({}, {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x/data"}}).documentsFolder,
            "/x/data/quarvl");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
  EXPECT_EQ(parse({}, {{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}}).documentsFolder,
            "/h/.local/share/quarvl");
}

TEST(ShellOptions, CommandLineOverridesEnvironment) {
  // QUARVL_DATA_DIR is taken as it stands: "/env/data" comes back without the "/quarvl" that
  // XDG_DATA_HOME gets.
  std::map<std::string, std::string> env = {{"HOME", "/h"},
                                            {"QUARVL_CONTENT_DIR", "/env/content"},
                                            {"QUARVL_DATA_DIR", "/env/data"},
                                            {"QUARVL_PROFILE", "ipad"}};
  ShellOptions fromEnv = parse({}, env);
  EXPECT_EQ(fromEnv.contentFolder, "/env/content");
  EXPECT_EQ(fromEnv.documentsFolder, "/env/data");
  EXPECT_EQ(fromEnv.profile.name, "ipad");

  // The same env is passed again, so each of its three settings has a rival here and must lose to
  // the option.
  ShellOptions o = parse({"--content", "/c", "--data", "/d", "--profile", "iphone", "--frames", "30",
                          "--level", "tutorial.first"},
                         env);
  EXPECT_TRUE(o.error.empty()) << o.error;
  EXPECT_EQ(o.contentFolder, "/c");
  EXPECT_EQ(o.documentsFolder, "/d");
  EXPECT_EQ(o.profile.name, "iphone");
  EXPECT_EQ(o.profile.screenScale, 0.5f);
  EXPECT_EQ(o.frameLimit, 30);
  EXPECT_EQ(o.startLevel, "tutorial.first");
}

TEST(ShellOptions, BadArgumentsAreReported) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--content"}, "option --content needs a value"},
      {{"--profile", "watch"}, "unknown device profile \"watch\""},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not \"-1\""},
      {{"--level", "tutorial"}, "--level needs a stage and a level as STAGE.LEVEL, not \"tutorial\""},
      {{"--level", ".first"}, "--level needs a stage and a level as STAGE.LEVEL, not \".first\""},
  };
  // The messages are compared whole, so a change of wording in the parser has to be made here too.
  // Each case has a single mistake; "--content" fails because it is the last word and nothing
  // follows it.
  for (const Case& c : cases) EXPECT_EQ(parse(c.args, {{"HOME", "/h"}}).error, c.error);
  EXPECT_TRUE(parse({"--help"}, {{"HOME", "/h"}}).showHelp);
  std::string usage = shellUsage("quarvl", "/repo/content");
  EXPECT_NE(usage.find("--content DIR"), std::string::npos);
  EXPECT_NE(usage.find("/repo/content"), std::string::npos);
  EXPECT_NE(usage.find("$XDG_DATA_HOME/quarvl"), std::string::npos);
}

TEST(ShellOptions, ProfilesGiveTheScales) {
  struct Case {
    const char* name;
    int width;
    int height;
    float screenScale;
  } cases[] = {{"iphone-retina", 960, 640, 1.0f},
               {"iphone", 480, 320, 0.5f},
               {"ipad", 1024, 768, 1.0f},
               {"ipad-retina", 2048, 1536, 2.0f}};
  // The scales 0.5, 1 and 2 are exact in binary, so plain equality works on the floats.
  for (const Case& c : cases) {
    const DeviceProfile* p = findDeviceProfile(c.name);
    // Ends the test on an unknown name, before the null pointer would be followed.
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->width, c.width);
    EXPECT_EQ(p->height, c.height);
    EXPECT_EQ(p->screenScale, c.screenScale);
  }
}

// advance takes elapsed seconds and returns how many 1/60 s steps to run. One clock serves the
// whole test, so each call starts from what the one before left over and the order of the lines
// matters.
TEST(FrameClock, FixedStepsWithBoundedCatchUp) {
  FrameClock clock;
  EXPECT_EQ(clock.advance(1.0 / 60.0), 1);
  EXPECT_EQ(clock.advance(0.0), 0);
  // A frame a little early still gets its step, and the debt is not carried.
  EXPECT_EQ(clock.advance(1.0 / 60.0 - 0.0004), 1);
  // A step is about 16.67 ms and this call brought 16.27 ms. The missing 0.4 ms is forgiven:
  // pending is exactly zero, not negative.
  EXPECT_EQ(clock.pending(), 0.0);
  // Two frames' worth in one go: two steps.
  EXPECT_EQ(clock.advance(2.0 / 60.0), 2);
  // Half a frame waits for the next call.
  EXPECT_EQ(clock.advance(0.5 / 60.0), 0);
  // The half step kept from the call before and this half make one whole step.
  EXPECT_EQ(clock.advance(0.5 / 60.0), 1);
  // A long stall runs at most four steps and drops the rest of the backlog.
  EXPECT_EQ(clock.advance(3.0), FrameClock::MAX_STEPS);
  // The 3 s stall was worth 180 steps; four ran, and a call with no new time shows that the other
  // 176 are gone.
  EXPECT_EQ(clock.advance(0.0), 0);
  // Time running backwards gives no step rather than a negative count.
  EXPECT_EQ(clock.advance(-1.0), 0);
}

TEST(ShellOptions, ServiceOptionsAndTheAnalyticsKey) {
  ShellOptions o = parse({}, {{"HOME", "/h"}});
  EXPECT_FALSE(o.fromNotification);
  EXPECT_TRUE(o.gameCenter);
  EXPECT_EQ(o.analyticsKey, "");  // no key unless one is set

  // Both are bare switches that take no value, and each turns its default round.
  o = parse({"--from-notification", "--no-game-center"},
            {{"HOME", "/h"}, {"QUARVL_ANALYTICS_KEY", "K123"}});
  EXPECT_TRUE(o.error.empty()) << o.error;
  EXPECT_TRUE(o.fromNotification);
  EXPECT_FALSE(o.gameCenter);
  EXPECT_EQ(o.analyticsKey, "K123");
  // The key is an environment setting only: on the command line it would show to every user.
  EXPECT_EQ(parse({"--analytics-key", "K"}, {{"HOME", "/h"}}).error, "unknown option \"--analytics-key\"");
}
