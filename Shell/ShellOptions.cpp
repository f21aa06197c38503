/*
 * Builds a ShellOptions from the environment and the command line, and the help text from the same
 * device table. Environment values are read first and arguments then overwrite them, so the
 * command line wins; folder defaults are filled in last. Parsing stops at the first problem and
 * returns with error set, and by then the folders, and perhaps the profile, have not been filled
 * in. A caller must therefore look at error before it uses the other fields.
 */
#include "Shell/ShellOptions.h"

#include <cstdlib>

const std::vector<DeviceProfile>& deviceProfiles() {
  // The first entry is the default that parseShellOptions copies, while shellUsage names that
  // default in fixed text, so a new order needs both changed. The table is static, so the pointers
  // from findDeviceProfile stay valid after the call.
  static const std::vector<DeviceProfile> profiles = {
      {"iphone-retina", 960, 640, 1.0f, 1.0f},
      {"iphone", 480, 320, 0.5f, 1.0f},
      {"ipad", 1024, 768, 1.0f, 1.0f},
      {"ipad-retina", 2048, 1536, 2.0f, 1.0f},
  };
  return profiles;
}

const DeviceProfile* findDeviceProfile(const std::string& name) {
  for (const DeviceProfile& profile : deviceProfiles()) {
    // The match is exact and case-sensitive: "iPad" finds nothing and gives null.
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

namespace {

std::string fromEnvironment(const std::function<const char*(const char*)>& getenv,
                            const char* name) {
  const char* value = getenv(name);
  // An unset variable and one set to empty text come out the same, so callers only test for empty.
  return value ? std::string(value) : std::string();
}

std::string defaultDocuments(const std::function<const char*(const char*)>& getenv) {
  std::string dataHome = fromEnvironment(getenv, "XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (!dataHome.empty() && dataHome[0] == '/') return dataHome + "/quarvl";
  std::string home = fromEnvironment(getenv, "HOME");
  // Without HOME the result is "./.local/share/quarvl", relative to the working directory.
  if (home.empty()) home = ".";
  return home + "/.local/share/quarvl";
}

bool parseFrameCount(const std::string& text, int& frames) {
  // strtol would turn empty text into 0 with end on the terminator, and so pass it off as a valid
  // count.
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // "60x" stops at the x and is refused. A number too large for long comes back as the largest
  // long, which is over the limit too, and the limit makes the cast to int lossless. On failure
  // frames keeps its old value.
  if (*end != '\0' || value < 0 || value > 100000000) return false;
  frames = static_cast<int>(value);
  return true;
}

}  // namespace

ShellOptions parseShellOptions(const std::vector<std::string>& arguments,
                               const std::function<const char*(const char*)>& getenv,
                               const std::string& defaultContent) {
  ShellOptions options;
  options.profile = deviceProfiles().front();

  std::string content = fromEnvironment(getenv, "QUARVL_CONTENT_DIR");
  std::string documents = fromEnvironment(getenv, "QUARVL_DATA_DIR");
  std::string profile = fromEnvironment(getenv, "QUARVL_PROFILE");
  // Only from the environment: a key on the command line would show in the process list.
  options.analyticsKey = fromEnvironment(getenv, "QUARVL_ANALYTICS_KEY");

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. The next argument is taken whatever it looks like: "--data --frames" makes
    // "--frames" the folder.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        options.error = "option " + arg + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    // Help does not end the parsing, so a later bad argument can set error beside showHelp.
    if (arg == "-h" || arg == "--help") {
      options.showHelp = true;
    } else if (arg == "--content") {
      if (!value(content)) return options;
    } else if (arg == "--data") {
      if (!value(documents)) return options;
    } else if (arg == "--profile") {
      if (!value(profile)) return options;
    } else if (arg == "--level") {
      if (!value(options.startLevel)) return options;
      size_t dot = options.startLevel.find('.');
      // Both sides of the first dot must hold something: "tutorial.first" has its dot at 8 of 14
      // characters and passes, while "tutorial", ".first" and "tutorial." are refused.
      if (dot == std::string::npos || dot == 0 || dot + 1 == options.startLevel.size()) {
        options.error = "--level needs a stage and a level as STAGE.LEVEL, not \"" +
                        options.startLevel + "\"";
        return options;
      }
    } else if (arg == "--from-notification") {
      options.fromNotification = true;
    } else if (arg == "--no-game-center") {
      options.gameCenter = false;
    } else if (arg == "--frames") {
      std::string text;
      if (!value(text)) return options;
      if (!parseFrameCount(text, options.frameLimit)) {
        options.error = "--frames needs a whole number of frames, not \"" + text + "\"";
        return options;
      }
    } else {
      options.error = "unknown option \"" + arg + "\"";
      return options;
    }
  }

  // Looked up only after the loop, so just the last name given has to be valid: --profile can
  // replace an unknown name from QUARVL_PROFILE. An empty name keeps the default.
  if (!profile.empty()) {
    const DeviceProfile* found = findDeviceProfile(profile);
    if (!found) {
      options.error = "unknown device profile \"" + profile + "\"";
      return options;
    }
    options.profile = *found;
  }
  // Empty text counts as not given, whether it came from the environment or from an argument.
  options.contentFolder = content.empty() ? defaultContent : content;
  options.documentsFolder = documents.empty() ? defaultDocuments(getenv) : documents;
  return options;
}

std::string shellUsage(const std::string& program, const std::string& defaultContent) {
  std::string profiles;
  for (const DeviceProfile& p : deviceProfiles()) {
    if (!profiles.empty()) profiles += ", ";
    profiles += p.name;
  }
  return "Usage: " + program + " [options]\n"
         "\n"
         "Options:\n"
         "  --content DIR   the game content folder (env QUARVL_CONTENT_DIR;\n"
         "                  default " + defaultContent + ")\n"
         "  --data DIR      the folder for save files and records (env QUARVL_DATA_DIR;\n"
         "                  default $XDG_DATA_HOME/quarvl, or ~/.local/share/quarvl)\n"
         "  --profile NAME  the device to play as (env QUARVL_PROFILE): " + profiles + ";\n"
         "                  default iphone-retina, 960x640\n"
         "  --frames N      quit after N frames (for scripted runs)\n"
         "  --level STAGE.LEVEL\n"
         "                  start that level of the game flow once the main menu\n"
         "                  shows, as the map would (tutorial.first is the first)\n"
         "  --from-notification\n"
         "                  start as if the bonus notification was tapped: when it is\n"
         "                  due, the 200 bonus coins are awarded\n"
         "  --no-game-center\n"
         "                  play without the local Game Center (scores, achievements)\n"
         "  -h, --help      show this text\n"
         "\n"
         "Headless runs: SDL_VIDEODRIVER=offscreen, and ALSOFT_DRIVERS=null for sound.\n"
         "Message boxes cannot show there: each takes its default answer, said in the log.\n";
}
