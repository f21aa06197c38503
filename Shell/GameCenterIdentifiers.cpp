/*
 * Turns a name into its Game Center identifier by parsing the property list afresh; the two public
 * functions differ just in the section they pass to the shared look-up.
 */
#include "Shell/GameCenterIdentifiers.h"

#include "Misc/Log.h"
#include "Misc/PropertyList.h"
#include "Shell/ResourcePaths.h"

namespace GameCenterIdentifiers {

const char* FILE_NAME = "OFGameCenter.plist";

namespace {

std::string lookUp(const char* section, const std::string& name) {
  std::string path = ResourcePaths::instance()->resolve(FILE_NAME, true);
  PlistValue root;
  std::string error;
  if (!PropertyListReader::readFile(path, root, error)) {
    Log::plain("Game Center: cannot read %s: %s", FILE_NAME, error.c_str());
    return std::string();
  }
  const PlistValue* names = root.find(section);
  // A missing section ends as the empty text, like an empty entry, so callers have one failure
  // value to test for.
  std::string identifier = names ? names->stringFor(name) : std::string();
  if (identifier.empty())
    Log::plain("Game Center: %s has no %s entry for \"%s\"", FILE_NAME, section, name.c_str());
  return identifier;
}

}  // namespace

std::string achievement(const std::string& name) { return lookUp("Achievements", name); }

std::string leaderboard(const std::string& name) { return lookUp("Leaderboards", name); }

}  // namespace GameCenterIdentifiers
