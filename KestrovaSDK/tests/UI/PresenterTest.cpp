// The presenter stack: appearance events in order, covering by full-screen
// presentations only, dismissal of a screen and those above it, completions.
#include <gtest/gtest.h>

#include "Platform/KVTestPlatform.h"
#include "UI/KVPresenter.h"

namespace kv {
namespace {

// Writes every life-cycle event as "name event". All screens of a test write into one list, so the
// order of events is checked across screens and not just within one.
class EventScreen : public KVScreen {
 public:
  // The list is only pointed to, not owned, and must exist as long as the screen reports events.
  EventScreen(std::string name, std::vector<std::string>* log) : KVScreen(std::move(name)), log_(log) {}

 protected:
  void viewDidLoad() override { note("load"); }
  void viewWillAppear() override { note("willAppear"); }
  void viewDidAppear() override { note("didAppear"); }
  void viewWillDisappear() override { note("willDisappear"); }
  void viewDidDisappear() override { note("didDisappear"); }

 private:
  void note(const char* what) { log_->push_back(name() + " " + what); }
  std::vector<std::string>* log_;
};

class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The presenter is shared by the whole process, so screens and banners left by an earlier test
    // have to go first.
    KVPresenter::resetForTesting();
    host = std::make_shared<EventScreen>("host", &log);
    KVPresenter::shared().setRoot(host);
    // Drops the events the host had when it became the root, so each test's list starts empty.
    log.clear();
  }
  std::vector<std::string> log;
  std::shared_ptr<EventScreen> host;
};

TEST_F(PresenterTest, FormSheetLeavesTheScreenBeneathShowingFullScreenCoversIt) {
  auto sheet = std::make_shared<EventScreen>("sheet", &log);
  bool done = false;
  ASSERT_TRUE(host->present(sheet, {KVPresentationStyle::FormSheet}, true, [&] { done = true; }));
  // The completion has already run when present returns, even for an animated presentation.
  EXPECT_TRUE(done);
  // The host has no entry at all: under a form sheet it stays visible and so neither disappears
  // nor, later, appears again.
  EXPECT_EQ(log, (std::vector<std::string>{"sheet load", "sheet willAppear", "sheet didAppear"}));
  // The sheet is centred on the 960 x 640 host: (960 - 540) / 2 = 210 and (640 - 620) / 2 = 10.
  EXPECT_EQ(sheet->frame(), (KVRect{210, 10, 540, 620}));
  EXPECT_EQ(sheet->presentingScreen(), host.get());
  EXPECT_EQ(host->presentedScreen(), sheet);

  log.clear();
  auto full = std::make_shared<EventScreen>("full", &log);
  ASSERT_TRUE(sheet->present(full, {KVPresentationStyle::FullScreen}, false));
  // The covered screen's events enclose those of the new one: its willDisappear comes first, its
  // didDisappear last.
  EXPECT_EQ(log, (std::vector<std::string>{"full load", "sheet willDisappear", "full willAppear",
                                           "full didAppear", "sheet didDisappear"}));
  EXPECT_EQ(full->frame(), (KVRect{0, 0, 960, 640}));

  // Dismissing the sheet takes the full-screen one above it too; the sheet shows again
  // only to go.
  log.clear();
  bool gone = false;
  sheet->dismiss(false);  // the sheet presents a screen: that one goes
  EXPECT_EQ(log, (std::vector<std::string>{"full willDisappear", "sheet willAppear", "full didDisappear",
                                           "sheet didAppear"}));
  log.clear();
  // Nothing lies above the sheet any more, so this time dismiss removes the sheet itself.
  host->presentedScreen()->dismiss(true, [&] { gone = true; });
  EXPECT_TRUE(gone);
  EXPECT_EQ(log, (std::vector<std::string>{"sheet willDisappear", "sheet didDisappear"}));
  EXPECT_TRUE(sheet->lastDismissalAnimated());
  EXPECT_EQ(KVPresenter::shared().top(), host);
}

