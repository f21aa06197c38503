#pragma once

#include <functional>
#include <string>
#include <vector>

// A device the game can pretend to be: drawable size and the two scales.
struct DeviceProfile {
  std::string name;
  int width;
  int height;
  float screenScale;  // layout scale handed to the game
  float touchScale;   // window position to drawable pixels, on top of the window's own ratio
};

// What the command line and the environment asked for.
struct ShellOptions {
  std::string contentFolder;
  std::string documentsFolder;
  DeviceProfile profile;
  int frameLimit = 0;             // quit after this many shown frames; 0 runs until closed
  bool fromNotification = false;  // started by tapping the bonus notification
  bool gameCenter = true;         // the local Game Center; --no-game-center turns it off
  std::string analyticsKey;       // the analytics key (environment only); empty by default
  std::string startLevel;         // "stage.level" to play straight after the main menu shows
  bool showHelp = false;
  std::string error;              // set when the arguments could not be understood
};

const std::vector<DeviceProfile>& deviceProfiles();
const DeviceProfile* findDeviceProfile(const std::string& name);

// Reads the options. getenv is passed in so tests can give their own
// environment; defaultContent is the repository's content folder.
ShellOptions parseShellOptions(const std::vector<std::string>& arguments,
                               const std::function<const char*(const char*)>& getenv,
                               const std::string& defaultContent);

std::string shellUsage(const std::string& program, const std::string& defaultContent);
