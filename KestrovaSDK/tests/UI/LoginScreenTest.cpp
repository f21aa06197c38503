// The login screen: its layout in both forms, the checks before any request, the
// return key, and the e-mail, sign-up and social flows against the fake service.
#include "UI/KVLoginViewController.h"

#include <fstream>
#include <set>

#include "UI/KVLoginLayout.h"
#include "UI/KVTextRenderer.h"
#include "UiFixture.h"
#include "support/KvTempDir.h"

namespace kvtest {
namespace {

using kv::KVLoginViewController;
using kv::KVRect;

// Each test starts with a login screen shown as a form sheet over the fixture's host. The three
// callbacks append a line to calls, so a test checks which outcome was reported, and in what
// order, by comparing strings. The fixture's own pointer keeps the screen alive after its
// dismissal, so its fields and flags can still be read then.
class LoginScreen : public UiFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first: the host that presents the login screen below belongs to the
    // base fixture.
    UiFixture::SetUp();
    login = std::make_shared<KVLoginViewController>();
    login->userDidLoginCallback = [this](std::shared_ptr<kv::KVUser> user) {
      calls.push_back("loggedIn " + user->email().value_or(""));
    };
    login->loginFailedCallback = [this](const kv::Error& e) { calls.push_back("failed " + e.description); };
    login->loginCancelledCallback = [this] { calls.push_back("cancelled"); };
    kv::KVPresentation how;
    how.style = kv::KVPresentationStyle::FormSheet;
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a login
    // screen that was not presented.
    ASSERT_TRUE(host->present(login, how, true));
  }
  // An empty confirm leaves the confirmation field as it is; it does not clear it.
  void fill(const std::string& email, const std::string& password, const std::string& confirm = "") {
    login->setText("emailField", email);
    login->setText("passwordField", password);
    if (!confirm.empty()) login->setText("confirmPasswordField", confirm);
  }
  std::shared_ptr<KVLoginViewController> login;
  std::vector<std::string> calls;
};

// On a 500-wide page the 25-point margins leave 500 - 2 * 25 = 450 for the controls. The sign-up
// form gives the label no height, which moves every row from the social button to the problem link
// up by 70: the e-mail field goes from 170 to 100. The two bottom buttons keep y = 600 - 30 = 570
// in both forms. The confirmation field and the login button have the same frame, because only one
// of them shows at a time.
TEST(LoginLayout, FramesOfBothFormsFromThePageSize) {
  struct Case {
    const char* id;
    KVRect login;
    KVRect signup;
  };
  const Case cases[] = {
      {"label", {25, 10, 450, 60}, {25, 0, 450, 0}},
      {"facebookButton", {25, 90, 450, 40}, {25, 20, 450, 40}},
      {"orSeperator", {25, 140, 450, 20}, {25, 70, 450, 20}},
      {"emailField", {25, 170, 450, 40}, {25, 100, 450, 40}},
      {"passwordField", {25, 209, 450, 40}, {25, 139, 450, 40}},
      {"confirmPasswordField", {25, 248, 450, 40}, {25, 178, 450, 40}},
      {"loginButton", {25, 248, 450, 40}, {25, 178, 450, 40}},
      {"signupButton", {25, 287, 450, 40}, {25, 217, 450, 40}},
      {"loginProblemLink", {25, 291, 450, 20}, {25, 221, 450, 20}},
      {"dismissButton", {0, 570, 250, 30}, {0, 570, 250, 30}},
      {"toggleLoginSignupButton", {250, 570, 250, 30}, {250, 570, 250, 30}},
  };
  // The last argument picks the form: true for login, false for sign-up.
  auto loginForm = kv::KVLoginLayout::calculatePositions(500, 600, true);
  auto signupForm = kv::KVLoginLayout::calculatePositions(500, 600, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(loginForm[c.id], c.login);
    EXPECT_EQ(signupForm[c.id], c.signup);
  }
}

