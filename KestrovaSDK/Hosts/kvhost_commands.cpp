/*
 * Holds the command table and the tools the commands share for waiting, printing and sending
 * requests. A line from the input is split into words, looked up by its first word and run; the
 * handler returns a status code, which execute() passes on. The client answers through callbacks
 * on the main queue, and that queue moves when the host runs it, so a command starts its work and
 * then calls waitFor() or settle(). The constructor starts a session, so commands can count on one
 * being there.
 */
#include "kvhost_commands.h"

#include <chrono>
#include <sstream>

#include "Model/KVSession.h"
#include "Net/KVJson.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"
#include "UI/KVPresenter.h"
#include "UI/KVScreen.h"
#include "UI/KVTextRenderer.h"
#include "UI/Kestrova.h"
#include "kvhost_delegate.h"
#include "kvhost_terminal.h"

using kv::Json;

namespace {

// Splits at blanks and tabs, with either kind of quote keeping blanks inside a word. Quoted and
// plain parts that touch are joined: a"b c"d is the one word ab cd. Inside one kind of quote the
// other is an ordinary character, and there are no escapes. A quote left open runs to the end of
// the line.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // any remembers that a quote was opened in this word, so that "" gives an empty word instead of
  // nothing.
  bool quoted = false, any = false;
  char quote = 0;
  for (char c : line) {
    if (quoted) {
      if (c == quote) {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quoted = true;
      quote = c;
      any = true;
    } else if (c == ' ' || c == '\t') {
      if (any || !word.empty()) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
    }
  }
  if (any || !word.empty()) words.push_back(word);
  return words;
}

// Takes pairs of hex digits in either case: "0aFF" gives 10 and 255. Empty text, an odd length or
// another character gives false. Pairs before the faulty one are already in bytes by then, so the
// result counts only when true is returned.
bool hexBytes(const std::string& text, std::vector<uint8_t>* bytes) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char c = text[j];
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      // For "a7" the value is 10 after the first digit, then 10 * 16 + 7 = 167.
      value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                      ? c - '0'
                                                      : std::tolower(c) - 'a' + 10);
    }
    bytes->push_back(static_cast<uint8_t>(value));
  }
  return true;
}

// The command as typed, except what goes into a masked field (a password).
std::string echoOf(const std::string& line, const std::vector<std::string>& words) {
  if (words.size() == 3 && words[0] == "type") {
    // Looked up before the command runs, while the field is still on the screen. The screen on top
    // is searched first, then its direct children, and the first match decides.
    auto top = kv::KVPresenter::shared().top();
    const kv::KVControl* field = top ? top->control(words[1]) : nullptr;
    for (const auto& child : top ? top->children() : std::vector<std::shared_ptr<kv::KVScreen>>()) {
      if (!field) field = child->control(words[1]);
    }
    // One star for each byte of the text.
    if (field && field->secure) return "type " + words[1] + " " + std::string(words[2].size(), '*');
  }
  return line;
}

}  // namespace

// The order at the end matters: the root screen is set on the presenter and the delegate is made
// before startSession(), which hands the delegate to the client.
KvHost::KvHost(const KvHostOptions& options, const std::string& secret, std::ostream& out,
               std::ostream& err, std::istream& in)
    : options(options), secret(secret), out(out), err(err), in(in) {
  // Turns a member function into a command that can be stored in the table. The command keeps this
  // pointer, so the host must stay in place while the table is used.
  auto bind = [this](int (KvHost::*method)(const std::vector<std::string>&)) {
    return [this, method](const std::vector<std::string>& w) { return (this->*method)(w); };
  };
  add("help", "help                        the commands", bind(&KvHost::help));
  add("session", "session                     the device facts every request carries",
      bind(&KvHost::session));
  add("start", "start [THEME] [client|dialog] starts the session again (theme, social-login mode)",
      bind(&KvHost::start));
  add("show-client", "show-client                 shows the client's container (account, check-in)",
      bind(&KvHost::showClient));
  add("popup", "popup                       asks for a pop-up; prints what is shown",
      bind(&KvHost::popup));
  add("open-url", "open-url URL                opens a deep link (kv_promo_id, kv_ref)",
      bind(&KvHost::openUrl));
  add("features", "features                    downloads and lists the reward features",
      bind(&KvHost::features));
  add("unlocked", "unlocked ID                 whether the stored feature is unlocked",
      bind(&KvHost::unlocked));
  add("usage-left", "usage-left ID               the stored feature's uses left",
      bind(&KvHost::usageLeft));
  // This command and the next pass a flag besides the words, which bind() cannot do, hence the
  // lambdas.
  add("login", "login EMAIL                 logs in by e-mail (the password is asked for)",
      [this](const auto& w) { return emailLogin(w, false); });
  add("signup", "signup EMAIL                signs up by e-mail (the password is asked for)",
      [this](const auto& w) { return emailLogin(w, true); });
  add("logout", "logout                      logs the current user out", bind(&KvHost::logout));
  add("checkin", "checkin                     checks in on the account screen",
      bind(&KvHost::checkin));
  add("register-token", "register-token HEX|TEXT     registers a device token for notifications",
      bind(&KvHost::registerToken));
  add("screen", "screen                      prints the screens and banners showing",
      bind(&KvHost::screen));
  add("tap", "tap ID                      taps a control of the screen on top", bind(&KvHost::input));
  add("type", "type ID TEXT                types into a field of the screen on top",
      bind(&KvHost::input));
  add("return", "return ID                   presses return in a field of the screen on top",
      bind(&KvHost::input));
  add("wait", "wait SECONDS                lets time pass (banners, animations)",
      bind(&KvHost::advance));
  add("request", "request METHOD PATH [K=V…]  a signed request of your own; prints the answer",
      bind(&KvHost::rawRequest));

  // The commands compare the screen on top with this one to tell whether the client is showing
  // anything.
  root = std::make_shared<kv::KVScreen>("HostScreen");
  root->title = "kvhost";
  kv::KVPresenter::shared().setRoot(root);
  delegate = std::make_shared<KvHostDelegate>(out);
  startSession();
}

