#pragma once

#include <map>
#include <optional>
#include <string>

namespace kv {

// What the host hears of the client's screens. The host sets one delegate on the
// entry class, which hands it to every screen it presents; the screens hold it
// weakly, so a delegate the host has let go of is simply skipped.
//
// The four campaign events are optional (their bodies do nothing unless the host
// overrides them); featuresDidSync is sent without asking, so every host writes it.
class KVDelegate {
 public:
  virtual ~KVDelegate() = default;

  // A promotion screen has appeared; the campaign's token.
  virtual void promoDidShow(const std::string& token) {}
  // An enrolment succeeded.
  virtual void promoEnrollDidSucceed(const std::string& token) {}
  // The enrolment unlocked a feature; the feature's unique id.
  virtual void featureDidUnlock(const std::string& uniqueId) {}
  // The user closed a pop-up with its close button.
  virtual void promoDidDismiss(const std::string& token) {}
  // A check-in ended: each feature's unique id with its earned flag, or no map when
  // nothing is earned.
  virtual void featuresDidSync(const std::optional<std::map<std::string, bool>>& features) = 0;
};

}  // namespace kv
