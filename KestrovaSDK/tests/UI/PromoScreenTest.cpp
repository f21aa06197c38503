// The promotion screen: what it shows for each kind of campaign, DETAILS, VIEW,
// JOIN and close, the enrolment and its banner, the login detour, the picture and
// "PROMO_DISMISSED" on each disappearance.
#include "UI/KVPromoViewController.h"

#include <fstream>
#include <sstream>

#include "Model/KVPromo.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVThemeManager.h"
#include "UiFixture.h"

namespace kvtest {
namespace {

using kv::Json;
using kv::KVPromoViewController;

// Each call builds a fresh attribute set, so a test can overwrite single keys without another test
// seeing the change. The values describe a promotion that is not a cross promotion, with uses left
// and an end date, for which the details button and both the expiry and usage labels are expected.
Json campaign() {
  return {{"token", "T1"},          {"header", "Spring sale"},
          {"description", "Two for one"},
          {"public_url", "https://example.org/p"},
          {"deep_link", "quarvl://promo"},
          {"popup", true},          {"cross_promotion", false},
          {"max_popup", 3},         {"popup_count", 0},
          {"usage_left", 3},        {"ends_at", "2027/01/31 23:59:59Z"}};
}

// Adds to the fixture a record of each PROMO_DISMISSED post, so the tests can compare the
// notification with what the delegate hears; the two do not always go together.
class PromoScreen : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Registered after the base SetUp, since platform is null until then. A userInfo that is not a
    // string is noted as "?", so a wrong payload shows up as a failed comparison and not as an
    // exception from get.
    platform->notificationCenter().addObserver(this, kv::Kestrova::PROMO_DISMISSED, [this](const kv::Notification& n) {
      dismissals.push_back(n.userInfo.is_string() ? n.userInfo.get<std::string>() : "?");
    });
  }
  void TearDown() override {
    // The observer's lambda captures this fixture, so it has to go before the fixture does; a
    // later post would otherwise write into a destroyed vector.
    platform->notificationCenter().removeObserver(this);
    UiFixture::TearDown();
  }
  // Presents the promotion on the host as a form sheet. The popup flag comes from the parameter,
  // not from the "popup" attribute, and is set with the delegate before present, because
  // promoDidShow is already expected when this returns.
  std::shared_ptr<KVPromoViewController> show(const Json& attributes, bool popup = true) {
    auto screen = std::make_shared<KVPromoViewController>(kv::KVPromo::initWithAttributes(attributes));
    screen->popup = popup;
    screen->kestrovaDelegate = delegate;
    kv::KVPresentation how;
    how.style = kv::KVPresentationStyle::FormSheet;
    EXPECT_TRUE(host->present(screen, how, true));
    return screen;
  }
  // Tokens in the order of the posts. A screen that disappears twice adds its token twice.
  std::vector<std::string> dismissals;
};

