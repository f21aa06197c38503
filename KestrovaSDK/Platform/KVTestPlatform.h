#pragma once

#include <memory>
#include <string>

#include "Net/KVScriptedTransport.h"
#include "Platform/KVPlatform.h"

namespace kv {

// A context whose every slot is an in-memory fake: a manual clock, seeded
// random numbers, a capturing log, a scripted transport, a memory secure
// store, memory caches and defaults, a recording URL opener and scriptable
// social login. Tests reach the fakes through the typed accessors.
class TestPlatform : public Platform {
 public:
  TestPlatform();

  // Resets the client's singletons and installs a fresh test context. With a
  // state folder, caches and defaults are kept there on disk.
  static TestPlatform& installFresh(const std::string& stateDir = "");
  // The installed context, which must be a test context.
  static TestPlatform& get();

  ManualClock& manualClock() { return *clockFake; }
  SeededRandom& seededRandom() { return *randomFake; }
  CapturingLogger& log() { return *loggerFake; }
  ScriptedTransport& scriptedTransport() { return *transportFake; }
  MemorySecureStore& memorySecureStore() { return *secureFake; }
  RecordingUrlOpener& recordingUrlOpener() { return *openerFake; }
  FakeSocialLoginClient& fakeSocialLogin() { return *socialFake; }
  FakeOAuthWebDialog& fakeWebDialog() { return *dialogFake; }

 private:
  std::shared_ptr<ManualClock> clockFake;
  std::shared_ptr<SeededRandom> randomFake;
  std::shared_ptr<CapturingLogger> loggerFake;
  std::shared_ptr<ScriptedTransport> transportFake;
  std::shared_ptr<MemorySecureStore> secureFake;
  std::shared_ptr<RecordingUrlOpener> openerFake;
  std::shared_ptr<FakeSocialLoginClient> socialFake;
  std::shared_ptr<FakeOAuthWebDialog> dialogFake;
};

}  // namespace kv
