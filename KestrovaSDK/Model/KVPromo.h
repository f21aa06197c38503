#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Model/KVFeature.h"
#include "Model/KVUtilities.h"
#include "Net/KVJson.h"
#include "Platform/KVError.h"

namespace kv {

// What an enrolment brought: the feature it unlocked (stored already) and the
// service's texts, each when the answer had it. Empty after a failure.
struct KVEnrollResult {
  std::shared_ptr<KVFeature> feature;
  std::optional<std::string> enroll_message;
  std::optional<std::string> promo_message;
  std::optional<std::string> promo_link;
};

// One promotion campaign of the service, with the downloads of the list and
// of one campaign, the user's enrolment, and what is kept between launches:
// the cache of downloaded campaigns (with how often each popped up) and the
// configuration store (pop-up interval, promotions page, last download).
class KVPromo {
 public:
  using PromoMap = std::map<std::string, std::shared_ptr<KVPromo>>;
  using ListCompletion = std::function<void(std::optional<PromoMap>, std::optional<Error>)>;
  using PromoCompletion = std::function<void(std::shared_ptr<KVPromo>, std::optional<Error>)>;
  using EnrollCompletion = std::function<void(const KVEnrollResult&, std::optional<Error>)>;

  static constexpr const char* kCacheName = "KestrovaSDKCache";
  static constexpr const char* kCacheEntry = "promos";
  // A download stays fresh this long (milliseconds).
  static constexpr double kSyncIntervalMs = 3600000.0;
  // The service's promotions page when it has named none.
  static constexpr const char* kDefaultPromosUrl = "https://kestrova.example/promos";
  // The configuration store's service name: the base service and ".promos.config".
  static std::string configService();

  // From a campaign record (text keys, "popup" and "cross_promotion" as truth
  // values, "max_popup", "popup_count" and "usage_left" as integers, also as
  // text). Other keys are ignored.
  explicit KVPromo(const Json& attributes);
  static std::shared_ptr<KVPromo> initWithAttributes(const Json& attributes);
  // The record again, the same eighteen keys.
  Json toDictionary() const;
  // The stored form, {"promoDict": record}, and back (none when it is not one).
  Json encode() const;
  static std::shared_ptr<KVPromo> decode(const Json& stored);

  // The stored promotions page, else the default.
  static std::string promosUrl();
  // The stored pop-up interval in hours, when one is stored.
  static std::optional<float> popupInterval();
  // The time left until the campaign ends ("" when it has no well-formed end).
  std::string humanTimeLeft() const;
  // An end time "yyyy/MM/dd HH:mm:ss'Z'" (UTC) as seconds since 1970.
  static std::optional<KVDate> parseEndsAt(const std::string& text);

  // The campaigns by token: from the cache, at once, within the hour after a
  // download that brought some; otherwise downloaded (and then delivered on
  // a later turn of the main queue).
  static void getPromos(ListCompletion completion);
  // One campaign, with the referrer of a deep link when there is one.
  static void fetchPromo(const std::string& campaignId, const std::optional<std::string>& referrer,
                         PromoCompletion completion);
  // Enrols the user: stores the unlocked feature and drops the campaign from
  // the cache.
  void enroll(EnrollCompletion completion) const;

  // The campaign cache.
  static void cachePromos(const PromoMap& promos);
  static std::optional<PromoMap> cachedPromos();
  static void cachePromo(const std::shared_ptr<KVPromo>& promo);
  static std::shared_ptr<KVPromo> cachedPromo(const std::string& token);
  static void clearCachedPromo(const std::string& token);

  bool popup() const { return popup_; }
  bool crossPromotion() const { return crossPromotion_; }
  std::string token() const { return text(Token); }
  std::string campaignType() const { return text(CampaignType); }
  std::string publicUrl() const { return text(PublicUrl); }
  std::string deepLink() const { return text(DeepLink); }
  std::string appStoreUrl() const { return text(AppStoreUrl); }
  std::string appStoreId() const { return text(AppStoreId); }
  std::string header() const { return text(Header); }
  std::string title() const { return text(Title); }
  std::string description() const { return text(Description); }
  std::string message() const { return text(Message); }
  std::string imageUrl() const { return text(ImageUrl); }
  std::string featureUniqueId() const { return text(FeatureUniqueId); }
  std::string endsAt() const { return text(EndsAt); }
  std::int32_t usageLeft() const { return usageLeft_; }
  std::int32_t maxPopup() const { return maxPopup_; }
  std::int32_t popupCount() const { return popupCount_.load(); }
  void setPopupCount(std::int32_t count) { popupCount_.store(count); }

 private:
  enum TextField {
    Token,
    CampaignType,
    PublicUrl,
    DeepLink,
    AppStoreUrl,
    AppStoreId,
    Header,
    Title,
    Description,
    Message,
    ImageUrl,
    FeatureUniqueId,
    EndsAt,
    TextFieldCount
  };
  static const char* const kTextKeys[TextFieldCount];

  std::string text(TextField field) const { return texts_[field].value_or(""); }

  bool popup_ = false;
  bool crossPromotion_ = false;
  std::optional<std::string> texts_[TextFieldCount];
  std::int32_t usageLeft_ = 0;
  std::int32_t maxPopup_ = 0;
  std::atomic<std::int32_t> popupCount_{0};
};

}  // namespace kv