TEST_F(PromoScreen, ShowsWhatEachKindOfCampaignHas) {
  struct Case {
    bool cross;
    int usageLeft;
    const char* endsAt;
    bool popup;
    const char* usageText;  // null: no count label
    bool expiry;
  };
  // A usage_left of 0 hides the count label, while -1 still shows one with the number as it
  // stands. An empty or unreadable end date gives no expiry label, and the second row expects none
  // even for a well-formed date.
  const Case cases[] = {
      {false, 3, "2027/01/31 23:59:59Z", true, "Only 3 left", true},
      {true, 0, "2026/12/01 00:00:00Z", false, nullptr, false},
      {false, -1, "", true, "Only -1 left", false},
      {true, 2, "not a date", true, "Only 2 left", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cross << " " << c.usageLeft << " " << c.endsAt);
    Json attributes = campaign();
    attributes["cross_promotion"] = c.cross;
    attributes["usage_left"] = c.usageLeft;
    attributes["ends_at"] = c.endsAt;
    auto screen = show(attributes, c.popup);
    // A cross promotion has no details button, and its join button reads VIEW. The close button
    // depends on the popup flag alone.
    EXPECT_EQ(screen->control("showButton") != nullptr, !c.cross);
    EXPECT_EQ(screen->control("joinButton")->title, c.cross ? "VIEW" : "JOIN");
    EXPECT_EQ(screen->control("closeButton") != nullptr, c.popup);
    EXPECT_EQ(screen->control("expiryLabel") != nullptr, c.expiry);
    if (c.expiry) {
      EXPECT_EQ(screen->control("expiryLabel")->text.rfind("Ends in ", 0), 0u);
    }
    // An ASSERT, so that the text below is never read through a null control when the label is
    // missing.
    ASSERT_EQ(screen->control("usageLabel") != nullptr, c.usageText != nullptr);
    if (c.usageText) {
      EXPECT_EQ(screen->control("usageLabel")->text, c.usageText);
    }
    // Frames for the 540 x 620 form sheet, and the tags.
    EXPECT_EQ(screen->control("joinButton")->frame, (kv::KVRect{430, 580, 110, 30}));
    // The join button ends at the sheet's right edge, 430 + 110 = 540. The label above it ends at
    // 555 + 20 = 575, five units over the button's top at 580. Without a label the expected frame
    // is a default rectangle.
    EXPECT_EQ(screen->absoluteFrame("usageLabel"), c.usageText ? (kv::KVRect{430, 555, 110, 20}) : kv::KVRect{});
    if (c.popup) {
      EXPECT_EQ(screen->control("closeButton")->frame, (kv::KVRect{10, 580, 30, 30}));
    }
    EXPECT_EQ(screen->controlWithTag(2)->text, "Spring sale");
    EXPECT_EQ(screen->controlWithTag(3)->text, "Two for one");
    EXPECT_EQ(screen->controlWithTag(4)->kind, kv::KVControlKind::Slideshow);
    // Leaves the host on top for the next row and makes each row post one dismissal, which is
    // where the four counted after the loop come from.
    screen->dismiss(false);
  }
  EXPECT_EQ(dismissals.size(), 4u);
}

TEST_F(PromoScreen, EnrolmentTellsTheDelegateGoesAndLeavesABannerOnThePresenter) {
  // With a session the join button sends the enrolment directly, without the login detour. The
  // user's access token is also "T1", so the access_token checked further down is the session's
  // and not the campaign's.
  signIn();
  // The answers are used up in order, one for each tap on the join button: a refusal, a success
  // with a feature, then a success without one.
  service.routeSequence(
      "PUT", "campaigns/T1/enroll",
      {{422, "application/json", R"({"error":"already enrolled"})"},
       {200, "application/json",
        R"({"feature":{"unique_id":"F1","max_usage":0},"enroll_message":"You're in","promo_message":"Enjoy",)"
        R"("promo_link":"https://example.org/won"})"},
       {200, "application/json", R"({"enroll_message":"Joined","promo_link":"file:///etc/passwd"})"}});
  auto screen = show(campaign());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"promoDidShow T1"}));
  EXPECT_TRUE(screen->findSlideshow("promoImageView")->running);

  // A refusal: the error banner, the screen stays ready for another try.
  ASSERT_TRUE(screen->tap("joinButton"));
  // Has to be read before waitFor runs the main queue, while the request is still under way;
  // afterwards the overlay is gone.
  EXPECT_EQ(screen->progress().mask, kv::KVProgressOverlay::Mask::RadialGradient);
  ASSERT_TRUE(waitFor([&] { return !screen->progress().shown; }));
  EXPECT_EQ(lastBanner()->title, "Error");
  EXPECT_EQ(lastBanner()->subtitle, "already enrolled");
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(screen->control("joinButton")->enabled);

  ASSERT_TRUE(screen->tap("joinButton"));
  ASSERT_TRUE(waitFor([&] { return !screen->progress().shown; }));
  // The refusal added no call of its own. After the success the enrolment is reported first and
  // the unlocked feature second.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"promoDidShow T1", "promoEnrollDidSucceed T1",
                                                       "featureDidUnlock F1"}));
  EXPECT_EQ(top(), host);
  EXPECT_FALSE(screen->lastDismissalAnimated());
  EXPECT_EQ(dismissals, (std::vector<std::string>{"T1"}));
  // The promotion is already gone at this point, so its success banner belongs to the host.
  EXPECT_EQ(lastBanner()->screen, "HostScreen");
  EXPECT_EQ(lastBanner()->kind, kv::KVBannerKind::Success);
  EXPECT_EQ(lastBanner()->title, "You're in");
  EXPECT_EQ(lastBanner()->subtitle, "Enjoy");
  EXPECT_EQ(lastBanner()->buttonTitle, "Check");
  // The test's own shared_ptr keeps the dismissed screen alive, so its button can still be
  // inspected: dimmed and no longer able to enrol a second time.
  EXPECT_EQ(screen->control("joinButton")->alpha, 0.4f);
  EXPECT_FALSE(screen->control("joinButton")->enabled);
  ASSERT_TRUE(presenter().banners().pressButton(lastBanner()->id));
  EXPECT_EQ(platform->recordingUrlOpener().opened(), (std::vector<std::string>{"https://example.org/won"}));
  EXPECT_EQ(service.lastRequest().bodyParams.at("access_token"), "T1");

  // Without a feature the button reads "Visit"; an address of another kind is not opened.
  auto again = show(campaign());
  // A new screen is needed because the first was dismissed. This tap takes the third answer of the
  // sequence, whose link is a file address.
  again->tap("joinButton");
  ASSERT_TRUE(waitFor([&] { return !again->progress().shown; }));
  EXPECT_EQ(lastBanner()->buttonTitle, "Visit");
  presenter().banners().pressButton(lastBanner()->id);
  // The one entry is the https address opened earlier; pressing this banner's button added
  // nothing.
  EXPECT_EQ(platform->recordingUrlOpener().opened().size(), 1u);
}

