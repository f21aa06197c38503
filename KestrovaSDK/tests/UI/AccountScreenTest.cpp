// The account screen inside the client's container: the login state, the check-in
// and what it tells the host, the login detour, the logo and the close button.
#include "UI/KVAccountViewController.h"

#include "UI/KVLoginViewController.h"
#include "Model/KVPromo.h"
#include "UI/KVViewController.h"
#include "UiFixture.h"

namespace kvtest {
namespace {

using kv::KVAccountViewController;
using kv::KVViewController;

// Drives the account screen through the container that the client presents, by tapping named
// controls and then looking at banners, delegate calls, presented screens and recorded requests.
// The service is given its answers by route before a tap, and since a request finishes later, a
// test waits until the progress display is gone before it checks the outcome. Without a session,
// check-in takes a detour through the login screen and carries on from there. This answer holds
// five features, two of them earned.
const char* kFeatures =
    R"([{"unique_id":"a","earned":true},{"unique_id":"b","earned":false},{"unique_id":"c","earned":true},)"
    R"({"unique_id":"d","earned":false},{"unique_id":"e","earned":false}])";

// Holds the container and the account screen inside it. Both pointers are set by open, so a test
// calls that before it uses them or checkIn.
class AccountScreen : public UiFixture {
 protected:
  // Opens the screen the way a host does, through the shared client, and takes whatever is then on
  // top as the container. Calling it again after a dismissal points both fields at the newly shown
  // pair.
  void open() {
    kv::Kestrova::sharedClient().showKestrovaFromViewController(*host);
    container = std::dynamic_pointer_cast<KVViewController>(top());
    ASSERT_TRUE(container);
    account = container->mainViewController;
    ASSERT_TRUE(account);
  }
  // Clears the banners and delegate calls first, so the checks that follow see just this round. It
  // needs a session: without one the tap brings up the login screen instead.
  void checkIn() {
    presenter().banners().clear();
    delegate->calls.clear();
    ASSERT_TRUE(container->tap("checkinButton"));
    ASSERT_TRUE(waitFor([&] { return !account->progress().shown; }));
  }
  std::shared_ptr<KVViewController> container;
  std::shared_ptr<KVAccountViewController> account;
};

TEST_F(AccountScreen, TheContainerHoldsTheAccountScreenWhichFillsIt) {
  open();
  EXPECT_EQ(container->presentation().style, kv::KVPresentationStyle::FormSheet);
  EXPECT_EQ(account->frame(), (kv::KVRect{0, 0, 540, 620}));
  EXPECT_TRUE(platform->log().contains("[Kestrova] Kestrova dialog launched"));
  EXPECT_EQ(account->title, "Account");
  EXPECT_EQ(account->control("kestrova")->frame, (kv::KVRect{10, 10, 120, 30}));
  // The margins are 10 on each side: 620 - 10 - 30 gives y 580 here, and 540 - 10 - 120 gives x
  // 410 for the account button.
  EXPECT_EQ(account->control("closeButton")->frame, (kv::KVRect{10, 580, 30, 30}));
  EXPECT_EQ(account->control("accountButton")->frame, (kv::KVRect{410, 10, 120, 30}));
  // Centred across the width: (540 - 250) / 2 = 145, and for the text view (540 - 310) / 2 = 115.
  EXPECT_EQ(account->control("checkinButton")->frame, (kv::KVRect{145, 328, 250, 44}));
  EXPECT_EQ(account->control("accountTextView")->frame, (kv::KVRect{115, 250, 310, 40}));

  // It follows the container's size.
  presenter().setHostSize({480, 320});
  EXPECT_EQ(account->frame(), (kv::KVRect{0, 0, 480, 320}));
  // The button keeps its distance from the bottom edge: 320 - 10 - 30 = 280.
  EXPECT_EQ(account->control("closeButton")->frame.y, 280);
  EXPECT_EQ(account->control("checkinButton")->frame.midX(), 240);

  // A delegate set after loading reaches only the container.
  auto later = std::make_shared<RecordingDelegate>();
  container->kestrovaDelegate = later;
  EXPECT_EQ(account->kestrovaDelegate.lock(), delegate);
}

TEST_F(AccountScreen, CheckInAnswersAsBannersAndTheDelegate) {
  struct Case {
    int status;
    const char* body;
    kv::KVBannerKind kind;
    // Null means that no banner may appear at all.
    const char* title;
    // Null means that the delegate must not be called.
    const char* delegateCall;
    // Counts all features of the answer, earned or not, while the banner title counts the earned
    // ones: kFeatures gives 5 here and "2 features synced" there. It is 0 when nothing is earned.
    size_t mapSize;
  };
  const Case cases[] = {
      {200, kFeatures, kv::KVBannerKind::Success, "2 features synced for e@x.io", "featuresDidSync map", 5},
      {200, R"([{"unique_id":"a","earned":true},{"unique_id":"b","earned":false}])", kv::KVBannerKind::Success,
       "1 feature synced for e@x.io", "featuresDidSync map", 2},
      {200, R"([{"unique_id":"b","earned":false}])", kv::KVBannerKind::Message, "No unlocks for e@x.io",
       "featuresDidSync none", 0},
      {200, "[]", kv::KVBannerKind::Message, nullptr, nullptr, 0},
      {500, R"({"error":"down for repairs"})", kv::KVBannerKind::Error, "Error", nullptr, 0},
  };
  signIn("e@x.io");
  open();
  // The cases share one open screen, so each also shows that nothing is left over from the one
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    service.route("GET", "features", {c.status, "application/json", c.body});
    // Shakes pile up over the cases, so the check compares with the count before this round. Only
    // the 500 answer adds one.
    size_t shakes = account->shakes().size();
    checkIn();
    if (!c.title) {
      EXPECT_TRUE(presenter().banners().history().empty());
    } else {
      ASSERT_NE(lastBanner(), nullptr);
      EXPECT_EQ(lastBanner()->kind, c.kind);
      EXPECT_EQ(lastBanner()->title, c.title);
      EXPECT_EQ(lastBanner()->subtitle, c.status == 500 ? "down for repairs" : "");
    }
    if (c.delegateCall) {
      EXPECT_EQ(delegate->calls, (std::vector<std::string>{c.delegateCall}));
      // The delegate may have been handed no map, which counts as size 0.
      EXPECT_EQ(delegate->synced ? delegate->synced->size() : 0u, c.mapSize);
    } else {
      EXPECT_TRUE(delegate->calls.empty());
    }
    EXPECT_EQ(account->shakes().size(), shakes + (c.status == 500 ? 1 : 0));
  }
  // Five cases, five requests: a failed check-in is not tried again by itself.
  EXPECT_EQ(service.hits("GET", "features"), 5u);
}

TEST_F(AccountScreen, WithoutASessionCheckInGoesThroughTheLoginScreen) {
  service.route("POST", "users/login", {200, "application/json", R"({"access_token":"T2","email_verified":true})"});
  service.route("GET", "features", {200, "application/json", R"([{"unique_id":"b","earned":false}])"});
  open();
  EXPECT_TRUE(account->isShown("accountButton"));
  EXPECT_FALSE(account->isShown("accountTextView"));
  ASSERT_TRUE(container->tap("checkinButton"));
  auto login = std::dynamic_pointer_cast<kv::KVLoginViewController>(top());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->presentation().transition, kv::KVTransition::CoverVertical);
  // Cancelled: a warning, no request.
  login->touchDown("dismissButton");
  EXPECT_EQ(lastBanner()->kind, kv::KVBannerKind::Warning);
  EXPECT_EQ(lastBanner()->title, "Login required!");
  EXPECT_EQ(lastBanner()->subtitle, "You need to login to checkin");
  EXPECT_EQ(top(), container);

