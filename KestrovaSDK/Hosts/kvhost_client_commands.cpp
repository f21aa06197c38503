// kvhost's commands that drive the client's entry, records and screens.
#include <cstdlib>

#include "Model/KVEmailLoginService.h"
#include "Model/KVFeature.h"
#include "Model/KVUser.h"
#include "Platform/KVPlatform.h"
#include "UI/KVPresenter.h"
#include "UI/KVScreen.h"
#include "UI/Kestrova.h"
#include "kvhost_commands.h"
#include "kvhost_logger.h"

namespace {

// Empty when the platform's logger is of another type.
std::string lastLogLine() {
  auto* logger = dynamic_cast<KvHostLogger*>(&kv::Platform::current().logger());
  return logger ? logger->lastLine() : "";
}

}  // namespace

// The words may come in either order: "client" and "dialog" set the social-login mode, and any
// other word is the theme. What is not named keeps its earlier value, so "start dialog" leaves the
// theme alone. If two themes are given, the last one counts.
int KvHost::start(const std::vector<std::string>& words) {
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "client" || words[i] == "dialog") {
      options.socialMode = words[i];
    } else {
      options.theme = words[i];
    }
  }
  startSession();
  out << "session started (theme " << (options.theme.empty() ? "none" : options.theme)
      << ", social login " << options.socialMode << ")\n";
  return OK;
}

// Refuses when a screen is already over the root, and prints what is showing so that the user can
// see what to close.
int KvHost::showClient(const std::vector<std::string>&) {
  if (kv::KVPresenter::shared().top() != root) {
    out << "error: another screen is showing (close it first)\n";
    printScreens();
    return FAILED;
  }
  kv::Kestrova::sharedClient().showKestrovaFromViewController(*root);
  // Waits for loading to end, so that the printout shows the finished screen and not its progress
  // display.
  if (!settle()) return timedOut();
  printScreens();
  return OK;
}

// A pop-up may turn out not to exist, and that is a valid outcome: the command then returns OK and
// quotes the last log line as the reason.
int KvHost::popup(const std::vector<std::string>&) {
  auto& client = kv::Kestrova::sharedClient();
  auto& presenter = kv::KVPresenter::shared();
  client.showPromoFromViewController(*root);
  // Ends in one of two ways: a screen has come up over the root, or the request is over without
  // one. Waiting for the screen alone would run into the time limit whenever there is no pop-up.
  if (!waitFor([&] { return presenter.top() != root || !client.showPromoInProgress(); }))
    return timedOut();
  if (!settle()) return timedOut();
  if (presenter.top() == root) {
    out << "nothing shown: " << lastLogLine() << "\n";
    return OK;
  }
  printScreens();
  return OK;
}

// Waits in the same way as popup(), but a link that shows nothing counts as FAILED, because it
// asked for something definite.
int KvHost::openUrl(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    err << "kvhost: open-url URL\n";
    return USAGE;
  }
  auto& client = kv::Kestrova::sharedClient();
  auto& presenter = kv::KVPresenter::shared();
  // A link the client does not take is reported as a plain answer, with OK, and there is nothing
  // to wait for.
  if (!client.handleOpenURL(words[1], root.get())) {
    out << "not a promotion link\n";
    return OK;
  }
  if (!waitFor([&] { return presenter.top() != root || !client.showPromoInProgress(); }))
    return timedOut();
  if (!settle()) return timedOut();
  if (presenter.top() == root) {
    out << "nothing shown: " << lastLogLine() << "\n";
    printScreens();  // a banner may say why
    return FAILED;
  }
  printScreens();
  return OK;
}

// The answer comes through a callback that sets finished and, on an error, the code to return.
// waitFor() runs the main queue until then.
int KvHost::features(const std::vector<std::string>&) {
  bool finished = false;
  int code = OK;
  kv::KVFeature::getFeatures([&](std::optional<kv::KVFeature::FeatureMap> features,
                                 std::optional<kv::Error> error) {
    finished = true;
    if (error) {
      code = printError(error->domain, error->code, error->description);
      return;
    }
    // A missing map without an error is printed as "0 features".
    size_t n = features ? features->size() : 0;
    out << n << (n == 1 ? " feature\n" : " features\n");
    if (!features) return;
    for (const auto& entry : *features) {
      const auto& f = *entry.second;
      out << "  " << f.uniqueID() << "  \"" << f.name() << "\"  "
          << (f.isEarned() ? "earned" : "not earned") << "  used " << f.usageCount() << " of "
          << (f.maxUsage() == 0 ? std::string("unlimited") : std::to_string(f.maxUsage())) << "\n";
    }
  });
  if (!waitFor([&] { return finished; })) return timedOut();
  return code;
}

