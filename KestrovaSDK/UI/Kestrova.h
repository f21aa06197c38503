#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Net/KVJson.h"
#include "Platform/KVError.h"
#include "UI/KVDelegate.h"

namespace kv {

class KVScreen;
class KVSession;
class KVPromo;
class KVPromoViewController;
struct Notification;

// The host's entry to the promotion and rewards client. The host starts a session
// once, then asks the shared instance to show the client's main screen, a
// promotion pop-up or a deep-linked promotion, to answer feature questions and to
// register the device's push token.
class Kestrova {
 public:
  static constexpr const char* PROMO_DISMISSED = "PROMO_DISMISSED";
  static constexpr const char* LAST_POPUP_TIME_KEY = "kv_promos_last_popup_time_key";

  // Start parameters: "UseFacebookSDK" (truth value) and "DisplayTheme" (text).
  // The host's kestrova.plist ("api_key", "api_secret", "DisplayTheme") overrides
  // the arguments.
  static void startSessionWithAPIKey(const std::string& apiKey, const std::string& apiSecret,
                                     const Json& params = Json::object());
  static Kestrova& sharedClient();

  // The client's main screen (the container), as a form sheet over the host's screen.
  void showKestrovaFromViewController(KVScreen& host);

  // A pop-up request: the deep-linked campaign, or else a random one when it is time.
  void showPromoFromViewController(KVScreen& host);
  // A deep link into the host: true when it named a campaign. Without a screen the
  // campaign waits for the next pop-up request.
  bool handleOpenURL(const std::string& url, KVScreen* host);
  void promoDismissed(const Notification& notification);

  bool isFeatureUnlocked(const std::string& uniqueId) const;
  long featureUsageLeft(const std::string& uniqueId) const;

  // There is no push service on this system: this only says so.
  void registerForRemoteNotifications();
  // The token as bytes (written as lower-case hex) or as text (upper-cased, angle
  // brackets and spaces dropped). Either callback may be absent.
  void registerAPNSDeviceToken(const std::vector<uint8_t>& token, std::function<void()> success,
                               std::function<void(const Error&)> failure);
  void registerAPNSDeviceToken(const std::string& token, std::function<void()> success,
                               std::function<void(const Error&)> failure);
  // The text form of each kind of token.
  static std::string tokenText(const std::vector<uint8_t>& token);
  static std::string tokenText(const std::string& token);

  bool showPromoInProgress() const { return showPromoInProgress_; }
  void setShowPromoInProgress(bool value) { showPromoInProgress_ = value; }
  std::shared_ptr<KVDelegate> kestrovaDelegate() const { return delegate_; }
  void setKestrovaDelegate(std::shared_ptr<KVDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<KVSession> session() const { return session_; }
  // The REST client takes the record given here at the next session start.
  void setSession(std::shared_ptr<KVSession> session) { session_ = std::move(session); }
  std::shared_ptr<KVPromoViewController> promoViewController() const { return promoViewController_; }
  void setPromoViewController(std::shared_ptr<KVPromoViewController> screen) {
    promoViewController_ = std::move(screen);
  }
  const std::optional<std::string>& kv_promo_id() const { return promoId_; }
  void setKv_promo_id(std::optional<std::string> id) { promoId_ = std::move(id); }
  const std::optional<std::string>& kv_ref() const { return ref_; }
  void setKv_ref(std::optional<std::string> ref) { ref_ = std::move(ref); }

  ~Kestrova();

 private:
  Kestrova();
  static void configureSocialLogin(bool useSdk);
  static void sendDeviceToken(const std::string& text, std::function<void()> success,
                              std::function<void(const Error&)> failure);
  void endRequest();
  void presentPromo(std::shared_ptr<KVPromo> promo, KVScreen& host, const std::string& logLine);
  void showDeepLinkedPromo(std::shared_ptr<KVScreen> host);
  void showRandomPromo(std::shared_ptr<KVScreen> host);

  bool showPromoInProgress_ = false;
  std::shared_ptr<KVDelegate> delegate_;
  std::shared_ptr<KVSession> session_;
  std::shared_ptr<KVPromoViewController> promoViewController_;
  std::optional<std::string> promoId_;
  std::optional<std::string> ref_;
};

}  // namespace kv
