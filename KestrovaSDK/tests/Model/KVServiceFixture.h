#pragma once

// The records' tests: a fresh test platform whose transport is the real
// libcurl one, talking to the fake service on loopback through the shared
// REST client, with a few helpers to wait for completions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Net/KVCurlTransport.h"
#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"
#include "support/FakeKvService.h"

namespace kvtest {

class KVServiceTest : public testing::Test {
 protected:
  static constexpr const char* kSecret = "model-secret";

  void SetUp() override {
    platform = &kv::TestPlatform::get();
    platform->setTransport(std::make_shared<kv::CurlTransport>(platform->mainQueue(), kv::CurlTransport::Options()));
    ASSERT_TRUE(service.start());
    kv::KVRestClient::setBaseURLOverride(service.baseURL());
    kv::KVRestClient& client = kv::KVRestClient::sharedClient();
    client.setApiKey("KEY1");
    client.setApiSecret(kSecret);
  }

  // Drains the main queue until the flag is set (or ten seconds pass), then a
  // little longer, so that a second call of a completion would show.
  bool waitFor(const std::function<bool()>& done) {
    const bool held = platform->mainQueue().runUntil(done, 10.0);
    platform->mainQueue().runUntil([] { return false; }, 0.05);
    return held;
  }

  // A JSON answer of the service.
  static FakeAnswer json(const std::string& body, int status = 200) { return {status, "application/json", body}; }

  // Whether any captured log line holds the text.
  bool logged(const std::string& text) { return platform->log().contains(text); }

  kv::TestPlatform* platform = nullptr;
  FakeKvService service{kSecret};
};

}  // namespace kvtest
