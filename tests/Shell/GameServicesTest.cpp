/*
 * Runs the game against scripted versions of its outside services: analytics, the share sheet,
 * links, the local Game Center and shop availability. A call on the game goes out through
 * process-wide singletons, and the tests then read what arrived: boxes shown, links opened, lines
 * in the documents folder, scores held. Because those singletons outlive a test, the fixture
 * clears them on both sides of it. The link test needs no game and runs without the fixture. Many
 * checks compare whole lists, so an extra event, box or log line fails them as surely as a missing
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Core/GameManager.h"
#include "GameCenter/GameCenterManager.h"
#include "GameCenter/LocalGameKit.h"
#include "Misc/DataFile.h"
#include "Shell/GameCenterIdentifiers.h"
#include "Shell/NotificationCenter.h"
#include "Shell/ShellServices.h"
#include "Shell/UrlOpener.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingOpener.h"
#include "support/ScriptedPlatform.h"

namespace {

// An event cut down to its name and timed flag, so that lists read from the file and lists taken
// from memory can be compared with the same expected values.
struct LoggedEvent {
  std::string name;
  bool timed;
  bool operator==(const LoggedEvent& o) const { return name == o.name && timed == o.timed; }
};

// GoogleTest finds this operator through the type's namespace and uses it to print readable names
// when two event lists differ.
std::ostream& operator<<(std::ostream& out, const LoggedEvent& e) {
  return out << e.name << (e.timed ? " (timed)" : "");
}

// A file that cannot be opened gives an empty list, not an error, so callers check the size before
// they index into the result.
std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The events of an analytics file, read back from its JSON lines.
std::vector<LoggedEvent> eventsIn(const std::string& path) {
  std::vector<LoggedEvent> events;
  for (const std::string& line : fileLines(path)) {
    // Lines without an event marker, such as the one that opens the session, are passed over.
    size_t at = line.find("\"event\":\"");
    if (at == std::string::npos) continue;
    // Steps over the marker itself, which is nine characters long with its quotes and colon.
    at += 9;
    // The name runs up to the quote before the timed field: a line holding
    // "event":"goToMainMenu","timed":false gives goToMainMenu. Escaped characters in a name would
    // be kept as they are written.
    size_t end = line.find("\",\"timed\":", at);
    events.push_back(
        LoggedEvent{line.substr(at, end - at), line.find("\"timed\":true") != std::string::npos});
  }
  return events;
}

// Signs in to the local Game Center and listens for social posts around each test. The clearing
// steps matter because observers, sign-ins and events live in singletons and would otherwise carry
// over from one test to the next.
class GameServicesTest : public GameFixture {
 protected:
  void SetUp() override {
    // Old observers go first, before the base fixture runs, so none left from an earlier test can
    // answer a notification. The shell services are attached last, once the base set-up is done.
    NotificationCenter::instance()->removeAll();
    GameCenterManager::sharedGameCenterManager()->reset();
    LocalGameKit::instance()->signOut();
    GameFixture::SetUp();
    ShellServices::instance()->setupGameCenter();
    ShellServices::instance()->observeSocialPosts();
  }
  void TearDown() override {
    // The services are taken down before the base fixture, the reverse of the order in SetUp.
    ShellServices::instance()->tearDown();
    NotificationCenter::instance()->removeAll();
    LocalGameKit::instance()->signOut();
    Analytics::instance()->clear();
    GameFixture::TearDown();
  }

  ScriptedPlatform platform;  // installed before the game asks for the system version
  RecordingOpener opener;
};

}  // namespace

TEST_F(GameServicesTest, ARunOfOperationsRecordsItsEventsInTheDataFolder) {
  // The session has to start before the game does, or goToMainMenu would be missing from the file.
  Analytics::instance()->startSession("KEY0123456789ABCDEFG", documents.path());
  // An answer is the index of a button: the sheet offers Cancel at 0 and Post at 1.
  platform.answers = {1};  // the share sheet: Post
  game->start();
  game->openFacebookPage();
  game->openTwitterPage();
  game->openOnlineHelp();
  game->showOfferWall();
  game->showMainShop();
  game->showCredits();
  game->postToSocialService("I found a treasure!", "", "twitter");

  // The outcome of the sheet comes before the event for the request itself: the sheet is answered
  // while postToSocialService is still running, and the request is recorded afterwards.
  std::vector<LoggedEvent> expected = {
      {"goToMainMenu", false},
      {"goToFacebook", false},
      {"goToTwitter", false},
      {"goToOnlineHelp", false},
      {"ShowTapJoyOfferWall", false},
      {"showMainShopMenu", false},
      {"ShowCreditsScreen", false},
      {"postedOnSocialService:twitter", false},
      {"postToSocialServicetwitter", false},
  };
  std::string file = documents.file("analytics.jsonl");
  EXPECT_EQ(eventsIn(file), expected);
  // The events held in memory must match the same list, so the file neither loses nor adds any.
  std::vector<LoggedEvent> inMemory;
  for (const Analytics::Event& e : Analytics::instance()->getEvents())
    inMemory.push_back(LoggedEvent{e.name, e.timed});
  EXPECT_EQ(inMemory, expected);

  std::vector<std::string> lines = fileLines(file);
  ASSERT_FALSE(lines.empty());
  // The first line describes the session. It says that a key was given without holding the key,
  // which the search through the raw bytes below confirms.
  EXPECT_NE(lines[0].find("\"session\":\"start\","), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"keyGiven\":true}"), std::string::npos) << lines[0];
  std::string bytes;
  DataFile::read(file, bytes, 100000);
  EXPECT_EQ(bytes.find("KEY0123456789ABCDEFG"), std::string::npos);  // the key is never written

  // This list is alphabetical, not in call order: help was opened last but stands second. The
  // leading 1 is the number of arguments the opener received, followed by the argument.
  EXPECT_EQ(opener.calls(), (std::vector<std::string>{"1\nhttps://quarvl.example/facebook\n",
                                                      "1\nhttps://quarvl.example/help\n",
                                                      "1\nhttps://quarvl.example/twitter\n"}));
}

TEST_F(GameServicesTest, TheShareSheetPostsOrCancelsWithItsEvents) {
  struct Case {
    const char* service;
    int answer;
    const char* line;
    const char* event;
    const char* title;
  } cases[] = {
      {"facebook", 1, "Posted....", "postedOnSocialService:facebook", "Post to Facebook"},
      {"twitter", 0, "Cancelled.....", "cancledpostingTo:twitter", "Post to Twitter"},
  };
  // A second set-up registers nothing twice: one request, one sheet.
  ShellServices::instance()->observeSocialPosts();
  // Events, boxes and the log start empty in each round, so the counts below belong to one post
  // alone.
  for (const Case& c : cases) {
    Analytics::instance()->clear();
    platform.boxes.clear();
    platform.answers = {c.answer};
    LogCapture log;
    game->postToSocialService("Level done in 42 s", "", c.service);
    // Exactly one title also proves the point about the second set-up: a doubled observer would
    // have put up two sheets.
    ASSERT_EQ(platform.titles(), std::vector<std::string>{c.title}) << c.service;
    EXPECT_EQ(platform.boxes[0].message, "Level done in 42 s\n\nhttps://quarvl.example/store");
    EXPECT_EQ(platform.boxes[0].buttons, (std::vector<std::string>{"Cancel", "Post"}));
    EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    // Two events per post, the outcome first and the request second.
    ASSERT_EQ(Analytics::instance()->getEvents().size(), 2u);
    EXPECT_EQ(Analytics::instance()->getEvents()[0].name, c.event);
    EXPECT_FALSE(Analytics::instance()->getEvents()[0].timed);
  }
  // Only the post was recorded.
  std::vector<std::string> shares = fileLines(documents.file("shares.jsonl"));
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_NE(shares[0].find("\"service\":\"facebook\",\"message\":\"Level done in 42 s\","
                           "\"url\":\"https://quarvl.example/store\""),
            std::string::npos)
      << shares[0];

  // A service without a sheet, and a system too old for sheets: nothing is asked.
  platform.boxes.clear();
  // One capture covers both requests, and together they leave a single line.
  LogCapture log;
  game->postToSocialService("m", "", "myspace");
  platform.version = "5.1.1";
  game->postToSocialService("m", "", "twitter");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(log.lines, std::vector<std::string>{"no facebook or twitter setup"});
  EXPECT_FALSE(game->isSystemVersion6OrLater());
  // Compared as text, "10.2" would sort before "6"; the version has to be compared as numbers. The
  // changed answer also shows that the version is asked for again at each call.
  platform.version = "10.2";
  EXPECT_TRUE(game->isSystemVersion6OrLater());
}

TEST_F(GameServicesTest, APostThatCannotBeRecordedCountsAsCancelled) {
  // A regular file takes the place of the documents folder. No file can be created beneath it, so
  // recording the share fails although the player chose Post.
  documents.write("blocked", "x");
  ResourcePaths::instance()->setDocumentsPath(documents.file("blocked"));
  platform.answers = {1};
  LogCapture log;
  game->postToSocialService("m", "", "facebook");
  EXPECT_TRUE(log.contains("Cancelled....."));
  EXPECT_EQ(Analytics::instance()->getEvents()[0].name, "cancledpostingTo:facebook");
}

TEST(UrlOpening, LinksGoToTheOpenerAsOneArgumentOrNotAtAll) {
  RecordingOpener opener;
  // Shell metacharacters that a URL may hold reach the opener untouched, as
  // one argument; no shell runs them.
  std::vector<std::string> passed = {
      "https://quarvl.example/help",
      "HTTP://quarvl.example/a;touch%20pwned",
      "https://quarvl.example/$(touch%20pwned)&x='1';rm%20-rf%20*",
      "https://quarvl.example/search?q=a+b&lang=en#top",
  };
  // Refused for different reasons: characters that may not stand raw in a URL, schemes other than
  // http and https, a missing host, empty text, excessive length, and "-h", which a program would
  // read as an option. The dollar sign is not the reason for ${HOME}, since $( passes above; the
  // braces are.
  std::vector<std::string> refused = {
      "https://quarvl.example/a b",  // a space would split a command line
      "https://quarvl.example/`touch pwned`",
      "https://quarvl.example/${HOME}",
      "https://quarvl.example/|touch pwned",
      "https://quarvl.example/\"quoted\"",
      "https://quarvl.example/a\ntouch pwned",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "-h",
      "https:///no-host",
      "",
      "https://quarvl.example/" + std::string(3000, 'a'),
  };
  std::vector<std::string> expected;
  for (const std::string& url : passed) {
    EXPECT_TRUE(UrlOpener::instance()->open(url)) << url;
    expected.push_back("1\n" + url + "\n");
  }
  // The recorded calls are compared in sorted order, so the order of opening is not tested.
  // Capitals sort first, which puts the HTTP link ahead of the others.
  std::sort(expected.begin(), expected.end());
  LogCapture log;
  for (const std::string& url : refused) EXPECT_FALSE(UrlOpener::instance()->open(url)) << url;
  // As many lines as refusals: a link that is turned down is reported, not dropped in silence.
  EXPECT_EQ(log.lines.size(), refused.size());
  // Checked after the refused links, so it also shows that none of them reached the opener.
  EXPECT_EQ(opener.calls(), expected);
  // This file would appear if a shell had run one of the touch commands in the opener's folder.
  std::ifstream pwned(opener.dir().file("pwned"));
  EXPECT_FALSE(pwned.good());

  // A desktop without the opener: a clear line, no crash.
  UrlOpener::instance()->setProgram("quarvl-no-such-opener");
  LogCapture missing;
  EXPECT_FALSE(UrlOpener::instance()->open("https://quarvl.example/"));
  ASSERT_EQ(missing.lines.size(), 1u);
  EXPECT_EQ(missing.lines[0].find("Could not start quarvl-no-such-opener"), 0u) << missing.lines[0];
}

TEST_F(GameServicesTest, GameCenterReportsGoUnderTheIdentifiersOfThePropertyList) {
  ASSERT_TRUE(game->gameCenterAvailable);
  ASSERT_TRUE(LocalGameKit::instance()->isAuthenticated());  // the shell's set-up signed in
  LogCapture log;
  // Names are translated to identifiers through the property list. An unknown name is logged and
  // dropped, and so is the score given with an empty board name.
  game->submitAchievementByName("tutorial_swift");
  game->submitAchievementByName("no_such_achievement");
  game->reportScoreByName(42, "tutorial_first_time");
  game->reportScoreByName(99, "");
  game->reportScoreByName(77, "no_such_board");
  // The whole maps are compared, so the dropped reports would show up here as extra entries.
  std::map<std::string, double> achievements = {{"com.quarvl.achievement.tutorial_swift", 100.0}};
  EXPECT_EQ(LocalGameKit::instance()->achievements(), achievements);
  std::map<std::string, long long> scores = {{"com.quarvl.leaderboard.tutorial_first_time", 42}};
  EXPECT_EQ(LocalGameKit::instance()->bestScores(), scores);
  EXPECT_TRUE(log.contains(
      "Game Center: OFGameCenter.plist has no Achievements entry for \"no_such_achievement\""));
  EXPECT_TRUE(log.contains(
      "Game Center: OFGameCenter.plist has no Leaderboards entry for \"no_such_board\""));

  game->showLeaderboards();
  ASSERT_EQ(platform.titles(), std::vector<std::string>{"Leaderboards"});
  EXPECT_EQ(platform.boxes[0].message,
            "Your best scores:\n\ncom.quarvl.leaderboard.tutorial_first_time: 42\n");
  // The achievements are asked for by notification instead of a call on the game; their box joins
  // the leaderboards box at index 1.
  NotificationCenter::instance()->post("showGameCenterAchievements");
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].message,
            "Your achievements:\n\ncom.quarvl.achievement.tutorial_swift: 100%\n");

  // Without Game Center nothing is reported or shown.
  game->gameCenterAvailable = false;
  game->submitAchievementByName("tutorial_swift");
  // 1000 would beat the 42 already held, so unchanged best scores prove that the report was
  // dropped and not merely outranked.
  game->reportScoreByName(1000, "tutorial_first_time");
  game->showLeaderboards();
  EXPECT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(LocalGameKit::instance()->bestScores(), scores);
}

TEST_F(GameServicesTest, EveryGameCenterNameOfTheContentHasAnIdentifier) {
  ASSERT_NE(game->gameManager, nullptr);
  LogCapture log;
  // Counted so that the test cannot pass on content without any Game Center names, where both
  // loops would check nothing.
  int names = 0;
  for (const Achievement& achievement : game->gameManager->achievements) {
    // An empty identifier means that the achievement has no Game Center entry, which is allowed.
    if (achievement.gameCenterId.empty()) continue;
    ++names;
    EXPECT_FALSE(GameCenterIdentifiers::achievement(achievement.gameCenterId).empty())
        << achievement.gameCenterId;
  }
  for (const Stage& stage : game->gameManager->stages) {
    for (const Level& level : stage.levels) {
      if (level.leaderboardId.empty()) continue;
      ++names;
      EXPECT_FALSE(GameCenterIdentifiers::leaderboard(level.leaderboardId).empty())
          << level.leaderboardId;
    }
  }
  EXPECT_GT(names, 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(GameServicesTest, AMissingPropertyListReportsNothing) {
  // An empty folder becomes the bundle after SetUp has run, so the property list has to be looked
  // for when the report is made.
  TempDir bundle;
  ResourcePaths::instance()->setBundlePath(bundle.path());
  LogCapture log;
  game->submitAchievementByName("tutorial_swift");
  EXPECT_TRUE(LocalGameKit::instance()->achievements().empty());
  EXPECT_TRUE(log.contains("Game Center: cannot read OFGameCenter.plist: the file does not exist"));
}

TEST_F(GameServicesTest, ShopItemsOutsideALevel) {
  // The table holds only without a level: the energy, jump and map items are unavailable here
  // because none is running.
  ASSERT_EQ(game->levelManager, nullptr);
  struct Case {
    const char* id;
    bool available;
  } cases[] = {
      {"unlock_pro", false},  // granted at every content load
      {"unlock_more", true},  // not yet achieved
      {"unlock_", true},      // the unlock rule, for an achievement nobody holds
      {"unlock", true},      // no rule names it
      {"3lives", true},        {"extraenergy", false},  // these need a running level
      {"refillenergy", false}, {"magicianjumpacceleration", false},
      {"maptour", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game->isShopItemAvailable(c.id), c.available) << c.id;

  // Holding the achievement takes its item off sale. Plain "unlock" stays available, as it lacks
  // the underscore of the unlock rule.
  game->gameManager->unlockAchievement("unlock_more");
  EXPECT_FALSE(game->isShopItemAvailable("unlock_more"));
  EXPECT_TRUE(game->isShopItemAvailable("unlock"));
}