KvHost::~KvHost() = default;

// Reads the theme and the social-login mode from options, so "start" changes those and calls this
// again. An empty theme leaves the key out instead of passing an empty name. The delegate is set
// again at each start.
void KvHost::startSession() {
  Json params = Json::object();
  params["UseFacebookSDK"] = options.socialMode == "client";
  if (!options.theme.empty()) params["DisplayTheme"] = options.theme;
  kv::Kestrova::startSessionWithAPIKey(options.apiKey, secret, params);
  kv::Kestrova::sharedClient().setKestrovaDelegate(delegate);
}

// Adding a name a second time replaces the earlier command.
void KvHost::add(const std::string& name, const std::string& synopsis, Command run) {
  commands[name] = Entry{synopsis, std::move(run)};
}

// No words at all is OK and does nothing. An unknown command gives USAGE; otherwise the handler's
// own code is returned, after its output has been flushed.
int KvHost::execute(const std::vector<std::string>& words) {
  if (words.empty()) return OK;
  auto it = commands.find(words[0]);
  if (it == commands.end()) {
    err << "kvhost: unknown command \"" << words[0] << "\" (try \"help\")\n";
    return USAGE;
  }
  int code = it->second.run(words);
  out.flush();
  return code;
}

// A failed command does not stop the reading. The result is the code of the last one that failed:
// after OK, FAILED, USAGE, OK it is USAGE.
int KvHost::runLines() {
  int result = OK;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0].rfind("#", 0) == 0) continue;
    if (words[0] == "quit" || words[0] == "exit") break;
    // Printed before the command runs, so the output that follows stands under its own line.
    out << "> " << echoOf(line, words) << "\n";
    int code = execute(words);
    if (code != OK) result = code;
    // Runs what the command left in the queue, so that its messages come out before the next line
    // is read.
    kv::Platform::current().mainQueue().drain();
    out.flush();
  }
  return result;
}

// Runs the main queue on the calling thread, which is what lets the callbacks arrive, until done()
// holds. False means that the time limit came first.
bool KvHost::waitFor(const std::function<bool()>& done) {
  return kv::Platform::current().mainQueue().runUntil(done, options.timeoutSeconds);
}

// Waits until the client has been quiet for more than 150 ms, not merely idle for a moment,
// because one answer may start the next request. If the queue empties at 0.30 s and the last
// progress display goes at 0.50 s, this returns at about 0.65 s. False means that it never settled
// within the time limit.
bool KvHost::settle() {
  using Clock = std::chrono::steady_clock;
  auto& queue = kv::Platform::current().mainQueue();
  auto quietSince = Clock::now();
  // A progress display on a screen in the stack, or on one of its direct children, counts as work
  // under way even when the queue is empty: an answer may still be on its way from the service.
  auto busy = [] {
    for (const auto& screen : kv::KVPresenter::shared().stack()) {
      if (screen->progress().shown) return true;
      for (const auto& child : screen->children()) {
        if (child->progress().shown) return true;
      }
    }
    return false;
  };
  return queue.runUntil(
      [&] {
        // Either sign of work starts the quiet time over again.
        if (queue.pending() > 0 || busy()) quietSince = Clock::now();
        return Clock::now() - quietSince > std::chrono::milliseconds(150);
      },
      options.timeoutSeconds);
}

