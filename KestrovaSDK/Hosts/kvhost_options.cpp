/*
 * Turns the command line into option fields and the words of one command, and fetches the API
 * secret in a separate step. parse() only records the path of the secret file; checking and
 * reading it is left to loadApiSecret(). Both return false with a message at the first problem,
 * and parse() then leaves the fields it has already set as they are.
 */
#include "kvhost_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "Platform/KVFiles.h"

const char* KvHostOptions::usage() {
  return "usage: kvhost [options] [command [words…]]\n"
         "options:\n"
         "  --state-dir DIR        the client's preferences, cache, secure store and device id\n"
         "  --base-url URL         the service's base address (overrides kv_url)\n"
         "  --api-key KEY          the host's API key\n"
         "  --api-secret-file FILE the API secret (mode 0600); else KV_API_SECRET\n"
         "  --theme NAME           PolarTheme or NightTheme\n"
         "  --resources DIR        where kestrova.plist and the client's bundle lie\n"
         "  --social-mode MODE     client (the login client) or dialog (the web dialog)\n"
         "  --timeout SECONDS      how long a command waits for its answer (30)\n"
         "  --password-stdin       read passwords from standard input even on a terminal\n"
         "Without a command, commands are read line by line from standard input.\n"
         "Type \"help\" for the commands.\n";
}

bool KvHostOptions::parse(int argc, char** argv, std::string* error) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    // The first word without "--" begins the command and ends the options, so "--timeout 5 start
    // --theme X" gives the command start, --theme, X.
    if (arg.rfind("--", 0) != 0) break;
    // A bare "--" is dropped and ends the options, which lets the command itself begin with
    // dashes.
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--password-stdin") {
      passwordStdin = true;
      continue;
    }
    // Tested before any value is split off, so both spellings are refused. Matching the whole word
    // or the "=" form keeps --api-secret-file out of this branch.
    if (arg == "--api-secret" || arg.rfind("--api-secret=", 0) == 0) {
      *error = "the API secret is never taken from the command line (other users can see it): "
               "use --api-secret-file FILE or KV_API_SECRET";
      return false;
    }
    std::string name = arg, value;
    // Only the first '=' splits, so "--api-key=a=b" gives the value "a=b". Without '=' the next
    // argument is taken as the value, even when it begins with "--".
    size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      *error = arg + " needs a value";
      return false;
    }
    if (name == "--state-dir") {
      stateDir = value;
    } else if (name == "--base-url") {
      baseUrl = value;
    } else if (name == "--api-key") {
      apiKey = value;
    } else if (name == "--api-secret-file") {
      apiSecretFile = value;
    } else if (name == "--theme") {
      theme = value;
    } else if (name == "--resources") {
      resourceDir = value;
    } else if (name == "--social-mode") {
      if (value != "client" && value != "dialog") {
        *error = "--social-mode is client or dialog";
        return false;
      }
      socialMode = value;
    } else if (name == "--timeout") {
      char* end = nullptr;
      timeoutSeconds = std::strtod(value.c_str(), &end);
      // strtod leaves end at the first character it could not use: "30s" stops at the 's' and is
      // refused, as are zero and negative numbers.
      if (value.empty() || *end != '\0' || timeoutSeconds <= 0) {
        *error = "--timeout needs a number of seconds";
        return false;
      }
    } else {
      *error = "unknown option " + name;
      return false;
    }
  }
  for (; i < argc; ++i) command.push_back(argv[i]);
  return true;
}

bool loadApiSecret(const std::string& file, std::string* secret, std::string* error) {
  if (file.empty()) {
    // An unset variable gives an empty secret and still returns true; the caller has to decide
    // whether it can go on without one.
    const char* value = std::getenv("KV_API_SECRET");
    *secret = value ? value : "";
    return true;
  }
  struct stat info;
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = "cannot read the secret file " + file;
    return false;
  }
  // 077 covers all permission bits of group and others: 0600 and 0400 pass, while 0640 leaves 040
  // and is refused.
  if ((info.st_mode & 077) != 0) {
    *error = "the secret file " + file + " may be read by others: chmod 600 " + file;
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    *error = "the secret file " + file + " belongs to another user";
    return false;
  }
  auto text = kv::files::read(file, 4096);
  if (!text) {
    *error = "cannot read the secret file " + file;
    return false;
  }
  // Without a newline find() gives npos and the whole text is taken. Dropping a final '\r' makes a
  // file with CRLF line ends give the same secret; spaces are kept.
  std::string line = text->substr(0, text->find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) {
    *error = "the secret file " + file + " is empty";
    return false;
  }
  *secret = line;
  return true;
}