int KvHost::unlocked(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    err << "kvhost: unlocked ID\n";
    return USAGE;
  }
  // Locked or unlocked, the command returns OK; a script has to read the printed word, not the
  // status.
  bool yes = kv::Kestrova::sharedClient().isFeatureUnlocked(words[1]);
  out << words[1] << ": " << (yes ? "unlocked" : "locked") << "\n";
  return OK;
}

int KvHost::usageLeft(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    err << "kvhost: usage-left ID\n";
    return USAGE;
  }
  out << words[1] << ": " << kv::Kestrova::sharedClient().featureUsageLeft(words[1]) << " uses left\n";
  return OK;
}

// Serves both "login" and "signup". They differ in the service call and the wording, and words[0]
// puts the right command name into the usage line.
int KvHost::emailLogin(const std::vector<std::string>& words, bool signUp) {
  if (words.size() != 2) {
    err << "kvhost: " << words[0] << " EMAIL\n";
    return USAGE;
  }
  std::string password;
  if (!askPassword(&password)) return FAILED;
  bool finished = false;
  int code = OK;
  auto done = [&](std::shared_ptr<kv::KVUser> user, std::optional<kv::Error> error) {
    finished = true;
    // An answer with neither error nor user is treated as a failure too, reported under the
    // client's own error domain with code 0.
    if (error || !user) {
      code = error ? printError(error->domain, error->code, error->description)
                   : printError(kv::kErrorDomain, 0, "no user");
      return;
    }
    // The address typed stands in when the user record has none.
    out << (signUp ? "signed up as " : "logged in as ") << user->email().value_or(words[1])
        << " (e-mail verified: " << (user->email_verified() ? "yes" : "no") << ")\n";
  };
  auto& service = kv::KVEmailLoginService::sharedInstance();
  if (signUp) {
    service.signupUserWithEmail(words[1], password, done);
  } else {
    service.loginUserWithEmail(words[1], password, done);
  }
  password.assign(password.size(), '\0');
  if (!waitFor([&] { return finished; })) return timedOut();
  // The screens showing learn of the new user at their next layout pass.
  kv::KVPresenter::shared().layoutStack();
  return code;
}

int KvHost::logout(const std::vector<std::string>&) {
  // Having nobody to log out is FAILED, so a script can tell it from a logout that took place.
  auto user = kv::KVUser::currentUser();
  if (!user) {
    out << "nobody is logged in\n";
    return FAILED;
  }
  // Read before the logout, while the user's data is still there for the message.
  std::string who = user->email().value_or("the user");
  bool removed = user->logout();
  kv::KVPresenter::shared().layoutStack();
  out << "logged out " << who << (removed ? "" : " (nothing was stored)") << "\n";
  return OK;
}

// From the root screen the client is opened first. When another screen is already on top, the tap
// goes to that one, and the command fails if it has no check-in button that takes the tap.
int KvHost::checkin(const std::vector<std::string>& words) {
  auto& presenter = kv::KVPresenter::shared();
  if (presenter.top() == root) {
    kv::Kestrova::sharedClient().showKestrovaFromViewController(*root);
    if (!settle()) return timedOut();
  }
  if (!presenter.top()->tap("checkinButton")) {
    out << "error: no check-in button on the screen on top\n";
    printScreens();
    return FAILED;
  }
  if (!settle()) return timedOut();
  printScreens();
  return OK;
}

int KvHost::screen(const std::vector<std::string>&) {
  printScreens();
  return OK;
}

// One handler for "tap", "type" and "return", told apart by words[0]. The text of "type" must be a
// single word after splitting, so one with spaces needs quotes: type name "Ann Lee".
int KvHost::input(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  if ((verb == "type" && words.size() != 3) || (verb != "type" && words.size() != 2)) {
    err << "kvhost: " << (verb == "type" ? "type ID TEXT" : verb + " ID") << "\n";
    return USAGE;
  }
  auto top = kv::KVPresenter::shared().top();
  // The control's answer decides the outcome: false means the input was not taken, and then
  // nothing is waited for or printed but the error.
  bool taken = verb == "tap"    ? top->tap(words[1])
               : verb == "type" ? top->setText(words[1], words[2])
                                : top->returnKey(words[1]);
  if (!taken) {
    out << "error: " << words[1] << " took no input (missing, hidden, disabled or blocked)\n";
    return FAILED;
  }
  if (!settle()) return timedOut();
  printScreens();
  return OK;
}

int KvHost::advance(const std::vector<std::string>& words) {
  // Text that is not a number reads as 0 and is refused by the range check below, which accepts
  // times above 0 and up to an hour.
  double seconds = words.size() == 2 ? std::strtod(words[1].c_str(), nullptr) : 0;
  if (words.size() != 2 || seconds <= 0 || seconds > 3600) {
    err << "kvhost: wait SECONDS\n";
    return USAGE;
  }
  kv::KVPresenter::shared().advance(seconds);
  // Work queued while the time passed is run before the printout, so its effects are in it.
  kv::Platform::current().mainQueue().drain();
  printScreens();
  return OK;
}
