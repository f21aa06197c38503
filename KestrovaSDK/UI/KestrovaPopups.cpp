// The entry class's pop-ups: a campaign named by a deep link, or a random one when
// it is time, and the end of a shown pop-up.
#include <memory>
#include <vector>

#include "Model/KVFeature.h"
#include "Model/KVPromo.h"
#include "Model/KVUtilities.h"
#include "Platform/KVPlatform.h"
#include "UI/KVPresenter.h"
#include "UI/KVPromoViewController.h"
#include "UI/Kestrova.h"

namespace kv {

namespace {

Logger& log() { return Platform::current().logger(); }

// The stored reward feature of a campaign has a usage limit and has used it up.
bool featureUsedUp(const std::string& uniqueId) {
  if (uniqueId.empty()) return false;
  std::shared_ptr<KVFeature> feature = KVFeature::loadForUniqueID(uniqueId);
  return feature && feature->maxUsage() > 0 && feature->usageCount() >= feature->maxUsage();
}

}  // namespace

void Kestrova::showPromoFromViewController(KVScreen& host) {
  showPromoInProgress_ = true;
  // The completions keep the host's screen alive until they have run.
  std::shared_ptr<KVScreen> keep = host.shared_from_this();
  if (promoId_)
    showDeepLinkedPromo(keep);
  else
    showRandomPromo(keep);
}

void Kestrova::showDeepLinkedPromo(std::shared_ptr<KVScreen> host) {
  const std::string id = *promoId_;
  KVPromo::fetchPromo(id, ref_, [host, id](std::shared_ptr<KVPromo> promo, std::optional<Error> error) {
    Kestrova& client = sharedClient();
    if (error) {
      log().log("could not fetch promo: " + id + " with message: " + error->description);
      client.endRequest();
      KVPresenter::shared().banners().show(*host, KVBannerKind::Warning, "Could not show promotion",
                                           error->description);
    } else if (promo) {
      log().log("fetched promo " + promo->token());
      client.presentPromo(promo, *host, "Showing promo: " + promo->token());
    } else {
      // An answer without a campaign: nothing to show.
      log().log("no promo to show for " + id);
      client.endRequest();
    }
    client.promoId_.reset();
    client.ref_.reset();
  });
}

void Kestrova::showRandomPromo(std::shared_ptr<KVScreen> host) {
  log().log("Showing random popup promotion");
  if (host->presentedScreen()) {
    log().log("Skipping popup promo: already in displayed");
    endRequest();
    return;
  }
  KVPromo::getPromos([host](std::optional<KVPromo::PromoMap> promos, std::optional<Error> error) {
    Kestrova& client = sharedClient();
    if (error) {
      log().log("Error showing promotion " + error->description);
      client.endRequest();
      return;
    }
    if (!promos || promos->empty()) {
      log().log("No promos to show");
      client.endRequest();
      return;
    }
    Platform& platform = Platform::current();
    const double now = platform.clock().now();
    const double last = platform.userDefaults().doubleValue(LAST_POPUP_TIME_KEY, 0.0);
    if (last > 0) {
      const float hours = static_cast<float>(now - last) / 3600.0f;
      const float interval = KVPromo::popupInterval().value_or(0.0f);
      if (!(hours >= interval)) {
        log().logf("%f more seconds to display the promo ", static_cast<double>((interval - hours) * 3600.0f));
        client.endRequest();
        return;
      }
    }
    log().log("Time to show promo popup");
    std::vector<std::shared_ptr<KVPromo>> candidates;
    for (const auto& [token, promo] : *promos) {
      if (!promo->crossPromotion() && featureUsedUp(promo->featureUniqueId())) {
        log().log("Skipping promo " + promo->token() + ": feature already unlocked");
      } else if (!promo->popup()) {
        // Not a pop-up campaign: passed over without a word.
      } else if (promo->popupCount() < promo->maxPopup()) {
        candidates.push_back(promo);
      } else {
        log().logf("Skipping promo %s: exceeded popup limit: %d out of %d", promo->token().c_str(),
                   promo->popupCount(), promo->maxPopup());
      }
    }
    if (candidates.empty()) {
      log().log("No promo popup candidate to show");
      client.endRequest();
      return;
    }
    const uint32_t pick = platform.random().nextU32() % static_cast<uint32_t>(candidates.size());
    log().logf("Randomly picking promo %u to show", pick);
    std::shared_ptr<KVPromo> chosen = candidates[pick];
    platform.userDefaults().setValue(LAST_POPUP_TIME_KEY, now);
    chosen->setPopupCount(chosen->popupCount() + 1);
    KVPromo::cachePromo(chosen);
    client.presentPromo(chosen, *host, "Showing Promotion");
  });
}

void Kestrova::presentPromo(std::shared_ptr<KVPromo> promo, KVScreen& host, const std::string& logLine) {
  // Two requests close together may both get here: the host shows one screen at a
  // time, and the request stays under way only while a promotion shows.
  if (std::shared_ptr<KVScreen> shown = host.presentedScreen()) {
    log().log("Skipping promo " + promo->token() + ": " + shown->name() + " is shown");
    endRequest();
    return;
  }
  auto screen = std::make_shared<KVPromoViewController>(promo);
  promoViewController_ = screen;
  screen->kestrovaDelegate = delegate_;
  screen->popup = true;
  KVPresentation how;
  how.style = KVPresentationStyle::FormSheet;
  log().log(logLine);
  if (!host.present(screen, how, true)) endRequest();
}

void Kestrova::endRequest() {
  // A request that shows nothing ends; one made while an earlier pop-up still
  // shows leaves the flag telling of that one.
  showPromoInProgress_ = promoViewController_ && promoViewController_->isAppeared();
}

void Kestrova::promoDismissed(const Notification&) { showPromoInProgress_ = false; }

bool Kestrova::handleOpenURL(const std::string& url, KVScreen* host) {
  log().log("Handling open url : " + url);
  std::optional<std::string> query;
  size_t mark = url.find('?');
  if (mark != std::string::npos) query = url.substr(mark + 1, url.find('#', mark) - (mark + 1));
  std::map<std::string, std::string> pairs = KVUtilities::parseQueryString(query);
  auto field = [&](const char* key) -> std::optional<std::string> {
    auto found = pairs.find(key);
    if (found == pairs.end() || found->second.empty()) return std::nullopt;
    return found->second;
  };
  promoId_ = field("kv_promo_id");
  ref_ = field("kv_ref");
  if (promoId_ && host) {
    std::shared_ptr<KVScreen> keep = host->shared_from_this();
    if (host->presentedScreen()) {
      host->dismiss(true, [keep] { sharedClient().showPromoFromViewController(*keep); });
    } else {
      showPromoFromViewController(*host);
    }
  }
  return promoId_.has_value();
}

}  // namespace kv
