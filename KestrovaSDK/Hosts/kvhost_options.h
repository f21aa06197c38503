#pragma once

#include <string>
#include <vector>

// The command line of kvhost: options first, then a command and its words.
struct KvHostOptions {
  std::string stateDir;
  std::string baseUrl;
  std::string apiKey;
  std::string apiSecretFile;
  std::string theme;
  std::string resourceDir;
  std::string socialMode = "client";  // "client" or "dialog"
  double timeoutSeconds = 30;
  bool passwordStdin = false;
  std::vector<std::string> command;  // empty: the line mode

  // False with a message for the user.
  bool parse(int argc, char** argv, std::string* error);
  static const char* usage();
};

// The API secret: the file's first line when a file is given (it must be a
// regular file that only its owner may read or write), else KV_API_SECRET.
// Never an argument: a command line is visible to every user of the machine.
bool loadApiSecret(const std::string& file, std::string* secret, std::string* error);
