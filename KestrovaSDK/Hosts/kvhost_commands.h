#pragma once

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kvhost_options.h"

namespace kv {
class KVScreen;
}

// kvhost's commands over the promotion client. Each command waits for its
// completion, draining the client's main queue, for at most the time-out;
// commands that change the screens print the screens afterwards.
class KvHost {
 public:
  // Exit codes of a command.
  static constexpr int OK = 0;
  static constexpr int FAILED = 1;  // the service or the client said no
  static constexpr int USAGE = 2;
  static constexpr int TIMED_OUT = 3;

  KvHost(const KvHostOptions& options, const std::string& secret, std::ostream& out,
         std::ostream& err, std::istream& in);
  ~KvHost();
  int execute(const std::vector<std::string>& words);
  // Reads commands line by line until the end of the input or "quit"; 0 when
  // every command succeeded, else the last failure's code.
  int runLines();

 private:
  using Command = std::function<int(const std::vector<std::string>&)>;
  struct Entry {
    std::string synopsis;
    Command run;
  };
  void add(const std::string& name, const std::string& synopsis, Command run);
  // Drains the main queue until done() holds; false on the time-out.
  bool waitFor(const std::function<bool()>& done);
  // Drains until the queue is quiet and no screen shows its progress overlay.
  bool settle();
  int timedOut();
  int request(const std::string& method, const std::string& path,
              const std::map<std::string, std::string>& params,
              const std::function<int(const nlohmann::json&)>& onAnswer);
  int printError(const std::string& domain, long code, const std::string& description);
  bool askPassword(std::string* password);
  void startSession();
  void printScreens();

  // kvhost_commands.cpp
  int help(const std::vector<std::string>& words);
  int session(const std::vector<std::string>& words);
  int rawRequest(const std::vector<std::string>& words);
  int registerToken(const std::vector<std::string>& words);
  // kvhost_client_commands.cpp
  int start(const std::vector<std::string>& words);
  int showClient(const std::vector<std::string>& words);
  int popup(const std::vector<std::string>& words);
  int openUrl(const std::vector<std::string>& words);
  int features(const std::vector<std::string>& words);
  int unlocked(const std::vector<std::string>& words);
  int usageLeft(const std::vector<std::string>& words);
  int emailLogin(const std::vector<std::string>& words, bool signUp);
  int logout(const std::vector<std::string>& words);
  int checkin(const std::vector<std::string>& words);
  int screen(const std::vector<std::string>& words);
  int input(const std::vector<std::string>& words);
  int advance(const std::vector<std::string>& words);

  KvHostOptions options;
  std::string secret;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  std::map<std::string, Entry> commands;
  std::shared_ptr<kv::KVScreen> root;
  std::shared_ptr<class KvHostDelegate> delegate;
};
