// kvhost: the promotion client driven from the command line, one command at
// a time or line by line, against any service address (the offline one is
// kv_fake_service).
#include <iostream>

#include "Net/KVRestClient.h"
#include "Platform/KVFiles.h"
#include "Platform/KVLinuxPlatform.h"
#include "Platform/KVPlatform.h"
#include "Platform/KVPlist.h"
#include "kvhost_commands.h"
#include "kvhost_logger.h"
#include "kvhost_options.h"

// Everything that can fail on bad input is checked before the client starts, and each of these
// failures returns USAGE. After that the exit status comes from the commands.
int main(int argc, char** argv) {
  KvHostOptions options;
  std::string error;
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << KvHostOptions::usage();
    return 0;
  }
  if (!options.parse(argc, argv, &error)) {
    std::cerr << "kvhost: " << error << "\n" << KvHostOptions::usage();
    return KvHost::USAGE;
  }
  std::string secret;
  if (!loadApiSecret(options.apiSecretFile, &secret, &error)) {
    std::cerr << "kvhost: " << error << "\n";
    return KvHost::USAGE;
  }

  kv::LinuxPlatform::Options platformOptions;
  platformOptions.appName = "kvhost";
  platformOptions.bundleId = "org.quarvl.kvhost";
  platformOptions.displayName = "kvhost";
  platformOptions.stateDir = options.stateDir;
  platformOptions.resourceDir = options.resourceDir.empty() ? KV_DEFAULT_RESOURCES : options.resourceDir;
  // A state folder of its own keeps everything there, the secure store included.
  platformOptions.useSystemKeyring = options.stateDir.empty();
  std::string state = kv::LinuxPlatform::stateDirFor(platformOptions);
  // Creating the folder does not prove that files can be written in it, so a small file is written
  // as a trial and removed again below.
  if (!kv::files::makeDirectories(state, 0700) ||
      !kv::files::writeAtomically(kv::files::join(state, ".writable"), "", 0600)) {
    std::cerr << "kvhost: cannot write the state folder " << state << "\n";
    return KvHost::USAGE;
  }
  kv::files::remove(kv::files::join(state, ".writable"));
  std::string config = kv::files::join(platformOptions.resourceDir, "kestrova.plist");
  // A configuration file that cannot be read causes a warning and no more; a missing one is passed
  // over without a word.
  if (kv::files::exists(config) && !kv::plist::readFile(config, &error)) {
    std::cerr << "kvhost: ignoring " << config << ": " << error << "\n";
  }
  auto platform = kv::LinuxPlatform::create(platformOptions);
  // The client commands look for this logger type to quote the last log line when nothing was
  // shown.
  platform->setLogger(std::make_shared<KvHostLogger>());
  kv::Platform::install(std::move(platform));
  if (!options.baseUrl.empty()) kv::KVRestClient::setBaseURLOverride(options.baseUrl);
  // A warning only, since commands that send no request work without a secret.
  if (secret.empty()) {
    std::cerr << "kvhost: no API secret (--api-secret-file or KV_API_SECRET): the service will "
                 "refuse the requests\n";
  }

  // The block makes the host go away, with the screen and delegate it holds, before the platform
  // is reset below.
  int result;
  {
    KvHost host(options, secret, std::cout, std::cerr, std::cin);
    // Without a command the lines come from standard input, and the status is that of the last
    // line that failed.
    result = options.command.empty() ? host.runLines() : host.execute(options.command);
  }
  std::cout.flush();
  kv::Platform::resetForTesting();
  return result;
}