  // Logged in there: the check-in starts at once.
  ASSERT_TRUE(container->tap("checkinButton"));
  // The screen is fetched anew, because the first one was dismissed and the pointer still refers
  // to it.
  login = std::dynamic_pointer_cast<kv::KVLoginViewController>(top());
  ASSERT_TRUE(login);
  login->setText("emailField", "f@x.io");
  login->setText("passwordField", "secret1");
  login->tap("loginButton");
  // Both conditions are needed. The progress display is also hidden before the check-in begins,
  // and the hit is counted before its answer has been dealt with.
  ASSERT_TRUE(waitFor([&] { return service.hits("GET", "features") == 1 && !account->progress().shown; }));
  EXPECT_EQ(lastBanner()->title, "No unlocks for f@x.io");
  // The calls were not cleared in between, so this also shows that the cancelled attempt told the
  // delegate nothing.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"featuresDidSync none"}));
}

TEST_F(AccountScreen, TheAccountButtonDoesWhatItsTitleSaysOnce) {
  service.route("POST", "users/login", {200, "application/json", R"({"access_token":"T3","email_verified":true})"});
  open();
  // The second round shows that the button can log in again after a log out.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    container->layout();
    EXPECT_EQ(account->control("accountButton")->title, "Log In");
    ASSERT_TRUE(container->tap("accountButton"));
    auto login = std::dynamic_pointer_cast<kv::KVLoginViewController>(top());
    ASSERT_TRUE(login);
    login->setText("emailField", "g@x.io");
    login->setText("passwordField", "secret1");
    login->tap("loginButton");
    ASSERT_TRUE(waitFor([&] { return top() == container; }));
    // Laying out twice must not give the button a second action. If it did, the one tap below
    // could log out and then bring up the login screen.
    container->layout();
    container->layout();
    EXPECT_EQ(account->control("accountButton")->title, "Log Out");
    EXPECT_EQ(account->control("accountTextView")->text, "g@x.io");
    EXPECT_TRUE(account->isShown("accountTextView"));
    // Emptied so that the history size of 1 below counts the log out banner alone.
    presenter().banners().clear();
    ASSERT_TRUE(container->tap("accountButton"));
    // One tap, one action: logged out, and no login screen came up.
    EXPECT_EQ(top(), container);
    EXPECT_EQ(lastBanner()->title, "logged Out");
    EXPECT_EQ(presenter().banners().history().size(), 1u);
    EXPECT_EQ(kv::KVUser::currentUser(), nullptr);
    // The title changes back with the tap itself, with no call to layout in between.
    EXPECT_EQ(account->control("accountButton")->title, "Log In");
  }
}

TEST_F(AccountScreen, TheLogoOpensThePromotionsPageAndTheCloseButtonLeaves) {
  open();
  ASSERT_TRUE(container->tap("kestrova"));
  EXPECT_EQ(platform->recordingUrlOpener().opened(), (std::vector<std::string>{kv::KVPromo::promosUrl()}));
  EXPECT_TRUE(platform->log().contains("Showing kestrova promos"));
  EXPECT_EQ(top(), host);
  EXPECT_TRUE(container->lastDismissalAnimated());

  // The logo has dismissed the first container, so the screen must be shown again. The two ways
  // out differ in animation: the logo leaves with it, the close button without.
  open();
  ASSERT_TRUE(container->tap("closeButton"));
  EXPECT_EQ(top(), host);
  EXPECT_FALSE(container->lastDismissalAnimated());
}

}  // namespace
}  // namespace kvtest