// Prints the message and returns the code, so that a caller can end with "return timedOut()".
// printError() works the same way.
int KvHost::timedOut() {
  out << "error: no answer within " << options.timeoutSeconds << " seconds\n";
  return TIMED_OUT;
}

void KvHost::printScreens() { out << kv::KVTextRenderer::render(kv::KVPresenter::shared()); }

int KvHost::printError(const std::string& domain, long code, const std::string& description) {
  out << "error: " << description << " (" << domain << " " << code << ")\n";
  return FAILED;
}

// Sends the request and waits for its answer. On success onAnswer chooses the status code; on an
// error it is not called, and the error is printed instead.
int KvHost::request(const std::string& method, const std::string& path,
                    const std::map<std::string, std::string>& params,
                    const std::function<int(const Json&)>& onAnswer) {
  bool finished = false;
  int code = OK;
  kv::KVRestClient::sharedClient().sendRequest(
      method, path, params, [&](const Json& answer, const std::optional<kv::Error>& error) {
        finished = true;
        code = error ? printError(error->domain, error->code, error->description) : onAnswer(answer);
      });
  if (!waitFor([&] { return finished; })) return timedOut();
  return code;
}

bool KvHost::askPassword(std::string* password) {
  if (!readPassword("Password: ", in, options.passwordStdin, password)) {
    out << "error: no password given\n";
    return false;
  }
  return true;
}

int KvHost::help(const std::vector<std::string>&) {
  out << "commands:\n";
  for (const auto& entry : commands) out << "  " << entry.second.synopsis << "\n";
  // Added by hand, because runLines() deals with this word itself and it has no entry in the
  // table.
  out << "  quit                        ends the line mode\n";
  return OK;
}

int KvHost::session(const std::vector<std::string>&) {
  auto session = kv::Kestrova::sharedClient().session();
  out << "device id: " << session->deviceId() << "\n"
      << "model: " << session->device_model() << "\n"
      << "firmware version: " << session->firmware_version() << "\n"
      << "package name: " << session->package_name() << "\n"
      << "version name: " << session->version_name() << "\n"
      << "country: " << session->country() << "\n"
      << "sdk version: " << session->sdk_version() << "\n"
      << "service: " << kv::KVRestClient::sharedClient().baseURL() << "\n";
  return OK;
}

// Accepts the token as bytes or as text, and both forms report through the same pair of callbacks.
int KvHost::registerToken(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    err << "kvhost: register-token HEX (the token's bytes) or register-token \"<TEXT>\"\n";
    return USAGE;
  }
  bool finished = false;
  int code = OK;
  auto success = [&] {
    finished = true;
    out << "registered\n";
  };
  auto failure = [&](const kv::Error& error) {
    finished = true;
    code = printError(error.domain, error.code, error.description);
  };
  std::vector<uint8_t> bytes;
  // Whatever reads as hex is taken as bytes: beef registers two bytes, not a text of four letters.
  // The text form with angle brackets fails the hex test and so goes through as text.
  if (hexBytes(words[1], &bytes)) {
    kv::Kestrova::sharedClient().registerAPNSDeviceToken(bytes, success, failure);
  } else {
    kv::Kestrova::sharedClient().registerAPNSDeviceToken(words[1], success, failure);
  }
  if (!waitFor([&] { return finished; })) return timedOut();
  return code;
}

// The parameters are all checked before anything is sent, so one faulty word means no request.
int KvHost::rawRequest(const std::vector<std::string>& words) {
  if (words.size() < 3 || (words[1] != "GET" && words[1] != "PUT" && words[1] != "POST")) {
    err << "kvhost: request GET|PUT|POST PATH [KEY=VALUE…]\n";
    return USAGE;
  }
  std::map<std::string, std::string> params;
  for (size_t i = 3; i < words.size(); ++i) {
    // The first equals sign splits the word, so q=a=b gives the key q and the value a=b. When a
    // key is repeated, the last value is kept.
    size_t eq = words[i].find('=');
    if (eq == std::string::npos) {
      err << "kvhost: parameters are KEY=VALUE\n";
      return USAGE;
    }
    params[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return request(words[1], words[2], params, [this](const Json& answer) {
    out << answer.dump(2) << "\n";
    return OK;
  });
}
