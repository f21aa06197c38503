/*
 * Writes one line of text for each promo, enrolment or unlock event to the stream given at
 * construction, and a heading plus one line per feature after a sync.
 */
#pragma once

#include <ostream>

#include "UI/KVDelegate.h"

// kvhost's delegate: prints what the client tells its host.
class KvHostDelegate : public kv::KVDelegate {
 public:
  explicit KvHostDelegate(std::ostream& out) : out(out) {}
  void promoDidShow(const std::string& token) override { out << "delegate: promo shown " << token << "\n"; }
  void promoEnrollDidSucceed(const std::string& token) override {
    out << "delegate: enrolled in " << token << "\n";
  }
  void featureDidUnlock(const std::string& uniqueId) override {
    out << "delegate: feature unlocked " << uniqueId << "\n";
  }
  void promoDidDismiss(const std::string& token) override {
    out << "delegate: promo dismissed " << token << "\n";
  }
  // An absent map means the sync brought no result, which is told apart from an empty one: that
  // prints "0 features synced".
  void featuresDidSync(const std::optional<std::map<std::string, bool>>& features) override {
    if (!features) {
      out << "delegate: features not synced\n";
      return;
    }
    out << "delegate: " << features->size() << " features synced\n";
    for (const auto& f : *features) out << "  " << f.first << (f.second ? " earned" : " not earned") << "\n";
  }

 private:
  // Held by reference, so the stream must outlive the delegate.
  std::ostream& out;
};