// Which form shows is a static flag of the class, not a field of the screen, so this test follows
// it through one screen and then through a second one.
TEST_F(LoginScreen, OpensOnTheLoginFormWhateverAnotherScreenDidAndSwitchingClearsTheFields) {
  EXPECT_TRUE(KVLoginViewController::loginFormShown());
  EXPECT_TRUE(login->isShown("loginButton"));
  EXPECT_FALSE(login->isShown("confirmPasswordField"));
  EXPECT_EQ(login->control("label")->text, KVLoginViewController::DEFAULT_MESSAGE);
  EXPECT_EQ(login->control("toggleLoginSignupButton")->title, "Create an Account");

  fill("a@b.co", "secret1");
  // The toggle acts on the touch going down, so the test sends touchDown; the submit buttons are
  // driven with tap.
  ASSERT_TRUE(login->touchDown("toggleLoginSignupButton"));
  EXPECT_FALSE(KVLoginViewController::loginFormShown());
  EXPECT_EQ(login->control("facebookButton")->title, "Sign up with Facebook");
  EXPECT_EQ(login->control("toggleLoginSignupButton")->title, "I have an Account");
  EXPECT_TRUE(login->isShown("signupButton"));
  EXPECT_FALSE(login->isShown("label"));
  EXPECT_EQ(login->control("emailField")->text, "");
  EXPECT_EQ(login->control("passwordField")->text, "");
  // The social button sits 20 points from the top of the page.
  EXPECT_EQ(login->control("facebookButton")->frame.y, 20);

  // Another screen loaded now starts on the login form too (the flag is shared).
  auto other = std::make_shared<KVLoginViewController>();
  // This screen is never presented, so the test sets its frame and asks for its view by hand.
  other->setFrame({0, 0, 400, 500});
  other->loadViewIfNeeded();
  // The first screen left the flag on sign-up, so a true here can only come from loading the
  // second one.
  EXPECT_TRUE(KVLoginViewController::loginFormShown());
  EXPECT_TRUE(other->isShown("loginButton"));
}

// Round 0 looks at the fades of the opening. The toggle at its end switches to sign-up, and round
// 1 expects the same set of controls to fade again.
TEST_F(LoginScreen, EachControlOfThePageFadesInByItselfOnOpeningAndOnEverySwitch) {
  // A set drops repeated ids, so the comparison tells which controls fade and not how many fades
  // each one has.
  auto fadedIds = [&] {
    std::set<std::string> ids;
    for (const auto& fade : login->fades()) ids.insert(fade.control);
    return ids;
  };
  // The expected ids are read from the scroll view itself, once, before any switch; both rounds
  // are held against this same set.
  std::set<std::string> page;
  for (const kv::KVControl* c : login->subviews("scrollView")) page.insert(c->id);
  EXPECT_EQ(page.size(), 11u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The page itself stays; its controls start clear, each at its own moment.
    EXPECT_EQ(fadedIds(), page);
    EXPECT_EQ(login->displayAlpha("scrollView"), 1.0f);
    EXPECT_EQ(login->displayAlpha("emailField"), 0.0f);
    std::set<double> delays;
    for (const auto& fade : login->fades()) delays.insert(fade.spec.fadeDelay);
    // Two different delays are enough to prove a stagger; the exact timing is left open.
    EXPECT_GT(delays.size(), 1u);
    // After 2.1 seconds the e-mail field's fade must be over, its delay included.
    login->advanceAnimations(2.1);
    EXPECT_EQ(login->displayAlpha("emailField"), 1.0f);
    login->touchDown("toggleLoginSignupButton");
  }
}

