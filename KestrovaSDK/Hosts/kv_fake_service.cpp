// kv_fake_service: the promotion service of the tests as a program of its
// own, on 127.0.0.1 only, answering from a JSON scenario file. With kvhost it
// gives a complete offline demo of the promotion client.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

#include "Net/KVJson.h"
#include "Platform/KVFiles.h"
#include "kv_fake_service_scenario.h"

namespace {

const char* USAGE =
    "usage: kv_fake_service --scenario FILE [--port N] [--secret-file FILE]\n"
    "                       [--record FILE] [--ready-file FILE] [--no-signature-check]\n"
    "Serves the scenario's answers on http://127.0.0.1:PORT<base_path> until\n"
    "interrupted. The secret that signs requests comes from --secret-file, the\n"
    "scenario's \"secret\" or KV_API_SECRET. --record appends one JSON line per\n"
    "request (passwords masked); --ready-file receives the base address once\n"
    "the service listens.\n";

// Returns the exit status 2, so that main can print the reason and leave in one statement.
int fail(const std::string& message) {
  std::cerr << "kv_fake_service: " << message << "\n";
  return 2;
}

// Removes the line end an editor leaves in a secret file: "abc\r\n" becomes "abc". Blanks stay, as
// they may belong to the secret; text made of line ends alone becomes empty.
std::string trimmedLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenarioPath, secretFile, recordPath, readyPath;
  // A negative value means that --port was not given, which leaves 0 free as a real request.
  int port = -1;
  bool checkSignatures = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps i past the option's value. For an option that comes last it returns null, which makes
    // that branch's condition false and lets the argument fall through to the "unknown or
    // incomplete option" error.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      std::cout << USAGE;
      return 0;
    } else if (arg == "--scenario" && (v = value("--scenario"))) {
      scenarioPath = v;
    } else if (arg == "--port" && (v = value("--port"))) {
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      // An empty argument, trailing characters as in "80a", and numbers outside 0 to 65535 are
      // refused. A number too large for long is clamped by strtol and so fails the upper bound.
      if (*v == '\0' || *end != '\0' || n < 0 || n > 65535) return fail("--port needs a port number");
      port = static_cast<int>(n);
    } else if (arg == "--secret-file" && (v = value("--secret-file"))) {
      secretFile = v;
    } else if (arg == "--record" && (v = value("--record"))) {
      recordPath = v;
    } else if (arg == "--ready-file" && (v = value("--ready-file"))) {
      readyPath = v;
    } else if (arg == "--no-signature-check") {
      checkSignatures = false;
    } else {
      std::cerr << USAGE;
      return fail("unknown or incomplete option \"" + arg + "\"");
    }
  }
  if (scenarioPath.empty()) {
    std::cerr << USAGE;
    return fail("--scenario is required");
  }

  auto text = kv::files::read(scenarioPath, 16u << 20);
  if (!text) return fail("cannot read the scenario " + scenarioPath);
  std::string problem;
  auto document = kv::parseJson(*text, &problem);
  if (!document) return fail(scenarioPath + ": " + problem);
  FakeScenario scenario;
  std::string error;
  // The scenario is checked in full before the service exists, so a bad file ends the program
  // before it listens.
  if (!scenario.load(*document, &error)) return fail(scenarioPath + ": " + error);

  std::string secret = scenario.secret;
  // The secret file wins over the scenario, and the scenario over the environment. A given file
  // that holds no secret does not fall back to the environment, since that is the else branch.
  if (!secretFile.empty()) {
    auto secretText = kv::files::read(secretFile, 4096);
    if (!secretText) return fail("cannot read the secret file " + secretFile);
    secret = trimmedLine(*secretText);
  } else if (secret.empty() && std::getenv("KV_API_SECRET")) {
    secret = std::getenv("KV_API_SECRET");
  }
  // An empty secret is accepted only together with --no-signature-check.
  if (secret.empty() && checkSignatures) {
    return fail("no secret: give one in the scenario, with --secret-file or in KV_API_SECRET");
  }
  if (port < 0) port = scenario.port;

  // The signals are taken by sigwait below, not by whichever thread they hit.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // The block comes before the service starts because new threads inherit the mask. A signal that
  // arrives during the set-up stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  kvtest::FakeKvService service(secret, scenario.basePath);
  service.checkSignatures = checkSignatures;
  scenario.apply(service);

  std::mutex recordMutex;
  std::ofstream record;
  if (!recordPath.empty()) {
    record.open(recordPath, std::ios::app);
    if (!record) return fail("cannot write the record file " + recordPath);
    // The hook uses record and recordMutex by reference, so both must outlive its calls; after a
    // successful start, each return is preceded by service.stop().
    service.setRequestHook([&](const kvtest::RecordedRequest& request) {
      nlohmann::json params = nlohmann::json::object();
      for (const auto& p : request.params()) {
        params[p.first] = p.first == "password" ? "***" : p.second;
      }
      nlohmann::json line = {{"method", request.method},
                             {"path", request.path},
                             {"params", params},
                             {"signature_valid", request.signatureValid}};
      // The lock keeps lines whole if requests are handled on several threads. The JSON is built
      // before it, so only the writing is serialised.
      std::lock_guard<std::mutex> lock(recordMutex);
      record << line.dump() << "\n";
      // Flushing after each line lets another program follow the record while the service runs.
      record.flush();
    });
  }

  // The hint about a port in use is left out for port 0, where no particular port was asked for.
  if (!service.start(port)) {
    return fail("cannot listen on 127.0.0.1:" + std::to_string(port) +
                (port ? " (is the port in use?)" : ""));
  }
  // The address is read after the start, because port 0 turns into a real number only by
  // listening.
  std::string url = service.baseURL();
  // The file appears only once connections are possible, so a script can wait for it and then use
  // the address inside.
  if (!readyPath.empty() && !kv::files::writeAtomically(readyPath, url + "\n", 0644)) {
    service.stop();
    return fail("cannot write the ready file " + readyPath);
  }
  std::cout << "kv_fake_service: listening on " << url << std::endl;

  int received = 0;
  // The main thread sleeps here until either signal arrives; both lead to the same orderly stop
  // and exit status 0.
  sigwait(&signals, &received);
  std::cout << "kv_fake_service: stopping after " << service.totalHits() << " requests" << std::endl;
  service.stop();
  return 0;
}
