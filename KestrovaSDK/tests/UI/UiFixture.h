#pragma once

// The screens against the fake service on loopback: a test platform whose
// transport is libcurl, the service's address for the REST client, a session
// started with the polar theme of the repository's content, a host screen at
// the bottom of the presenter and a delegate that writes down what it hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Model/KVUser.h"
#include "Net/KVCurlTransport.h"
#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"
#include "UI/KVPresenter.h"
#include "UI/Kestrova.h"
#include "support/FakeKvService.h"

namespace kvtest {

class RecordingDelegate : public kv::KVDelegate {
 public:
  void promoDidShow(const std::string& token) override { calls.push_back("promoDidShow " + token); }
  void promoEnrollDidSucceed(const std::string& token) override { calls.push_back("promoEnrollDidSucceed " + token); }
  void featureDidUnlock(const std::string& id) override { calls.push_back("featureDidUnlock " + id); }
  void promoDidDismiss(const std::string& token) override { calls.push_back("promoDidDismiss " + token); }
  void featuresDidSync(const std::optional<std::map<std::string, bool>>& features) override {
    calls.push_back(features ? "featuresDidSync map" : "featuresDidSync none");
    synced = features;
  }
  std::vector<std::string> calls;
  std::optional<std::map<std::string, bool>> synced;
};

class UiFixture : public testing::Test {
 public:
  static constexpr const char* SECRET = "ui-secret";

 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    setUpClient();
  }
  // The client on a fresh test platform, against the running service.
  void setUpClient() {
    platform = &kv::TestPlatform::get();
    platform->setTransport(std::make_shared<kv::CurlTransport>(platform->mainQueue(), kv::CurlTransport::Options()));
    platform->setResourceDir(KV_SOURCE_DIR "/../content");
    kv::KVRestClient::setBaseURLOverride(service.baseURL());
    kv::Kestrova::startSessionWithAPIKey("KEY1", SECRET, {{"DisplayTheme", "PolarTheme"}});
    delegate = std::make_shared<RecordingDelegate>();
    kv::Kestrova::sharedClient().setKestrovaDelegate(delegate);
    host = std::make_shared<kv::KVScreen>("HostScreen");
    kv::KVPresenter::shared().setRoot(host);
  }
  void TearDown() override { kv::KVRestClient::setBaseURLOverride(""); }

  // Runs the main queue until the predicate holds (10 s at most).
  bool waitFor(const std::function<bool()>& done) { return platform->mainQueue().runUntil(done, 10.0); }
  // Runs the main queue until the service has had `count` more requests and their answers are in.
  void settle() { platform->mainQueue().runUntil([] { return false; }, 0.15); }

  kv::KVPresenter& presenter() { return kv::KVPresenter::shared(); }
  const kv::KVBanner* lastBanner() { return presenter().banners().last(); }
  std::shared_ptr<kv::KVScreen> top() { return presenter().top(); }

  // A current user with a valid e-mail session.
  std::shared_ptr<kv::KVUser> signIn(const std::string& email = "e@x.io") {
    auto user = kv::KVUser::makeCurrent({{"email", email}, {"access_token", "T1"}, {"email_verified", true}});
    user->save();
    return user;
  }

  kv::TestPlatform* platform = nullptr;
  FakeKvService service{SECRET};
  std::shared_ptr<RecordingDelegate> delegate;
  std::shared_ptr<kv::KVScreen> host;
};

}  // namespace kvtest
