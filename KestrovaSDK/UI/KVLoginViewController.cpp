/*
 * Runs one scrolling page that is both the login and the sign-up form, with a process-wide flag
 * deciding which controls show. viewDidLoad builds all the controls and toggles into the login
 * form; later toggles only clear, hide, retitle and move them. A tap or return key leads to a
 * request, which raises the progress overlay and gives the service a completion made by
 * whenAnswered. That completion drops the overlay, then shows an error banner or passes the user
 * on: a login ends in loggedIn, which dismisses the screen, while a sign-up goes back to the login
 * form.
 */
#include "UI/KVLoginViewController.h"

#include "Platform/KVPlatform.h"
#include "Platform/KVPlist.h"
#include "UI/KVLoginLayout.h"
#include "Model/KVEmailLoginService.h"
#include "Model/KVFacebookService.h"
#include "Model/KVUser.h"
#include "Model/KVUtilities.h"
#include "Net/KVRestClient.h"
#include "UI/KVPresenter.h"
#include "UI/KVTextUnits.h"
#include "UI/KVThemeManager.h"

namespace kv {

namespace {

// One flag for the whole class: true while the login form shows.
bool& formFlag() {
  // Starts false, so loginFormShown reports false until a login screen has loaded.
  static bool loginForm = false;
  return loginForm;
}

// Emptied at each switch of form, so nothing typed in one carries over to the other.
// toggleLoginSignup dereferences these controls unchecked, so each id must match one created in
// setupView.
const char* const kFields[] = {"emailField", "passwordField", "confirmPasswordField"};

KVColor themed(const char* key) { return KVThemeManager::sharedTheme().themedColor(key); }

// A null border or background leaves that part of the control at its default; the title colour is
// looked up in any case and must be given.
KVControl button(const std::string& id, const std::string& title, const char* border, const char* background,
                 const char* titleColour, float fontSize) {
  KVControl c;
  c.id = id;
  c.kind = KVControlKind::Button;
  c.parent = "scrollView";
  c.title = title;
  c.align = KVTextAlign::Centre;
  c.fontSize = fontSize;
  c.clipsToBounds = true;
  if (border) {
    c.borderColor = themed(border);
    c.borderWidth = 1;
  }
  if (background) c.background = themed(background);
  c.textColor = themed(titleColour);
  return c;
}

// The tag decides what the return key does: 1 is the password, 2 its confirmation, 3 the e-mail
// address. Masking is set by the caller.
KVControl textField(const std::string& id, const std::string& placeholder, int tag) {
  KVControl c;
  c.id = id;
  c.kind = KVControlKind::TextField;
  c.parent = "scrollView";
  c.tag = tag;
  c.placeholder = placeholder;
  c.editable = true;
  c.borderColor = themed("textFieldBorderColor");
  c.borderWidth = 1;
  c.fontSize = 20;
  c.textColor = themed("mainColor");
  c.placeholderColor = themed("textFieldPlaceholderColor");
  c.align = KVTextAlign::Centre;
  c.clearButtonWhileEditing = true;
  return c;
}

}  // namespace

KVLoginViewController::KVLoginViewController() : KVScreen("KVLoginViewController") {}

KVLoginViewController::~KVLoginViewController() = default;

bool KVLoginViewController::loginFormShown() { return formFlag(); }

// As a form sheet the screen does not cover the one beneath, so KVPresenter sends that one no
// disappearance events and only lays it out again afterwards.
KVPresentation KVLoginViewController::sheetPresentation(KVTransition transition) {
  KVPresentation how;
  how.style = KVPresentationStyle::FormSheet;
  how.transition = transition;
  how.modalInPopover = true;
  return how;
}


void KVLoginViewController::viewDidLoad() {
  backgroundColor = themed("backgroundColor");
  // Has to exist before setupView runs, since every control made there names it as parent.
  KVControl scroll;
  scroll.id = "scrollView";
  scroll.kind = KVControlKind::ScrollView;
  scroll.frame = {0, 0, frame().width, frame().height};
  addControl(scroll);
  // Every screen opens on the login form: sign-up first, then one switch.
  formFlag() = false;
  // Builds under the sign-up flag. The toggle below flips it to login and makes the first call of
  // applyForm, without which the controls of both forms would show together.
  setupView();
  // Gives keyboardWasShown a field to bring into view even if no field has reported the start of
  // editing yet.
  activeField_ = "emailField";
  toggleLoginSignup();
  // The handler is stored in this screen, so it holds a plain pointer; a shared one would make the
  // screen keep itself alive.
  onBackgroundTap = [this] { dismissKeyboard(); };
}

void KVLoginViewController::setupView() {
  // Each control that does not exist yet, in order.
  auto addOnce = [this](KVControl c) {
    // Looked up by id, so a repeated call leaves the existing controls and the text typed in them
    // alone.
    if (!control(c.id)) addControl(std::move(c));
  };
  auto field = [this](const std::string& id, const std::string& placeholder, int tag) {
    KVControl c = textField(id, placeholder, tag);
    // Tags 1 and 2, the two password fields, are masked; tag 3, the e-mail address, stays
    // readable.
    c.secure = tag != 3;
    // The id is captured by value because the parameter it refers to is gone when the return key
    // is pressed.
    c.onReturn = [this, id] { return textFieldShouldReturn(id); };
    return c;
  };
  auto tapped = [](KVControl c, std::function<void()> action) {
    c.onTap = std::move(action);
    return c;
  };
  auto touched = [](KVControl c, std::function<void()> action) {
    c.onTouchDown = std::move(action);
    return c;
  };
  KVControl label;
  label.id = "label";
  label.kind = KVControlKind::Label;
  label.parent = "scrollView";
  label.text = message.value_or(DEFAULT_MESSAGE);
  label.bold = true;
  label.fontSize = 14;
  label.maxLines = 7;
  label.shrinksToFit = true;
  label.textColor = themed("mainColor");
  label.align = KVTextAlign::Centre;
  addOnce(label);
  addOnce(tapped(button("facebookButton", "Login with Facebook", "facebookButtonBorderColor",
                        "facebookButtonBackgroundColor", "facebookButtonTitleColor", 17),
                 [this] { facebookDialog(); }));
  // Borrows the button helper for its font, colour and alignment, then becomes a label: the
  // wording goes in text, not title, and clipping is switched off.
  KVControl orLabel = button("orSeperator", "", nullptr, nullptr, "mainColor", 20);
  orLabel.kind = KVControlKind::Label;
  orLabel.text = "OR";
  orLabel.clipsToBounds = false;
  addOnce(orLabel);
  KVControl email = field("emailField", "Email", 3);
  email.keyboard = KVKeyboard::Email;
  addOnce(email);
  addOnce(field("passwordField", "Password", 1));
  addOnce(tapped(button("loginButton", "Login", "emailLoginButtonBorderColor", "emailLoginButtonBackgroundColor",
                        "emailLoginButtonTitleColor", 17),
                 [this] { emailLogin(); }));
  addOnce(field("confirmPasswordField", "Confirm password", 2));
  addOnce(tapped(button("signupButton", "Sign up", "emailLoginButtonBorderColor", "emailLoginButtonBackgroundColor",
                        "emailLoginButtonTitleColor", 17),
                 [this] { emailSignup(); }));
  addOnce(tapped(button("loginProblemLink", "Problem logging in?", nullptr, nullptr, "linkColor", 13),
                 [this] { launchLoginPage(); }));
  addOnce(touched(button("dismissButton", "Dismiss", nullptr, "loginDismissButtonBackgroundColor",
                         "loginDismissButtonTitleColor", 13),
                  [this] { dismiss(); }));
  addOnce(touched(button("toggleLoginSignupButton", "Create an Account", nullptr, "loginDismissButtonBackgroundColor",
                         "loginDismissButtonTitleColor", 13),
                  [this] { toggleLoginSignup(); }));
  // The controls above were created without frames; this call gives them their first ones.
  repositionSubviews();
}

// Reads the current size and the form flag, so it has to run again after either changes. Map keys
// are control ids, and an id without a control is skipped, which lets a layout pass run before the
// controls exist.
void KVLoginViewController::repositionSubviews() {
  if (KVControl* scroll = control("scrollView")) scroll->frame = {0, 0, frame().width, frame().height};
  auto frames = KVLoginLayout::calculatePositions(frame().width, frame().height, formFlag());
  for (auto& [id, rect] : frames)
    if (KVControl* c = control(id)) c->frame = rect;
}

void KVLoginViewController::viewWillLayoutSubviews() { repositionSubviews(); }

// Brings the controls in line with the flag and dereferences each unchecked, so setupView must
// have run. The e-mail and password fields belong to both forms and are left as they are.
void KVLoginViewController::applyForm() {
  const bool login = formFlag();
  control("label")->hidden = !login;
  control("facebookButton")->title = login ? "Login with Facebook" : "Sign up with Facebook";
  // The login button and the confirmation field have the same frame, so exactly one of them may be
  // visible in either form.
  control("loginButton")->hidden = !login;
  control("confirmPasswordField")->hidden = login;
  control("signupButton")->hidden = login;
  control("loginProblemLink")->hidden = !login;
  control("toggleLoginSignupButton")->title = login ? "Create an Account" : "I have an Account";
}

void KVLoginViewController::toggleLoginSignup() {
  for (const char* id : kFields) control(id)->text.clear();
  // Flipped before the next two calls, as both read the flag: applyForm for what shows,
  // repositionSubviews for where it goes.
  formFlag() = !formFlag();
  applyForm();
  repositionSubviews();
  // Each control of the page fades in by itself.
  animateSubviewsFading("scrollView");
}

void KVLoginViewController::dismissKeyboard() { endEditing(); }

// A control that does not exist reads as empty text, so the checks below need no null test of
// their own.
std::string KVLoginViewController::text(const std::string& id) const {
  const KVControl* c = control(id);
  return c ? c->text : std::string();
}

void KVLoginViewController::showError(const std::string& title, const std::string& subtitle) {
  KVPresenter::shared().banners().show(*this, KVBannerKind::Error, title, subtitle);
}

bool KVLoginViewController::validateEmail() {
  if (KVUtilities::isValidEmail(text("emailField"))) return true;
  showError("Invalid email");
  return false;
}

// Six precomposed accented letters pass as 6 units though they take 12 bytes in UTF-8; three of
// them fail although they fill 6 bytes. An emoji outside the basic plane counts as 2.
bool KVLoginViewController::validatePassword() {
  // Characters as the platform counts them: UTF-16 units, not bytes.
  if (utf16Length(text("passwordField")) >= 6) return true;
  showError("Invalid password", "Password is too short (minimum is 6 characters)");
  return false;
}

bool KVLoginViewController::validatePasswordConfirmation() {
  if (text("confirmPasswordField") == text("passwordField")) return true;
  showError("Password doesn't match confirmation.");
  return false;
}

void KVLoginViewController::loggedIn(std::shared_ptr<KVUser> user) {
  // Looked up while this screen is still presented. The banner is raised on the screen that stays
  // behind, or on this one if nothing presented it.
  KVScreen* presenting = presentingScreen();
  KVPresenter::shared().banners().show(presenting ? *presenting : *this, KVBannerKind::Success,
                                       "Successully Logged in");
  // The callback may drop the owner's last reference to this screen; this one keeps it alive until
  // the dismissal below has finished.
  auto keep = std::static_pointer_cast<KVLoginViewController>(shared_from_this());
  if (userDidLoginCallback) userDidLoginCallback(user);
  KVScreen::dismiss(true);
}

// An error takes precedence over a user. Without an error, then runs whatever the user is, null
// included, so a handler that looks inside the user has to test it first.
std::function<void(std::shared_ptr<KVUser>, std::optional<Error>)> KVLoginViewController::whenAnswered(
    bool failureCallback, std::function<void(KVLoginViewController&, std::shared_ptr<KVUser>)> then) {
  // The screen is not kept alive for the answer; the overlay goes first.
  std::weak_ptr<KVScreen> weak = shared_from_this();
  return [weak, failureCallback, then](std::shared_ptr<KVUser> user, std::optional<Error> error) {
    auto self = std::static_pointer_cast<KVLoginViewController>(weak.lock());
    // An answer that comes after the screen is destroyed is dropped whole: no banner and no
    // callback.
    if (!self) return;
    self->progress().dismiss();
    if (error) {
      self->showError(error->description);
      // Only facebookDialog asks for this report; a failed e-mail login or sign-up ends with the
      // banner. The screen stays open in both cases.
      if (failureCallback && self->loginFailedCallback) self->loginFailedCallback(*error);
      return;
    }
    then(*self, user);
  };
}

void KVLoginViewController::facebookDialog() {
  endEditing();
  // Raised before the request starts: a completion that ran at once would otherwise dismiss the
  // overlay first and leave it showing afterwards. The two e-mail requests keep the same order.
  progress().show();
  KVFacebookService::sharedInstance()->fbAuthorizeWithCompletionHandler(
      whenAnswered(true, [](KVLoginViewController& self, std::shared_ptr<KVUser> user) { self.loggedIn(user); }));
}

void KVLoginViewController::emailLogin() {
  endEditing();
  // The checks stop at the first failure, so one attempt raises at most one error banner and no
  // request is sent.
  if (!validateEmail() || !validatePassword()) return;
  progress().show();
  KVEmailLoginService::sharedInstance().loginUserWithEmail(
      text("emailField"), text("passwordField"),
      whenAnswered(false, [](KVLoginViewController& self, std::shared_ptr<KVUser> user) { self.loggedIn(user); }));
}

void KVLoginViewController::emailSignup() {
  endEditing();
  if (!validateEmail() || !validatePassword() || !validatePasswordConfirmation()) return;
  progress().show();
  KVEmailLoginService::sharedInstance().signupUserWithEmail(
      text("emailField"), text("passwordField"),
      whenAnswered(false, [](KVLoginViewController& self, std::shared_ptr<KVUser> user) {
        std::string subtitle = "Check your email for verification instructions";
        // A verified address is reported through the login callback at once, yet the screen stays
        // open, unlike after loggedIn. Any other result only brings the advice to check the mail.
        if (user && user->email_verified()) {
          if (self.userDidLoginCallback) self.userDidLoginCallback(user);
          subtitle = "You can login now";
        }
        KVPresenter::shared().banners().show(self, KVBannerKind::Success, "Successully Signed up.", subtitle);
        // Counts on the sign-up form still being the current one, so that a single toggle leads
        // back to the login form, with all fields emptied.
        self.toggleLoginSignup();
      }));
}

// Static, and worked out afresh on each call from the host's file or the client's base address; no
// screen needs to exist.
std::string KVLoginViewController::loginProblemUrl() {
  std::optional<Json> config = plist::readFile(Platform::current().resourceDir() + "/kestrova.plist");
  // A missing file, a root that is not an object, an absent key or a value that is not a string
  // each fall through to the derived address.
  if (config && config->is_object() && config->contains("login_url") && (*config)["login_url"].is_string())
    return (*config)["login_url"].get<std::string>();
  // The scheme and host of the service's address.
  const std::string& base = KVRestClient::sharedClient().baseURL();
  size_t scheme = base.find("://");
  size_t host = scheme == std::string::npos ? std::string::npos : base.find('/', scheme + 3);
  return (host == std::string::npos ? base : base.substr(0, host)) + "/account/login_problem";
}

void KVLoginViewController::launchLoginPage() {
  std::string url = loginProblemUrl();
  if (!Platform::current().urlOpener().canOpen(url)) {
    Platform::current().logger().log("Not opening the login page: the address is not allowed");
    return;
  }
  Platform::current().urlOpener().open(url);
}

// This overload means the user gave up, so it fires loginCancelledCallback. loggedIn calls
// KVScreen::dismiss(true) by its full name to close the screen without reporting a cancellation.
void KVLoginViewController::dismiss() {
  progress().dismiss();
  // Holds the screen through the callback, which may release the last outside reference, because
  // the dismissal still needs it.
  auto keep = shared_from_this();
  if (loginCancelledCallback) loginCancelledCallback();
  KVScreen::dismiss(true);
}

bool KVLoginViewController::textFieldShouldReturn(const std::string& id) {
  const KVControl* field = control(id);
  // The flag matters here because the password field is in both forms: in the sign-up form its
  // return key only ends editing. The confirmation field, tag 2, is hidden in the login form and
  // needs no such test.
  if (field && field->tag == 1 && formFlag()) {
    endEditing();
    emailLogin();
  } else if (field && field->tag == 2) {
    endEditing();
    emailSignup();
  }
  // Serves the fields that start no request; on the two paths above editing has already ended.
  if (editingField() == id) endEditing();
  return true;
}

void KVLoginViewController::keyboardWasShown(const KVRect& keyboardFrame, bool portrait) {
  // In landscape the frame's width is taken as the height the keyboard covers.
  const float k = portrait ? keyboardFrame.height : keyboardFrame.width;
  contentInsetBottom_ = 3 * k;
  indicatorInsetBottom_ = 3 * k;
  KVRect visible{0, 0, frame().width, frame().height - k};
  // The insets above are set even when no field is active; only the automatic scrolling is left
  // out.
  if (activeField_.empty()) return;
  KVRect field = absoluteFrame(activeField_);
  if (!visible.contains(field.midX(), field.midY())) {
    KVControl* scroll = control("scrollView");
    // Puts the field's centre in the middle of the strip left above the keyboard. On an unscrolled
    // page 620 high with k = 400, 220 remain visible; a field centred at 231 lies outside, so
    // scrollY becomes 231 - 110 = 121. A field whose centre is already visible causes no
    // scrolling.
    scroll->scrollY = control(activeField_)->frame.midY() - visible.height / 2;
  }
}

// Takes back the insets only; the scroll offset stays where keyboardWasShown left it.
void KVLoginViewController::keyboardWillBeHidden() {
  contentInsetBottom_ = 0;
  indicatorInsetBottom_ = 0;
}

float KVLoginViewController::scrollOffsetY() const {
  const KVControl* scroll = control("scrollView");
  return scroll ? scroll->scrollY : 0;
}

void KVLoginViewController::textFieldDidBeginEditing(const std::string& id) { activeField_ = id; }

void KVLoginViewController::textFieldDidEndEditing(const std::string& id) {
  // Compared first, because the next field may already have begun editing by the time the previous
  // one reports its end; clearing regardless would lose the new one.
  if (activeField_ == id) activeField_.clear();
}

void KVLoginViewController::viewDidDisappear() {
  // No password stays in memory once the screen has gone.
  for (const char* id : {"passwordField", "confirmPasswordField"})
    if (KVControl* c = control(id)) c->text.clear();
}

}  // namespace kv
