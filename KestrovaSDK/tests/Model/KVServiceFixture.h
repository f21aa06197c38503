#pragma once

// The records' tests: a fresh test platform whose transport is the real
// libcurl one, talking to the fake service on loopback through the shared
// REST client, with a few helpers to wait for completions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Net/KVCurlTransport.h"
#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"
#include "support/FakeKvService.h"

namespace kvtest {

// What a completion was called with, and how often.
template <typename Value>
struct Captured {
  int calls = 0;
  Value value{};
  std::optional<kv::Error> error;

  // A completion that records into this object (which must outlive it).
  auto handler() {
    return [this](auto result, std::optional<kv::Error> failure) {
      ++calls;
      value = std::move(result);
      error = failure;
    };
  }
};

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

  // Waits for the completion, which must run exactly once.
  template <typename Value>
  void waitForOnce(const Captured<Value>& captured) {
    EXPECT_TRUE(waitFor([&] { return captured.calls > 0; }));
    EXPECT_EQ(captured.calls, 1);
  }

  // A JSON answer of the service.
  static FakeAnswer json(const std::string& body, int status = 200) { return {status, "application/json", body}; }

  // Whether any captured log line holds the text.
  bool logged(const std::string& text) { return platform->log().contains(text); }

  kv::TestPlatform* platform = nullptr;
  FakeKvService service{kSecret};
};

}  // namespace kvtest
