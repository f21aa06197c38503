#include "kvhost_commands.h"

#include <sstream>

#include "Model/KVSession.h"
#include "Net/KVJson.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"
#include "kvhost_terminal.h"

using kv::Json;

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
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

bool isHexToken(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

KvHost::KvHost(const KvHostOptions& options, std::ostream& out, std::ostream& err, std::istream& in)
    : options(options), out(out), err(err), in(in) {
  add("help", "help                      the commands", [this](const auto& w) { return help(w); });
  add("session", "session                   the device facts every request carries",
      [this](const auto& w) { return session(w); });
  add("features", "features                  the reward features the service answers",
      [this](const auto& w) { return features(w); });
  add("register-token", "register-token HEX        registers a device token for notifications",
      [this](const auto& w) { return registerToken(w); });
  add("login", "login EMAIL               logs in (the password is asked for)",
      [this](const auto& w) { return emailLogin(w, false); });
  add("signup", "signup EMAIL              signs up (the password is asked for)",
      [this](const auto& w) { return emailLogin(w, true); });
  add("request", "request METHOD PATH [K=V…] a signed request of your own; prints the answer",
      [this](const auto& w) { return rawRequest(w); });
}

void KvHost::add(const std::string& name, const std::string& synopsis, Command run) {
  commands[name] = Entry{synopsis, std::move(run)};
}

int KvHost::execute(const std::vector<std::string>& words) {
  if (words.empty()) return OK;
  auto it = commands.find(words[0]);
  if (it == commands.end()) {
    err << "kvhost: unknown command \"" << words[0] << "\" (try \"help\")\n";
    return USAGE;
  }
  return it->second.run(words);
}

int KvHost::runLines() {
  int result = OK;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0].rfind("#", 0) == 0) continue;
    if (words[0] == "quit" || words[0] == "exit") break;
    out << "> " << line << "\n";
    int code = execute(words);
    if (code != OK) result = code;
    kv::Platform::current().mainQueue().drain();
    out.flush();
  }
  return result;
}

bool KvHost::waitFor(const std::function<bool()>& done) {
  return kv::Platform::current().mainQueue().runUntil(done, options.timeoutSeconds);
}

int KvHost::printError(const std::string& domain, long code, const std::string& description) {
  out << "error: " << description << " (" << domain << " " << code << ")\n";
  return FAILED;
}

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
  if (!waitFor([&] { return finished; })) {
    out << "error: no answer within " << options.timeoutSeconds << " seconds\n";
    return TIMED_OUT;
  }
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
  out << "  quit                      ends the line mode\n";
  return OK;
}

int KvHost::session(const std::vector<std::string>&) {
  auto session = kv::KVSession::forThisDevice();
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

int KvHost::features(const std::vector<std::string>&) {
  return request("GET", "features", {}, [this](const Json& answer) {
    Json list = kv::jsonArray(answer);
    out << list.size() << " features\n";
    for (const auto& feature : list) {
      int32_t used = kv::jsonInt(feature, "usage_count");
      int32_t max = kv::jsonInt(feature, "max_usage");
      out << "  " << kv::jsonText(feature, "unique_id") << "  \"" << kv::jsonText(feature, "name")
          << "\"  " << (kv::jsonBool(feature, "earned") ? "earned" : "not earned") << "  used "
          << used << " of " << (max == 0 ? std::string("unlimited") : std::to_string(max)) << "\n";
    }
    return OK;
  });
}

int KvHost::registerToken(const std::vector<std::string>& words) {
  if (words.size() != 2 || !isHexToken(words[1])) {
    err << "kvhost: register-token HEX (the token as hexadecimal digits)\n";
    return USAGE;
  }
  std::string token = words[1];
  for (auto& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return request("PUT", "devices/register_token/" + kv::KVRestClient::pathSegment(token),
                 {{"token", token}}, [this](const Json&) {
                   out << "registered\n";
                   return OK;
                 });
}

int KvHost::emailLogin(const std::vector<std::string>& words, bool signUp) {
  if (words.size() != 2) {
    err << "kvhost: " << words[0] << " EMAIL\n";
    return USAGE;
  }
  std::string password;
  if (!askPassword(&password)) return FAILED;
  std::string email = words[1];
  return request("POST", signUp ? "users" : "users/login", {{"email", email}, {"password", password}},
                 [this, email, signUp](const Json& answer) {
                   out << (signUp ? "signed up as " : "logged in as ") << email
                       << " (e-mail verified: " << (kv::jsonBool(answer, "email_verified") ? "yes" : "no")
                       << ")\n";
                   return OK;
                 });
}

int KvHost::rawRequest(const std::vector<std::string>& words) {
  if (words.size() < 3 || (words[1] != "GET" && words[1] != "PUT" && words[1] != "POST")) {
    err << "kvhost: request GET|PUT|POST PATH [KEY=VALUE…]\n";
    return USAGE;
  }
  std::map<std::string, std::string> params;
  for (size_t i = 3; i < words.size(); ++i) {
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