// The first row breaks two rules, a bad address and a two-character password, yet only the address
// is reported: the checks run in order and the first failure ends them. The last row differs only
// in the case of one letter, so the confirmation is compared case-sensitively.
TEST_F(LoginScreen, ChecksStopAtTheFirstFailureAndSendNothing) {
  struct Case {
    const char* email;
    const char* password;
    const char* confirm;
    bool signup;
    const char* title;
    const char* subtitle;
  };
  const char* tooShort = "Password is too short (minimum is 6 characters)";
  const Case cases[] = {
      {"not-an-email", "12", "", false, "Invalid email", ""},
      {"a@b.museum", "secret1", "", false, "Invalid email", ""},
      {"a@b.co", "12345", "", false, "Invalid password", tooShort},
      // Six bytes, three characters.
      {"a@b.co", "\xC3\xA4\xC3\xA4\xC3\xA4", "", false, "Invalid password", tooShort},
      {"a@b.co", "Secret1", "secret1", true, "Password doesn't match confirmation.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    // The rows share one screen, so the toggle is touched only when the form showing is not the
    // one the row needs: here just before the last row. It has to come before fill, because a
    // switch empties the fields.
    if (c.signup != !KVLoginViewController::loginFormShown()) login->touchDown("toggleLoginSignupButton");
    // Without this the history would still hold the banners of earlier rows, and the count of one
    // below would fail from the second row on.
    presenter().banners().clear();
    fill(c.email, c.password, c.confirm);
    ASSERT_TRUE(login->tap(c.signup ? "signupButton" : "loginButton"));
    // This is an ASSERT because the lines below dereference the last banner.
    ASSERT_EQ(presenter().banners().history().size(), 1u);
    EXPECT_EQ(lastBanner()->kind, kv::KVBannerKind::Error);
    EXPECT_EQ(lastBanner()->title, c.title);
    EXPECT_EQ(lastBanner()->subtitle, c.subtitle);
    EXPECT_EQ(lastBanner()->screen, "KVLoginViewController");
    // The fields keep their text.
    EXPECT_EQ(login->control("emailField")->text, c.email);
  }
  // The hits are read after settling, so that a request sent late would be counted too.
  settle();
  EXPECT_EQ(service.totalHits(), 0u);
}

TEST_F(LoginScreen, AGoodLoginTellsThePresenterAndGoesAFailedOneStays) {
  // The answers are used in order: the first tap gets the 401, the second the 200.
  service.routeSequence("POST", "users/login",
                        {{401, "application/json", R"({"error":"Invalid credentials"})"},
                         {200, "application/json", R"({"access_token":"T9","email_verified":true})"}});
  fill("ann@x.io", "hunter2hunter2");
  ASSERT_TRUE(login->tap("loginButton"));
  EXPECT_TRUE(login->progress().shown);
  // The overlay blocks every touch: no dismissal while the request runs.
  EXPECT_FALSE(login->touchDown("dismissButton"));
  // The overlay going away marks the end of the request, whether it failed or not.
  ASSERT_TRUE(waitFor([&] { return !login->progress().shown; }));
  EXPECT_EQ(lastBanner()->title, "Invalid credentials");
  // Refused credentials are reported by the banner alone. loginFailedCallback is not called,
  // unlike after a failed social login, and the screen stays open for another try.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(top(), login);

  // Nothing is typed again: the second try goes out with the fields that the failure left in
  // place, as the password in the last request confirms.
  ASSERT_TRUE(login->tap("loginButton"));
  ASSERT_TRUE(waitFor([&] { return !login->progress().shown; }));
  // The answer carries no e-mail, so the address of the user handed to the callback is the one
  // that was typed.
  EXPECT_EQ(calls, (std::vector<std::string>{"loggedIn ann@x.io"}));
  EXPECT_EQ(lastBanner()->title, "Successully Logged in");
  // The login screen is gone by now, so the success banner must belong to the host.
  EXPECT_EQ(lastBanner()->screen, "HostScreen");
  EXPECT_EQ(top(), host);
  EXPECT_TRUE(login->lastDismissalAnimated());
  EXPECT_EQ(service.lastRequest().bodyParams.at("password"), "hunter2hunter2");
  // No password in any log line, and none left in the gone screen.
  EXPECT_FALSE(platform->log().contains("hunter2"));
  EXPECT_EQ(login->control("passwordField")->text, "");
}

TEST_F(LoginScreen, SignUpStaysAndSwitchesBackCallingBackOnlyForAConfirmedAddress) {
  // The first sign-up is answered with an unconfirmed address, the second with a confirmed one,
  // matching the order of the loop below.
  service.routeSequence("POST", "users",
                        {{200, "application/json", R"({"email_verified":false})"},
                         {200, "application/json", R"({"email_verified":true,"access_token":"T"})"}});
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    // The toggle leads to the sign-up form in both rounds only because a successful sign-up
    // switches back to login, which the end of each round checks.
    login->touchDown("toggleLoginSignupButton");
    fill("new@x.io", "secret1", "secret1");
    ASSERT_TRUE(login->tap("signupButton"));
    ASSERT_TRUE(waitFor([&] { return !login->progress().shown; }));
    EXPECT_EQ(lastBanner()->title, "Successully Signed up.");
    EXPECT_EQ(lastBanner()->subtitle,
              confirmed ? "You can login now" : "Check your email for verification instructions");
    // calls is not cleared between rounds, so the expected sizes are running totals: 0 after the
    // first, 1 after the second.
    EXPECT_EQ(calls.size(), confirmed ? 1u : 0u);
    EXPECT_TRUE(KVLoginViewController::loginFormShown());
    for (const char* id : {"emailField", "passwordField", "confirmPasswordField"})
      EXPECT_EQ(login->control(id)->text, "");
    // Even the confirmed sign-up, which calls back, leaves the login screen on top.
    EXPECT_EQ(top(), login);
  }
}

