#pragma once

#include <memory>

#include "UI/KVDelegate.h"
#include "UI/KVScreen.h"

namespace kv {

// The content of the client's main screen: the service's logo (a tap opens the
// promotions page), who is logged in, a "Log In" or "Log Out" button, a close
// button and "CHECK IN", which fetches the user's reward features and hands
// them to the host's delegate.
class KVAccountViewController : public KVScreen {
 public:
  KVAccountViewController();
  ~KVAccountViewController() override;

  // The host's delegate, held weakly.
  std::weak_ptr<KVDelegate> kestrovaDelegate;

  // The controls' operations.
  void closePressed();
  void kestrovaTapped();
  void login();
  void logout();
  void checkinPressed();
  // The check-in itself.
  void checkin();
  // Shows the login state: the button's title and action, the e-mail.
  void updateLoginInfo();

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear() override;

 private:
  // A login screen presented over this one (vertical cover, form sheet).
  void presentLogin(std::function<void()> loggedIn, std::function<void()> cancelled);
};

}  // namespace kv
