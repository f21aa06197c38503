#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/KVError.h"
#include "UI/KVScreen.h"

namespace kv {

class KVUser;

// The modal screen through which a user logs in or creates an account, by e-mail
// and password or through the social network: a login form and a sign-up form on
// one scrolling page, switched by a button. The presenter hears the outcome
// through the three callbacks; an absent callback is skipped.
class KVLoginViewController : public KVScreen {
 public:
  static constexpr const char* DEFAULT_MESSAGE =
      "Login to sync your rewards and get notified about promo updates & contest winners.";

  KVLoginViewController();
  ~KVLoginViewController() override;

  std::function<void(std::shared_ptr<KVUser>)> userDidLoginCallback;
  std::function<void(const Error&)> loginFailedCallback;
  std::function<void()> loginCancelledCallback;
  // The top label's text; the default message when absent. Set before the view loads.
  std::optional<std::string> message;

  // How the other screens present it: a form sheet, modal in a popover.
  static KVPresentation sheetPresentation(KVTransition transition);

  // True while the login form shows: one flag for every login screen.
  static bool loginFormShown();

  // The controls' operations.
  void facebookDialog();
  void emailLogin();
  void emailSignup();
  void launchLoginPage();
  using KVScreen::dismiss;
  void dismiss();
  void toggleLoginSignup();
  void dismissKeyboard();

  // Each check shows its own error banner when it fails.
  bool validateEmail();
  bool validatePassword();
  bool validatePasswordConfirmation();

  // The keyboard's final frame arrived (it is shown) or it goes.
  void keyboardWasShown(const KVRect& keyboardFrame, bool portrait);
  void keyboardWillBeHidden();
  float contentInsetBottom() const { return contentInsetBottom_; }
  float indicatorInsetBottom() const { return indicatorInsetBottom_; }
  float scrollOffsetY() const;

  // The return key of a field: the login from the password field in the login
  // form, the sign-up from the confirmation field; the field gives up the keyboard.
  bool textFieldShouldReturn(const std::string& id);

  // "login_url" of the host's kestrova.plist, else the service's login-problem page
  // on the web host of its REST address.
  static std::string loginProblemUrl();

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidDisappear() override;
  void textFieldDidBeginEditing(const std::string& id) override;
  void textFieldDidEndEditing(const std::string& id) override;

 private:
  void setupView();
  void repositionSubviews();
  void applyForm();
  void showError(const std::string& title, const std::string& subtitle = "");
  // A login that succeeded: the banner in the presenting screen, the callback,
  // then this screen goes.
  void loggedIn(std::shared_ptr<KVUser> user);
  // The completion of a login or sign-up request: the overlay goes, an error shows
  // as a banner (and reaches loginFailedCallback when asked), a user goes to `then`.
  std::function<void(std::shared_ptr<KVUser>, std::optional<Error>)> whenAnswered(
      bool failureCallback, std::function<void(KVLoginViewController&, std::shared_ptr<KVUser>)> then);
  std::string text(const std::string& id) const;

  std::string activeField_;
  float contentInsetBottom_ = 0;
  float indicatorInsetBottom_ = 0;
};

}  // namespace kv