// The password field submits on the login form but not on the sign-up form, where the confirmation
// still follows it.
TEST_F(LoginScreen, TheReturnKeySubmitsOnlyFromThePasswordOfTheLoginFormAndTheConfirmation) {
  struct Case {
    bool signupForm;
    const char* field;
    bool submits;
  };
  const Case cases[] = {
      {false, "emailField", false},           {false, "passwordField", true},
      {true, "emailField", false},            {true, "passwordField", false},
      {true, "confirmPasswordField", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The rows are grouped by form, so the screen switches once, before the third row.
    if (c.signupForm != !KVLoginViewController::loginFormShown()) login->touchDown("toggleLoginSignupButton");
    presenter().banners().clear();
    // Empty fields: a submission shows its first check's banner.
    login->beginEditing(c.field);
    // The key counts as handled in every row, including those that submit nothing.
    EXPECT_TRUE(login->returnKey(c.field));
    EXPECT_EQ(presenter().banners().history().size(), c.submits ? 1u : 0u);
    // Return ends the editing; it does not move on to the next field.
    EXPECT_EQ(login->editingField(), "");
  }
}

TEST_F(LoginScreen, DismissCancelsAndAFailedSocialLoginCallsBack) {
  // The web dialog (the default mode) answers "not logged in".
  platform->fakeWebDialog().answer.reset();
  ASSERT_TRUE(login->tap("facebookButton"));
  ASSERT_TRUE(waitFor([&] { return !calls.empty(); }));
  // The callback gets the same text that the banner shows as its title.
  EXPECT_EQ(calls, (std::vector<std::string>{"failed Facebook Login Cancelled"}));
  EXPECT_EQ(lastBanner()->title, "Facebook Login Cancelled");
  // The overlay must be down here, or it would refuse the touch on the dismiss button that
  // follows.
  EXPECT_FALSE(login->progress().shown);

  ASSERT_TRUE(login->touchDown("dismissButton"));
  // The failure is still the first entry of calls, so only the last one is compared.
  EXPECT_EQ(calls.back(), "cancelled");
  EXPECT_EQ(top(), host);
}

// Nothing is typed in this test. The dialog's token goes to the service as auth_provider_token,
// and the answer supplies both the access token and the e-mail address of the user.
TEST_F(LoginScreen, AGoodSocialLoginExchangesTheTokenAndGoes) {
  service.route("POST", "tokens", {200, "application/json", R"({"access_token":"S1","email":"fb@x.io"})"});
  ASSERT_TRUE(login->tap("facebookButton"));
  ASSERT_TRUE(waitFor([&] { return !calls.empty(); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"loggedIn fb@x.io"}));
  EXPECT_EQ(service.lastRequest().bodyParams.at("auth_provider_token"), "dialog-token");
  EXPECT_EQ(lastBanner()->title, "Successully Logged in");
  EXPECT_EQ(lastBanner()->screen, "HostScreen");
  EXPECT_EQ(top(), host);
  // The access token from the service must not reach the log either.
  EXPECT_FALSE(platform->log().contains("S1"));
}

TEST_F(LoginScreen, AKeyboardOverTheActiveFieldScrollsItIntoViewAndInsetsThreeTimesItsSize) {
  // The form sheet is 540 x 620; the e-mail field's centre is at y = 222 (label 62).
  login->beginEditing("emailField");
  // The inset is 3 * 100 = 300. The keyboard leaves 620 - 100 = 520 points free and the field's
  // centre lies above that, so nothing scrolls.
  login->keyboardWasShown({0, 520, 540, 100}, true);
  EXPECT_EQ(login->contentInsetBottom(), 300);
  EXPECT_EQ(login->scrollOffsetY(), 0);
  login->beginEditing("passwordField");
  // Now the inset is 3 * 400 = 1200 and 620 - 400 = 220 points stay free. The field is scrolled so
  // that its centre lies in the middle of them, 110 points from the top. The free height follows
  // from the keyboard's height, not from its y of 300.
  login->keyboardWasShown({0, 300, 540, 400}, true);
  EXPECT_EQ(login->contentInsetBottom(), 1200);
  KVRect field = login->control("passwordField")->frame;
  EXPECT_FLOAT_EQ(login->scrollOffsetY(), field.midY() - (620 - 400) / 2.0f);
  login->keyboardWillBeHidden();
  EXPECT_EQ(login->contentInsetBottom(), 0);
  EXPECT_EQ(login->indicatorInsetBottom(), 0);
}

TEST_F(LoginScreen, TheLoginProblemPageIsTheConfiguredOneOrTheServicesOwn) {
  // No login_url is configured yet, so this tap must open the service's own page.
  ASSERT_TRUE(login->tap("loginProblemLink"));
  const std::string base = service.baseURL();
  // Keeps the scheme and host of the base address: the search for the slash starts after "://",
  // and the text is cut before the first one found. Without such a slash, find gives npos and
  // substr keeps the whole string.
  const std::string site = base.substr(0, base.find('/', base.find("://") + 3));
  TempDir dir;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the platform is pointed at its directory.
  std::ofstream(dir.file("kestrova.plist")) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                               "<key>login_url</key><string>https://help.example/login</string>"
                                               "</dict></plist>";
  platform->setResourceDir(dir.path());
  // The same open screen is tapped again, so the address must be looked up at the tap and not once
  // when the screen loads.
  ASSERT_TRUE(login->tap("loginProblemLink"));
  EXPECT_EQ(platform->recordingUrlOpener().opened(),
            (std::vector<std::string>{site + "/account/login_problem", "https://help.example/login"}));
}

// The password has eight characters but nine bytes in UTF-8, since the ä takes two. The mask must
// have eight stars, one for each character.
TEST_F(LoginScreen, ThePrintedScreenMasksThePassword) {
  fill("a@b.co", "pässword");
  std::string printed = kv::KVTextRenderer::render(*login);
  EXPECT_NE(printed.find("\"a@b.co\""), std::string::npos);
  EXPECT_NE(printed.find("passwordField \"********\""), std::string::npos);
  EXPECT_EQ(printed.find("p\xC3\xA4ssword"), std::string::npos);
}

}  // namespace
}  // namespace kvtest
