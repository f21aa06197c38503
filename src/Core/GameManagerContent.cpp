// The content readers of the progress model: the game flow, the treasure
// list and the achievement definitions. Errors in these files are errors of
// the game's own content: they are logged with the file and stop the program.
#include <libxml/tree.h>

#include <fstream>

#include "Core/GameManager.h"
#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Misc/Utilities.h"
#include "Misc/XmlDocument.h"
#include "Shell/ResourcePaths.h"

namespace {

// Names end up in progress records split at "/", and a stage name is the
// part of a level identifier before the first ".": such names would lose
// the player's progress at the next load.
void checkName(const std::string& file, const char* what, const std::string& name,
               const char* forbidden) {
  // Tests for each single character of the set, not for the whole string, so "./" rejects a name
  // holding either one.
  bool validName = name.find_first_of(forbidden) == std::string::npos;
  if (!validName) {
    Log::game("%s: %s name \"%s\" must not contain any of \"%s\"", file.c_str(), what,
              name.c_str(), forbidden);
  }
  QUARVL_ASSERT(validName);
}

// Parses a content XML file and checks its root element's name.
void checkDocument(const XmlDocument& document, const char* rootName) {
  // The parse result comes first because the root is only worth looking at in a document that
  // parsed.
  if (!document.isParsed()) {
    Log::game("%s %s: %s", document.getAddress().c_str(),
              document.isRefused() ? "is refused" : "does not parse", document.getError().c_str());
    QUARVL_ASSERT(false);
  }
  if (!XmlDocument::isElement(document.root(), rootName)) {
    Log::game("%s: the root element is not \"%s\"", document.getAddress().c_str(), rootName);
    QUARVL_ASSERT(false);
  }
}

// Builds the condition "this level was completed". It starts without constraints, so any
// completion satisfies it unless the caller fills them in.
AchievementCondition levelCondition(const std::string& identifier) {
  AchievementCondition condition;
  condition.kind = ConditionKind::Level;
  condition.target = identifier;
  return condition;
}

}  // namespace

void GameManager::loadGameFlow(const std::string& file) {
  XmlDocument document(XmlDocument::readJoinedContentFile(file), file);
  checkDocument(document, "game");
  // The child list also holds text and comment nodes, so each loop here filters by element name
  // and passes over whatever it does not know.
  for (xmlNode* child = document.root()->children; child; child = child->next) {
    if (XmlDocument::isElement(child, "stage")) loadStage(document, child);
  }
  if (stages.empty()) Log::game("%s holds no stage", file.c_str());
  QUARVL_ASSERT(stages.size() > 0);
}

void GameManager::loadStage(const XmlDocument& document, xmlNode* element) {
  Stage stage;
  stage.name = document.requiredAttribute(element, "name");
  stage.title = document.requiredAttribute(element, "title");
  stage.state = Stage::Unlocked;
  // The "." would break the identifier: stage "a.b" with level "c" gives "a.b.c", whose stage part
  // reads as "a". The "/" matters because the identifier also becomes an achievement name.
  checkName(document.getAddress(), "stage", stage.name, "./");
  for (xmlNode* child = element->children; child; child = child->next) {
    if (XmlDocument::isElement(child, "level")) loadLevelEntry(document, child, stage);
  }
  if (stage.levels.empty()) {
    Log::game("%s: stage \"%s\" holds no level", document.getAddress().c_str(), stage.name.c_str());
  }
  QUARVL_ASSERT(stage.levels.size() > 0);
  // File order is the stage's index, and likewise for levels within it. Saved progress stores
  // currentStage and currentLevel as such indexes, so putting a stage in front of others shifts
  // the positions of existing saves.
  stages.push_back(stage);
}

