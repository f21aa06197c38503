// A login made from each place of the client that offers one (the account
// button, the check-in, the promotion screen's JOIN), and the log-out after it:
// every screen then open shows who is logged in, with no layout pass asked for
// by the test.
#include "Model/KVPromo.h"
#include "UI/KVAccountViewController.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVPromoViewController.h"
#include "UI/KVViewController.h"
#include "UiFixture.h"

namespace kvtest {
namespace {

using kv::KVAccountViewController;

class LoginState : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    service.route("POST", "users/login", {200, "application/json", R"({"access_token":"T9","email_verified":true})"});
    service.route("GET", "features", {200, "application/json", R"([{"unique_id":"a","earned":true}])"});
    service.route("PUT", "campaigns/T1/enroll", {200, "application/json", R"({"enroll_message":"Joined"})"});
  }
  // The client's screen over the host, or the one already showing.
  std::shared_ptr<KVAccountViewController> account() {
    if (top() == host) kv::Kestrova::sharedClient().showKestrovaFromViewController(*host);
    auto container = std::dynamic_pointer_cast<kv::KVViewController>(host->presentedScreen());
    return container ? container->mainViewController : nullptr;
  }
  // Types into the login screen on top and logs in; false when there is none.
  bool logInOnTop(const std::string& email) {
    auto login = std::dynamic_pointer_cast<kv::KVLoginViewController>(top());
    if (!login) return false;
    login->setText("emailField", email);
    login->setText("passwordField", "secret1");
    return login->tap("loginButton") && waitFor([&] { return top() != login && !busy(); });
  }
  bool busy() {
    for (auto& screen : presenter().stack())
      if (screen->inputBlocked() || (!screen->children().empty() && screen->children()[0]->inputBlocked()))
        return true;
    return false;
  }
  void expectLoggedIn(const KVAccountViewController& screen, const std::string& email) {
    EXPECT_EQ(screen.control("accountButton")->title, "Log Out");
    EXPECT_TRUE(screen.isShown("accountTextView"));
    EXPECT_EQ(screen.control("accountTextView")->text, email);
  }
  void expectLoggedOut(const KVAccountViewController& screen) {
    EXPECT_EQ(screen.control("accountButton")->title, "Log In");
    EXPECT_FALSE(screen.isShown("accountTextView"));
  }
};

TEST_F(LoginState, EveryPlaceThatLogsInLeavesEveryScreenShowingTheUser) {
  struct Place {
    const char* name;
    std::function<bool()> logIn;
  };
  const Place places[] = {
      {"account button",
       [this] { return account()->tap("accountButton") && logInOnTop("a@x.io"); }},
      {"check-in",
       [this] {
         return account()->tap("checkinButton") && logInOnTop("a@x.io") &&
                waitFor([&] { return service.hits("GET", "features") > 0 && !busy(); });
       }},
      {"promotion screen's JOIN",
       [this] {
         auto promo = std::make_shared<kv::KVPromoViewController>(
             kv::KVPromo::initWithAttributes({{"token", "T1"}, {"header", "Sale"}}));
         kv::KVPresentation how;
         how.style = kv::KVPresentationStyle::FormSheet;
         return host->present(promo, how, true) && promo->tap("joinButton") && logInOnTop("a@x.io") &&
                waitFor([&] { return top() == host; });
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    ASSERT_TRUE(place.logIn());
    auto screen = account();
    ASSERT_TRUE(screen);
    expectLoggedIn(*screen, "a@x.io");

    // Logged out on the account screen: it says so at once, and a check-in asks
    // for a login again.
    ASSERT_TRUE(screen->tap("accountButton"));
    EXPECT_EQ(kv::KVUser::currentUser(), nullptr);
    expectLoggedOut(*screen);
    ASSERT_TRUE(screen->tap("checkinButton"));
    ASSERT_TRUE(std::dynamic_pointer_cast<kv::KVLoginViewController>(top()));
    top()->touchDown("dismissButton");
    expectLoggedOut(*screen);
    screen->tap("closeButton");
    ASSERT_EQ(top(), host);
  }
}

}  // namespace
}  // namespace kvtest