TEST_F(PromoScreen, JoinWithoutASessionLogsInFirstAndACancelledLoginStillEnrols) {
  // No signIn here, so the first tap has to lead to the login screen and not to the service.
  service.route("PUT", "campaigns/T1/enroll", {200, "application/json", R"({"enroll_message":"Joined"})"});
  auto screen = show(campaign());
  ASSERT_TRUE(screen->tap("joinButton"));
  auto login = std::dynamic_pointer_cast<kv::KVLoginViewController>(top());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->presentation().transition, kv::KVTransition::CrossDissolve);
  // The login sheet does not cover the promotion: nothing was dismissed.
  EXPECT_TRUE(dismissals.empty());
  // Cancels the login through the button's touch-down. The promotion then goes on with the
  // enrolment it had put off.
  login->touchDown("dismissButton");
  // Both conditions are needed: the service counts the request on its own thread before the client
  // has handled the answer, and only that answer brings the host back to the top.
  ASSERT_TRUE(waitFor([&] { return service.hits("PUT", "campaigns/T1/enroll") == 1 && top() == host; }));
  // Without a user the request carries no access token at all, not an empty one.
  EXPECT_EQ(service.lastRequest().bodyParams.count("access_token"), 0u);
  EXPECT_EQ(service.lastRequest().bodyParams.at("id"), "T1");
}

TEST_F(PromoScreen, DetailsViewAndCloseOpenOnlyAllowedAddresses) {
  auto screen = show(campaign());
  ASSERT_TRUE(screen->tap("showButton"));
  // Its own token tells this screen apart in dismissals. The deep link stays as it was, but its
  // scheme is not yet among those the opener accepts.
  Json hostile = campaign();
  hostile["token"] = "T2";
  hostile["public_url"] = "file:///etc/passwd";
  hostile["cross_promotion"] = true;
  screen->tap("closeButton");
  EXPECT_EQ(delegate->calls.back(), "promoDidDismiss T1");
  EXPECT_EQ(top(), host);

  // VIEW: the deep link when the system can open it, else the public page; a
  // file address is neither.
  auto cross = show(hostile);
  ASSERT_TRUE(cross->tap("joinButton"));
  // The screen closes after VIEW even though neither address could be opened.
  EXPECT_EQ(top(), host);
  // From here the same attributes lead to the deep link, which shows that the opener's answer
  // decides and not the campaign.
  platform->recordingUrlOpener().allowedSchemes.insert("quarvl");
  Json app = hostile;
  app["token"] = "T3";
  auto third = show(app);
  third->tap("joinButton");
  // One entry from DETAILS on the first screen and one deep link from the third; the second screen
  // left no trace.
  EXPECT_EQ(platform->recordingUrlOpener().opened(),
            (std::vector<std::string>{"https://example.org/p", "quarvl://promo"}));
  EXPECT_EQ(dismissals, (std::vector<std::string>{"T1", "T2", "T3"}));
}