void GameManager::loadLevelEntry(const XmlDocument& document, xmlNode* element, Stage& stage) {
  Level level;
  level.name = document.requiredAttribute(element, "name");
  level.title = document.requiredAttribute(element, "title");
  level.filename = document.requiredAttribute(element, "filename");
  level.state = Level::Locked;
  // A "." is allowed here, since only the first one separates: stage "woods" with level "2.b"
  // gives "woods.2.b", and the stage part is still "woods".
  checkName(document.getAddress(), "level", level.name, "/");
  const std::string identifier = stage.name + "." + level.name;

  for (xmlNode* child = element->children; child; child = child->next) {
    if (XmlDocument::isElement(child, "requirement")) {
      // Kept as plain names and not looked up here, so a requirement may name an achievement that
      // is loaded later.
      level.requirements.push_back(document.requiredAttribute(child, "value"));
    } else if (XmlDocument::isElement(child, "achievement")) {
      Achievement achievement;
      achievement.name = document.requiredAttribute(child, "name");
      checkName(document.getAddress(), "achievement", achievement.name, "/");
      achievement.gameCenterId = XmlDocument::attribute(child, "openFeintId");
      // Completing this level is the implied condition, and the nested condition elements become
      // its constraints. With a Time constraint of 60, a completion at 60 seconds still counts and
      // one at 60.5 does not.
      AchievementCondition condition = levelCondition(identifier);
      loadConditions(document, child, condition.constraints);
      achievement.conditions.push_back(condition);
      achievements.push_back(achievement);
    } else if (XmlDocument::isElement(child, "leaderboard")) {
      // A level holds one leaderboard id, so a later element replaces an earlier one.
      level.leaderboardId = XmlDocument::attribute(child, "openFeintId");
    } else if (XmlDocument::isElement(child, "dlc")) {
      level.dlcId = XmlDocument::attribute(child, "dlcId");
    }
  }
  stage.levels.push_back(level);

  // Every level also gets an unconstrained achievement named after its identifier. Other levels
  // can thus require "woods.1" like any other achievement, and the completion is saved through the
  // ordinary achievement records.
  Achievement own;
  own.name = identifier;
  own.conditions.push_back(levelCondition(identifier));
  achievements.push_back(own);
}

void GameManager::loadConditions(const XmlDocument& document, xmlNode* element,
                                 std::vector<AchievementCondition>& conditions) {
  for (xmlNode* child = element->children; child; child = child->next) {
    if (!XmlDocument::isElement(child, "condition")) continue;
    // "target" holds the kind word, "value" what the condition targets.
    AchievementCondition condition;
    // The text is kept beside its number because saved records carry the target text and are
    // matched by it on load. Changing a value from "60" to "45" therefore orphans the records
    // saved with "60".
    condition.target = document.requiredAttribute(child, "value");
    condition.value = stringToInt(condition.target);
    conditionKindFromWord(document.requiredAttribute(child, "target"), condition.kind);
    // Only level and treasure events test constraints, so conditions nested under other kinds are
    // not read. The recursion follows the nesting of the XML.
    if (condition.kind == ConditionKind::Level || condition.kind == ConditionKind::Treasure) {
      loadConditions(document, child, condition.constraints);
    }
    conditions.push_back(condition);
  }
}

// Turns each non-blank line into an achievement with a single Treasure condition. The name serves
// as both achievement name and target, so it must equal the name passed to treasureFound, blanks
// included.
void GameManager::loadTreasureAchievements(const std::string& file) {
  std::ifstream stream;
  bool fileFound = fileExists(stream, ResourcePaths::instance()->resolve(file, true));
  if (!fileFound) Log::game("Content file not found: %s", file.c_str());
  QUARVL_ASSERT(fileFound);

  static const char whiteSpace[] = " \t\n\v\f\r";
  bool header = true;
  std::string line;
  while (std::getline(stream, line)) {
    size_t first = line.find_first_not_of(whiteSpace);
    // Blank lines are skipped before the header flag is touched, so blank lines at the top do not
    // use it up.
    if (first == std::string::npos) continue;
    size_t last = line.find_last_not_of(whiteSpace);
    // The trim also removes the "\r" of Windows line ends. The line "  gem ,3\r" becomes "gem ,3"
    // and yields the name "gem ".
    line = line.substr(first, last - first + 1);
    // The name is the first field as it stands: a space before the comma stays.
    std::string name = line.substr(0, line.find(','));
    // The header names the gallery's menu file; no treasure carries that name.
    if (!header) checkName(file, "treasure", name, "/");
    header = false;

    Achievement achievement;
    achievement.name = name;
    AchievementCondition condition;
    condition.kind = ConditionKind::Treasure;
    condition.target = name;
    achievement.conditions.push_back(condition);
    achievements.push_back(achievement);
  }
}

void GameManager::loadAchievementDefinitions(const std::string& file) {
  XmlDocument document(XmlDocument::readJoinedContentFile(file), file);
  checkDocument(document, "achievements");
  for (xmlNode* child = document.root()->children; child; child = child->next) {
    if (!XmlDocument::isElement(child, "achievement")) continue;
    Achievement achievement;
    achievement.name = document.requiredAttribute(child, "name");
    checkName(file, "achievement", achievement.name, "/");
    achievement.gameCenterId = XmlDocument::attribute(child, "openFeintId");
    // Here the nested conditions belong to the achievement itself, unlike those of a level's
    // achievement, which only constrain its completion. An achievement left with none is not
    // reached by any condition event, only by unlockAchievement.
    loadConditions(document, child, achievement.conditions);
    achievements.push_back(achievement);
  }
}
