#pragma once

#include <string>

// The Game Center identifiers of the game's achievement and leaderboard
// names, from "OFGameCenter.plist" in the plain content folder: a dictionary
// whose "Achievements" and "Leaderboards" dictionaries map names to
// identifiers. The file is read at every look-up; nothing is cached.
namespace GameCenterIdentifiers {

extern const char* FILE_NAME;

// The identifier, or the empty text (with a log line saying why) when the
// file or the name is missing.
std::string achievement(const std::string& name);
std::string leaderboard(const std::string& name);

}  // namespace GameCenterIdentifiers
