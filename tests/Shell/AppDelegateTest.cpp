/*
 * Drives the app delegate through launches, window events and notifications under a clock the
 * tests set by hand, and checks the sound calls, message boxes, coins and records that follow.
 * Window events go to the lifecycle object, which keeps the state and passes the changes on to the
 * delegate; launches and notifications are given to the delegate directly. Bonus coins wait in the
 * delegate until the game has its progress model and are then added to the score. Notifications,
 * analytics and the rating prompt are shared instances, so what one step leaves there is seen by
 * the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "Core/GameManager.h"
#include "Misc/DataFile.h"
#include "Shell/AppLifecycle.h"
#include "Shell/LocalNotifications.h"
#include "Shell/QuarvlAppDelegate.h"
#include "Shell/RatingPrompt.h"
#include "Shell/ResourcePaths.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingOpener.h"
#include "support/RecordingSound.h"
#include "support/ScriptedPlatform.h"

namespace {

const long long START = 1700000000;
// Seconds in a day, 24 * 60 * 60; the clock and the dates in the records count in seconds too.
const long long DAY = 86400;

// The game is started only where a test says so (loadGame).
class AppDelegateTest : public GameFixture {
 protected:
  // Only the folders are prepared, so a launch can be tested while no content is loaded. The
  // lambda reads the member each time it is called, so assigning to the clock moves the delegate's
  // time at once.
  void SetUp() override {
    useScratchFolders();
    delegate.setClock([this] { return clock; });
  }
  // The analytics instance outlives the test; events left in it would spoil the count of exactly
  // one in the analytics test.
  void TearDown() override {
    GameFixture::TearDown();
    Analytics::instance()->clear();
  }
  void loadGame() { initGame(); }
  // Returns whether a notification is waiting and, if so, fills in the one passed by reference.
  bool scheduled(LocalNotification& n) { return LocalNotifications::instance()->scheduled(n); }

  // The order of these members matters: they are built from top to bottom, and the delegate takes
  // the address of the sound while the lifecycle takes the delegate. They are destroyed in
  // reverse, so neither outlives what it was given.
  ScriptedPlatform platform;
  RecordingSound sound;
  long long clock = START;
  QuarvlAppDelegate delegate{&sound};
  AppLifecycle lifecycle{delegate};
};

typedef std::vector<std::string> Calls;

}  // namespace

TEST_F(AppDelegateTest, WindowEventsSuspendAndResumeTheSoundOnce) {
  struct Case {
    const char* what;
    // Member function pointers, so a row can list a whole sequence of window events, which the
    // loop then calls in order on that row's own lifecycle.
    std::vector<void (AppLifecycle::*)()> events;
    Calls sound;
    AppLifecycle::State state;
    bool notification;
  } cases[] = {
      {"focus lost", {&AppLifecycle::windowFocusLost}, {"suspend"}, AppLifecycle::Inactive, false},
      {"focus back",
       {&AppLifecycle::windowFocusLost, &AppLifecycle::windowFocusGained},
       {"suspend", "resume"},
       AppLifecycle::Active,
       false},
      {"already active", {&AppLifecycle::windowFocusGained}, {}, AppLifecycle::Active, false},
      {"minimised", {&AppLifecycle::windowMinimized}, {"suspend"}, AppLifecycle::Background, true},
      {"hidden and minimised",
       {&AppLifecycle::windowFocusLost, &AppLifecycle::windowMinimized,
        &AppLifecycle::windowMinimized},
       {"suspend"},
       AppLifecycle::Background,
       true},
      {"restored",
       {&AppLifecycle::windowMinimized, &AppLifecycle::windowRestored,
        &AppLifecycle::windowFocusGained},
       {"suspend", "resume"},
       AppLifecycle::Active,
       true},
      {"quit",
       {&AppLifecycle::quit, &AppLifecycle::quit},
       {"suspend", "stopMusic"},
       AppLifecycle::Terminated,
       true},
      {"quit while minimised",
       {&AppLifecycle::windowMinimized, &AppLifecycle::quit},
       {"suspend", "stopMusic"},
       AppLifecycle::Terminated,
       true},
  };
  for (const Case& c : cases) {
    RecordingSound caseSound;
    // Sound, delegate and lifecycle are new for each row because the state carries over from event
    // to event. The notification lives in a shared instance, so it has to be cancelled by hand or
    // a row would see the one before it.
    QuarvlAppDelegate caseDelegate(&caseSound);
    caseDelegate.setClock([this] { return clock; });
    AppLifecycle caseLifecycle(caseDelegate);
    LocalNotifications::instance()->cancelAllLocalNotifications();
    for (auto event : c.events) (caseLifecycle.*event)();
    EXPECT_EQ(caseSound.calls, c.sound) << c.what;
    EXPECT_EQ(caseLifecycle.getState(), c.state) << c.what;
    EXPECT_EQ(caseLifecycle.isActive(), c.state == AppLifecycle::Active) << c.what;
    LocalNotification n;
    // Coming back does not cancel the notification: the "restored" row still expects it, although
    // its state is active again.
    EXPECT_EQ(scheduled(n), c.notification) << c.what;
  }
}

TEST_F(AppDelegateTest, EveryTripToTheBackgroundSchedulesTheNotificationAnew) {
  lifecycle.windowMinimized();
  EXPECT_TRUE(delegate.hasEnteredBackground());
  LocalNotification n;
  ASSERT_TRUE(scheduled(n));
  // 259200 seconds are 3 * 86400, three days after the window was minimised.
  EXPECT_EQ(n.fireDate, START + 259200);
  EXPECT_EQ(n.alertBody, "Come back for 200 bonus coins! save Xandrel");
  EXPECT_EQ(n.alertAction, "View");
  EXPECT_EQ(n.soundName, "default");
  EXPECT_EQ(n.applicationIconBadgeNumber, 1);

  lifecycle.windowRestored();
  EXPECT_FALSE(delegate.hasEnteredBackground());
  clock += 5000;
  lifecycle.windowMinimized();
  ASSERT_TRUE(scheduled(n));
  // The three days count from the second trip: minimised 5000 seconds later, the notification is
  // due 5000 seconds later as well.
  EXPECT_EQ(n.fireDate, START + 5000 + 259200);
}

TEST_F(AppDelegateTest, ALaunchFromTheNotificationAwardsTheCoinsOnceAfterTheContentIsLoaded) {
  QuarvlAppDelegate::LaunchOptions options;
  options.fromLocalNotification = true;
  delegate.scheduleBonusNotification();

  // Too early: the notification has not been delivered yet.
  clock = START + 100;
  // The early launch must leave the notification in place, since the next launch, on its due date,
  // still has to find it.
  LogCapture early;
  delegate.didFinishLaunching(options);
  EXPECT_TRUE(early.contains("No bonus notification is due: starting as usual"));
  EXPECT_TRUE(platform.boxes.empty());

  // Exactly the due second, so this also shows that the comparison includes the date itself.
  clock = START + 259200;
  LogCapture log;
  delegate.didFinishLaunching(options);
  EXPECT_EQ(log.lines[0], "[QUARVL]: App launched");
  EXPECT_TRUE(log.contains("application: app laucnhed from local notification"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "You've got 200 bonus coins!");
  EXPECT_EQ(platform.boxes[0].message, "Help Tavor and Mikran save Xandrel.");
  EXPECT_EQ(platform.boxes[0].buttons, std::vector<std::string>{"OK"});
  // The alert was answered before the game had its progress model: the coins wait.
  EXPECT_FALSE(Game::instance()->contentLoaded);
  EXPECT_EQ(delegate.pendingBonusCoins(), 200);

  loadGame();
  // Read after loading, because the progress model that holds the score does not exist before; the
  // later checks are relative to it, so the starting score can be anything.
  int before = Game::instance()->gameManager->getScore();
  delegate.gameStarted();
  EXPECT_EQ(delegate.pendingBonusCoins(), 0);
  EXPECT_EQ(Game::instance()->gameManager->getScore(), before + 200);
  delegate.gameStarted();  // nothing is paid twice

  // The notification was delivered once: the next launch from it finds none.
  delegate.didFinishLaunching(options);
  // Still the one box of the second launch: a delivered notification is used up, although the
  // options again say that the launch came from it.
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(delegate.pendingBonusCoins(), 0);
  EXPECT_EQ(Game::instance()->gameManager->getScore(), before + 200);
  EXPECT_EQ(LocalNotifications::instance()->applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegateTest, ATappedNotificationPaysOnlyOnTheWayBackFromTheBackground) {
  loadGame();
  LocalNotification n;
  n.applicationIconBadgeNumber = 1;
  // The badge is set to match the notification's own number, so receiving it takes 1 from 1 and
  // leaves 0.
  LocalNotifications::instance()->setApplicationIconBadgeNumber(1);
  delegate.didReceiveLocalNotification(n, false);  // arrives while playing: nothing shows
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(LocalNotifications::instance()->applicationIconBadgeNumber(), 0);

  // The second argument says the player tapped it. That alone is not enough: the delegate must
  // also have entered the background, which happens only with the minimising below.
  delegate.didReceiveLocalNotification(n, true);  // tapped, but never left: no alert
  EXPECT_TRUE(platform.boxes.empty());

  lifecycle.windowMinimized();
  n.applicationIconBadgeNumber = 0;  // the badge never goes below nothing
  int before = Game::instance()->gameManager->getScore();
  LogCapture log;
  delegate.didReceiveLocalNotification(n, true);
  EXPECT_TRUE(log.contains("application: didReceiveLocalNotification inactive:"));
  EXPECT_EQ(platform.titles(), std::vector<std::string>{"You've got 200 bonus coins!"});
  // The content is loaded: paid at once.
  EXPECT_EQ(Game::instance()->gameManager->getScore(), before + 200);
  EXPECT_EQ(LocalNotifications::instance()->applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegateTest, LaunchStartsTheAnalyticsSessionWithItsTimedEvent) {
  QuarvlAppDelegate::LaunchOptions options;
  // The start of the key is a word that no log line would hold otherwise, so the loop at the end
  // can search for it and show that the key is not logged.
  options.analyticsKey = "SECRET-KEY-1234567890";
  LogCapture log;
  EXPECT_TRUE(delegate.didFinishLaunching(options));
  EXPECT_TRUE(Analytics::instance()->isCrashReportingEnabled());
  ASSERT_EQ(Analytics::instance()->getEvents().size(), 1u);
  EXPECT_EQ(Analytics::instance()->getEvents()[0].name, "gamelaunched");
  EXPECT_TRUE(Analytics::instance()->getEvents()[0].timed);
  EXPECT_EQ(Analytics::instance()->getFile(), documents.file("analytics.jsonl"));
  for (const std::string& line : log.lines)
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(AppDelegateTest, TheRatingPromptAsksAfterThreeDaysAndFiveUses) {
  RecordingOpener opener;
  RatingPrompt* prompt = RatingPrompt::instance();
  EXPECT_EQ(prompt->getDaysUntilPrompt(), 3);
  EXPECT_EQ(prompt->getUsesUntilPrompt(), 5);
  // Sets the time, records that many uses at it and then lets the delegate decide whether to ask.
  // A count of 0 records nothing and only asks whether the prompt is due at that time.
  auto launches = [&](int count, long long at) {
    clock = at;
    for (int i = 0; i < count; ++i) prompt->appLaunched(clock);
    delegate.gameStarted();
  };
  launches(4, START);
  launches(0, START + 10 * DAY);
  EXPECT_TRUE(platform.boxes.empty()) << "four uses are not enough";
  // The fifth use is made with the clock set back to day 2, so now the uses suffice and the days
  // do not, the reverse of the case before.
  launches(1, START + 2 * DAY);
  EXPECT_TRUE(platform.boxes.empty()) << "two days are not enough";

  // Answers are button indexes: 0 is "No, Thanks", 1 "Remind Me Later" and 2 "Rate Quarvl".
  platform.answers = {1};  // Remind Me Later: both counts start again
  launches(0, START + 3 * DAY);
  ASSERT_EQ(platform.titles(), std::vector<std::string>{"Rate Quarvl"});
  EXPECT_EQ(platform.boxes[0].buttons,
            (std::vector<std::string>{"No, Thanks", "Remind Me Later", "Rate Quarvl"}));
  // The reminder on day 3 restarted both counts. Five new uses are enough, but on day 5 only two
  // days have passed, so the one box so far stays the only one.
  launches(5, START + 5 * DAY);
  EXPECT_EQ(platform.boxes.size(), 1u);

  platform.answers = {2};  // Rate: the store page opens, and the asking ends
  // Day 6 is three days after the reminder and just one after the last uses, so the days run from
  // the reminder and not from the first use after it.
  launches(0, START + 6 * DAY);
  EXPECT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(opener.calls(), std::vector<std::string>{"1\nhttps://quarvl.example/store\n"});
  launches(10, START + 60 * DAY);
  EXPECT_EQ(platform.boxes.size(), 2u);
}

TEST_F(AppDelegateTest, DecliningTheRatingEndsTheAsking) {
  // Five uses at the start make the prompt due on day 3. It is declined there, and day 30, which
  // meets both limits too, brings no second box.
  for (int i = 0; i < 5; ++i) RatingPrompt::instance()->appLaunched(START);
  platform.answers = {0};
  clock = START + 3 * DAY;
  delegate.gameStarted();
  clock = START + 30 * DAY;
  delegate.gameStarted();
  EXPECT_EQ(platform.boxes.size(), 1u);
}

namespace {

// Replaces the whole record. The stream closes when the function returns, so the text is in the
// file before the test goes on to read it.
void writeRecord(const std::string& name, const std::string& text) {
  std::ofstream out(ResourcePaths::instance()->documentPath(name), std::ios::trunc);
  out << text;
}

}  // namespace

TEST_F(AppDelegateTest, ADamagedRatingRecordStartsAfreshAndSaysWhichValueWasBad) {
  const char* damaged[] = {
      "uses=9223372036854775807",  // would wrap on the next launch
      "uses=-9223372036854775808",
      "uses=99999999999999999999",  // beyond any 64-bit number
      "uses=5 launches",
      "firstUse=-9223372036854775807",  // would overflow the days since
      "firstUse=nan",
      "firstUse=",
      "rated=2",
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    // The bad line comes last, after a valid date and count, so each case has sound values beside
    // the damaged one.
    writeRecord("rating", std::string("# hostile\nfirstUse=1000\nuses=3\n") + line + "\n");
    LogCapture log;
    RatingPrompt::instance()->appLaunched(START);
    EXPECT_TRUE(log.mentions("rating.dat is damaged"));
    std::map<std::string, std::string> values;
    ASSERT_TRUE(DataFile::readKeyValues(ResourcePaths::instance()->documentPath("rating"), values));
    // One bad value discards the whole record. With "rated=2", the valid date 1000 and count 3 are
    // dropped as well, and the launch writes today's date and a count of 1.
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"firstUse", std::to_string(START)},
                                                            {"uses", "1"}}));
  }
  // The largest count stays where it is instead of wrapping.
  writeRecord("rating", "firstUse=1000\nuses=1000000000\n");
  // This count is accepted as valid, and the launch that would make it 1000000001 leaves it as it
  // is.
  RatingPrompt::instance()->appLaunched(START);
  std::map<std::string, std::string> values;
  DataFile::readKeyValues(ResourcePaths::instance()->documentPath("rating"), values);
  EXPECT_EQ(values["uses"], "1000000000");

  // A FIFO in the record's place is not waited on; the next write replaces it.
  std::string path = ResourcePaths::instance()->documentPath("rating");
  std::remove(path.c_str());
  // The old record has to be removed first, since mkfifo fails when the path exists. Opening a
  // FIFO to read normally blocks until someone writes, so a plain read here would hang the test.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  LogCapture log;
  RatingPrompt::instance()->appLaunched(START);
  EXPECT_TRUE(log.contains("Cannot read rating.dat: it is a FIFO; it starts afresh"));
  struct stat info;
  // The launch has to leave a regular file at the path; a write into the FIFO would have kept the
  // FIFO there.
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(AppDelegateTest, ANotificationWithADamagedDatePaysNothing) {
  QuarvlAppDelegate::LaunchOptions options;
  options.fromLocalNotification = true;
  // Far past any sound date of the test, so a refusal to pay comes from the damaged text and not
  // from a notification still to come.
  clock = START + 1000 * DAY;
  // Besides numbers out of range, the list has forms that some parsers accept: an exponent, a
  // hexadecimal prefix and an empty value. The date has to be a plain decimal count that is not
  // negative.
  for (const char* date : {"-9223372036854775808", "-1", "nan", "1e9", "", "0x10", "99999999999999999999"}) {
    SCOPED_TRACE(date);
    writeRecord("notifications", std::string("fireDate=") + date + "\nalertBody=Come back\n");
    LogCapture log;
    delegate.didFinishLaunching(options);
    EXPECT_TRUE(log.mentions("notifications.dat is damaged: \"fireDate\" holds"));
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(delegate.pendingBonusCoins(), 0);
  }
  // A sound date still pays.
  writeRecord("notifications", "fireDate=" + std::to_string(START) + "\n");
  // The date is 1000 days old and still pays, so a late launch loses nothing. No game is loaded
  // here, which is why the coins show up as pending and not in a score.
  delegate.didFinishLaunching(options);
  EXPECT_EQ(delegate.pendingBonusCoins(), 200);
}
