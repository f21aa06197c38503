/*
 * Builds a context from fakes that a test can steer, and installs it. The constructor puts each
 * fake into its platform slot and keeps a typed pointer to the same object, so what a test scripts
 * is what the client sees.
 */
#include "Platform/KVTestPlatform.h"

#include <cstdlib>
#include <stdexcept>

#include "Platform/KVFiles.h"

namespace kv {

TestPlatform::TestPlatform()
    : clockFake(std::make_shared<ManualClock>()),
      randomFake(std::make_shared<SeededRandom>(1)),
      loggerFake(std::make_shared<CapturingLogger>()),
      transportFake(std::make_shared<ScriptedTransport>(mainQueue())),
      secureFake(std::make_shared<MemorySecureStore>()),
      openerFake(std::make_shared<RecordingUrlOpener>()),
      socialFake(std::make_shared<FakeSocialLoginClient>()),
      dialogFake(std::make_shared<FakeOAuthWebDialog>()) {
  setClock(clockFake);
  setRandom(randomFake);
  setLogger(loggerFake);
  setTransport(transportFake);
  setSecureStore(secureFake);
  setUrlOpener(openerFake);
  setSocialLoginClient(socialFake);
  setWebDialog(dialogFake);
  HostInfo info;
  info.bundleId = "org.quarvl.kestrova.tests";
  info.version = "1.0";
  info.displayName = "Kestrova tests";
  info.machine = "x86_64";
  info.osVersion = "12";
  info.locale = "en_US";
  setHostInfo(info);
  loggerFake->echo = std::getenv("KV_TEST_LOG") != nullptr;
}

TestPlatform& TestPlatform::installFresh(const std::string& stateDir) {
  auto platform = std::make_unique<TestPlatform>();
  // Taken before the move: the object stays where it is on the heap, so the reference holds until
  // the context is reset or replaced.
  TestPlatform& result = *platform;
  if (!stateDir.empty()) {
    files::makeDirectories(stateDir, 0700);
    platform->setStateDir(stateDir);
    platform->setCacheDir(files::join(stateDir, "cache"));
    platform->setUserDefaults(std::make_shared<UserDefaults>(files::join(stateDir, "defaults.json")));
  }
  // install() runs the hooks only when a context is present, so this call covers the case without
  // one; install() then finds none and does not run them twice.
  Platform::resetForTesting();
  Platform::install(std::move(platform));
  return result;
}

TestPlatform& TestPlatform::get() {
  auto* platform = dynamic_cast<TestPlatform*>(&Platform::current());
  // With nothing installed, current() has just installed the desktop context, so this throws then
  // too.
  if (!platform) throw std::logic_error("the installed platform is not a test platform");
  return *platform;
}

}  // namespace kv