TEST_F(PromoScreen, EveryDisappearancePostsPromoDismissedEvenUnderAFullScreen) {
  auto screen = show(campaign());
  // A full screen cover makes the promotion disappear, unlike the login sheet of the earlier test,
  // which leaves dismissals empty.
  kv::KVPresentation full;
  full.style = kv::KVPresentationStyle::FullScreen;
  screen->present(std::make_shared<kv::KVScreen>("Cover"), full, true);
  EXPECT_EQ(dismissals, (std::vector<std::string>{"T1"}));
  EXPECT_TRUE(platform->log().contains("[Kestrova] PromoView disappeared"));
  screen->dismiss(false);  // the cover goes
  // No promoDidDismiss follows the last promoDidShow: being covered posts the notification, but
  // the delegate's latest news is still that the promotion shows.
  EXPECT_EQ(delegate->calls.back(), "promoDidShow T1");
  screen->dismiss(false);
  // One entry for the cover and one for the real dismissal, both with the same token.
  EXPECT_EQ(dismissals, (std::vector<std::string>{"T1", "T1"}));
}

TEST_F(PromoScreen, ThePictureComesFromTheWebOrElseTheTheme) {
  // With checking on, the service answers 401 to a request without a valid api_sig before it looks
  // at the routes, and these picture addresses carry none.
  service.checkSignatures = false;
  std::ifstream file(KV_SOURCE_DIR "/../content/KestrovaSDK.bundle/night_close.png", std::ios::binary);
  std::stringstream png;
  png << file.rdbuf();
  service.route("GET", "pictures/good.png", {200, "image/png", png.str()});
  service.route("GET", "pictures/html.png", {200, "text/html", "<html>no</html>"});
  const std::string themed = kv::KVThemeManager::bundleDir() + "/polar_promo_background.png";
  struct Case {
    std::string url;
    bool downloaded;
  };
  // The second address has no route and gets the service's 404; the third is answered with 200 but
  // its body is not a picture. The last names a real picture on disk, so only its scheme can be
  // the reason to refuse it.
  const Case cases[] = {
      {service.baseURL() + "pictures/good.png", true},
      {service.baseURL() + "pictures/missing.png", false},
      {service.baseURL() + "pictures/html.png", false},
      {"file://" KV_SOURCE_DIR "/../content/KestrovaSDK.bundle/night_close.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Json attributes = campaign();
    attributes["image_url"] = c.url;
    // The service's count runs on across the rows, so each row compares with its own starting
    // value.
    size_t before = service.totalHits();
    auto screen = show(attributes);
    // The theme's picture is in place at once and is replaced only when a download turns out to be
    // usable.
    EXPECT_EQ(screen->promoImages, (std::vector<std::string>{themed}));
    // A fixed stretch of main queue time, since the rows that keep the theme's picture offer no
    // change to wait for.
    settle();
    // Both failing web addresses still cost one request; the file address must not reach the
    // service.
    EXPECT_EQ(service.totalHits(), before + (c.url.rfind("file:", 0) == 0 ? 0 : 1));
    EXPECT_EQ(screen->promoImages.front() != themed, c.downloaded);
    EXPECT_EQ(screen->findSlideshow("promoImageView")->images, screen->promoImages);
    screen->dismiss(false);
  }
}

}  // namespace
}  // namespace kvtest