TEST_F(PresenterTest, ASecondPresentationFromTheSameScreenIsRefused) {
  auto first = std::make_shared<EventScreen>("first", &log);
  auto second = std::make_shared<EventScreen>("second", &log);
  ASSERT_TRUE(host->present(first, {KVPresentationStyle::FormSheet}, true));
  bool ran = false;
  // A refused presentation leaves no trace: the completion does not run, the view is not loaded
  // and the stack keeps the host and the first sheet.
  EXPECT_FALSE(host->present(second, {KVPresentationStyle::FormSheet}, true, [&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(second->isViewLoaded());
  EXPECT_EQ(KVPresenter::shared().stack().size(), 2u);
}

TEST_F(PresenterTest, DismissingTheWholeStackAtOnceSendsEachScreenItsEvents) {
  auto a = std::make_shared<EventScreen>("a", &log);
  auto b = std::make_shared<EventScreen>("b", &log);
  host->present(a, {KVPresentationStyle::FullScreen}, true);
  a->present(b, {KVPresentationStyle::FormSheet}, true);
  log.clear();
  // The presenting screen of a is the host, and dismissing from there takes a and b together.
  a->presentingScreen()->dismiss(true);
  // The "will" events go from the top screen down to the uncovered host, then the "did" events
  // follow in the same order. The host takes part because a covered it in full screen.
  EXPECT_EQ(log, (std::vector<std::string>{"b willDisappear", "a willDisappear", "host willAppear",
                                           "b didDisappear", "a didDisappear", "host didAppear"}));
}

TEST_F(PresenterTest, ChildScreensFillTheirParentAndDismissThroughIt) {
  auto container = std::make_shared<EventScreen>("container", &log);
  auto child = std::make_shared<EventScreen>("child", &log);
  container->addChild(child);
  host->present(container, {KVPresentationStyle::FormSheet}, true);
  // A child's frame is relative to its parent, so it starts at 0, 0 although the sheet itself is
  // placed further in.
  EXPECT_EQ(child->frame(), (KVRect{0, 0, 540, 620}));
  EXPECT_TRUE(child->isAppeared());
  // The new host is smaller than the 540 x 620 sheet, so the sheet shrinks to 480 x 320 and the
  // child must follow.
  KVPresenter::shared().setHostSize({480, 320});
  EXPECT_EQ(child->frame(), (KVRect{0, 0, 480, 320}));
  // A child is not on the stack itself, so its dismiss has to take the container away.
  child->dismiss(false);
  EXPECT_FALSE(child->isAppeared());
  EXPECT_EQ(KVPresenter::shared().top(), host);
}

TEST_F(PresenterTest, TheProgressOverlayRefusesEveryTouch) {
  auto screen = std::make_shared<EventScreen>("s", &log);
  int taps = 0;
  KVControl button;
  button.id = "b";
  button.kind = KVControlKind::Button;
  button.onTap = [&] { ++taps; };
  screen->addControl(button);
  KVControl field;
  field.id = "f";
  field.kind = KVControlKind::TextField;
  field.editable = true;
  screen->addControl(field);

  // While the overlay shows, each kind of input must return false. The same tap and text entry
  // succeed after it is dismissed, which proves that the overlay was the only obstacle.
  screen->progress().show();
  EXPECT_FALSE(screen->tap("b"));
  EXPECT_FALSE(screen->touchDown("b"));
  EXPECT_FALSE(screen->setText("f", "x"));
  EXPECT_FALSE(screen->returnKey("f"));
  EXPECT_FALSE(screen->tapBackground());
  screen->progress().dismiss();
  EXPECT_TRUE(screen->tap("b"));
  EXPECT_TRUE(screen->setText("f", "x"));
  // Just the tap after the dismissal reached the handler; the refused ones did not run it.
  EXPECT_EQ(taps, 1);

  // Hidden, disabled or missing controls take no touch either.
  screen->control("b")->enabled = false;
  EXPECT_FALSE(screen->tap("b"));
  // Enabled again first, so that being hidden is the only reason left to refuse the next tap.
  screen->control("b")->enabled = true;
  screen->control("b")->hidden = true;
  EXPECT_FALSE(screen->tap("b"));
  EXPECT_FALSE(screen->tap("nothing"));
  EXPECT_EQ(taps, 1);
}

TEST_F(PresenterTest, BannersShowInTheScreenThatRaisedThemOrTheHostAndWaitForRoom) {
  auto container = std::make_shared<EventScreen>("container", &log);
  auto child = std::make_shared<EventScreen>("child", &log);
  container->addChild(child);
  host->present(container, {KVPresentationStyle::FormSheet}, true);
  KVBannerCenter& banners = KVPresenter::shared().banners();
  // This screen is never presented and is destroyed right after raising its banner, so the banner
  // has to fall back to the host.
  auto gone = std::make_shared<EventScreen>("gone", &log);
  banners.show(*child, KVBannerKind::Success, "child");
  banners.show(*gone, KVBannerKind::Error, "gone");
  gone.reset();
  banners.show(*container, KVBannerKind::Message, "container");
  // The child's banner shows in its container, which is the screen on the stack.
  EXPECT_EQ(KVPresenter::shared().bannerScreen(banners.showing()[0]), container.get());
  EXPECT_EQ(KVPresenter::shared().bannerScreen(banners.showing()[1]), host.get());
  EXPECT_EQ(KVPresenter::shared().bannerScreen(banners.showing()[2]), container.get());

  // A fourth in the container's place waits, its time not begun, until one goes.
  banners.show(*child, KVBannerKind::Warning, "third");
  banners.show(*child, KVBannerKind::Warning, "fourth");
  ASSERT_EQ(banners.showing().size(), 5u);
  EXPECT_FALSE(banners.showing()[3].queued);
  EXPECT_TRUE(banners.showing()[4].queued);
  // A banner still waiting for room cannot be dismissed.
  EXPECT_FALSE(banners.dismiss(banners.showing()[4].id));
  const float first = banners.showing()[0].duration;
  // Running out the first banner's time frees a place in the container, and the waiting banner
  // moves up.
  KVPresenter::shared().advance(first);
  const KVBanner& fourth = banners.showing().back();
  EXPECT_EQ(fourth.title, "fourth");
  EXPECT_FALSE(fourth.queued);
  // Neither the wait nor the advance that ended it has been taken from the fourth banner's own
  // time.
  EXPECT_EQ(fourth.remaining, fourth.duration);

  // Once the container has gone, its banners show on the host.
  container->dismiss(false);
  for (const KVBanner& banner : banners.showing())
    EXPECT_EQ(KVPresenter::shared().bannerScreen(banner), host.get()) << banner.title;
}

// The same span is split into 3 and then 240 ticks with the same result expected, so a tick must
// use the clock time that has passed and not a fixed step.
TEST_F(PresenterTest, TimePassesByThePlatformsClockHoweverOftenItTicks) {
  ManualClock& clock = TestPlatform::get().manualClock();
  KVBannerCenter& banners = KVPresenter::shared().banners();
  for (int ticks : {3, 240}) {
    SCOPED_TRACE(ticks);
    banners.clear();
    // Brings the presenter level with the clock before the banner appears, so that earlier time is
    // not charged to it.
    KVPresenter::shared().tick();
    banners.show(*host, KVBannerKind::Message, "a banner of its own time");
    const double duration = banners.showing()[0].duration;
    for (int i = 0; i < ticks; ++i) {
      // However many ticks there are, the steps add up to the duration less 0.05 seconds, so the
      // banner must still show after the loop. The further 0.1 takes the total 0.05 past the end.
      // The margin on both sides also absorbs the rounding of 240 small additions.
      clock.advance((duration - 0.05) / ticks);
      KVPresenter::shared().tick();
    }
    EXPECT_EQ(banners.showing().size(), 1u);
    clock.advance(0.1);
    KVPresenter::shared().tick();
    EXPECT_TRUE(banners.showing().empty());
  }
}

}  // namespace
}  // namespace kv
