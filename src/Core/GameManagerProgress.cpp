// The progress that lasts from level to level, and the record stream that
// saves it with the achievement state.
//
// The stream: int32 -1 (this layout's mark); a record with the game's
// version; records "key/value" for the progress fields; "END"; the achievement
// records "name/none" or "name/kind/target"; "END"; per level file a record
// "collectedItems:file", an int32 count and that many int32 ids; "END". The
// older layout starts with int32 score, currentStage, currentLevel and a
// noPlays byte in place of the mark, the version and the field records.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>

#include "Core/GameManager.h"
#include "Core/ProgressHost.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"
#include "Misc/Utilities.h"

namespace {

const std::string endMark = "END";

struct AchievementRecord {
  std::string name;
  std::string word;
  std::string target;
};

// Everything a stream holds, read before any of it is applied.
struct StreamContent {
  std::optional<int32_t> score, tapjoyPoints, lives, energyLimit, fighterEnergy, magicianEnergy,
      currentStage, currentLevel, tours, facebookBonusTaken;
  std::optional<float> peakJumpAcceleration;
  std::optional<bool> noPlays;
  std::vector<AchievementRecord> achievementRecords;
  std::vector<std::pair<std::string, std::vector<int32_t>>> collected;
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The leading number of the text as a float; none when the text holds no
// finite number a float can carry.
std::optional<float> leadingFloat(const std::string& text) {
  errno = 0;
  double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

// Reads the records of one section up to "END" (or an empty record) and
// hands each to the reader, which may read more of the stream; false when
// the stream fails before the section ends.
template <typename Reader>
bool readSection(std::istream& stream, Reader read) {
  while (true) {
    std::string record = readRecord(stream);
    if (stream.fail()) return false;
    if (record.empty() || record == endMark) return true;
    if (!read(record)) return false;
  }
}

bool readFieldRecords(std::istream& stream, StreamContent& content) {
  return readSection(stream, [&](const std::string& record) {
    std::vector<std::string> fields = split(record, '/');
    if (fields.size() < 2) return true;
    const std::string& key = fields[0];
    const std::string& value = fields[1];
    std::optional<int32_t>* integer = nullptr;
    if (key == "score") integer = &content.score;
    else if (key == "tapjoyPoints") integer = &content.tapjoyPoints;
    else if (key == "lives") integer = &content.lives;
    else if (key == "energyLimit") integer = &content.energyLimit;
    else if (key == "fighterEnergy") integer = &content.fighterEnergy;
    else if (key == "magicianEnergy") integer = &content.magicianEnergy;
    else if (key == "currentStage") integer = &content.currentStage;
    else if (key == "currentLevel") integer = &content.currentLevel;
    else if (key == "tours") integer = &content.tours;
    if (integer) {
      *integer = stringToInt(value);
    } else if (key == "magicianPeakJumpAcceleration") {
      std::optional<float> number = leadingFloat(value);
      if (number) content.peakJumpAcceleration = number;
    } else if (key == "noPlays") {
      content.noPlays = isTrue(value);
    } else if (key == "facebookBonusTaken") {
      content.facebookBonusTaken = stringToInt(value) != 0 ? 1 : 0;
    }
    return true;
  });
}

bool readOldHeader(std::istream& stream, int32_t score, StreamContent& content) {
  int32_t stage = 0;
  int32_t level = 0;
  uint8_t noPlays = 0;
  if (!readInt32(stream, stage) || !readInt32(stream, level) || !readByte(stream, noPlays)) {
    return false;
  }
  content.score = score;
  content.currentStage = stage;
  content.currentLevel = level;
  content.noPlays = noPlays != 0;
  return true;
}

bool readAchievementRecords(std::istream& stream, StreamContent& content) {
  return readSection(stream, [&](const std::string& record) {
    // name "/" word, then "/" target; the target is everything after the
    // second "/", so a target holding a "/" survives.
    size_t first = record.find('/');
    if (first == std::string::npos) return true;
    size_t second = record.find('/', first + 1);
    AchievementRecord entry;
    entry.name = record.substr(0, first);
    if (second == std::string::npos) {
      entry.word = record.substr(first + 1);
      if (entry.word != "none") return true;
    } else {
      entry.word = record.substr(first + 1, second - first - 1);
      entry.target = record.substr(second + 1);
    }
    content.achievementRecords.push_back(entry);
    return true;
  });
}

bool readCollectedItems(std::istream& stream, StreamContent& content) {
  return readSection(stream, [&](const std::string& record) {
    // The file name is everything after the first ":".
    size_t colon = record.find(':');
    if (colon == std::string::npos || record.compare(0, colon, "collectedItems") != 0) return true;
    int32_t count = 0;
    if (!readInt32(stream, count)) return false;
    std::vector<int32_t> ids;
    // The count is not trusted: ids are read until it is reached or the stream ends.
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!readInt32(stream, id)) return false;
      ids.push_back(id);
    }
    content.collected.emplace_back(record.substr(colon + 1), std::move(ids));
    return true;
  });
}

bool readStream(std::istream& stream, StreamContent& content) {
  int32_t mark = 0;
  if (!readInt32(stream, mark)) return false;
  if (mark == -1) {
    readRecord(stream);  // the version of the game that wrote it
    if (stream.fail() || !readFieldRecords(stream, content)) return false;
  } else if (!readOldHeader(stream, mark, content)) {
    return false;
  }
  return readAchievementRecords(stream, content) && readCollectedItems(stream, content);
}

template <typename T>
void applyField(const std::optional<T>& value, T& field) {
  if (value) field = *value;
}

}  // namespace

void GameManager::addScore(int32_t amount) {
  int64_t total = static_cast<int64_t>(score) + amount;
  if (total > INT32_MAX) total = INT32_MAX;
  if (total < INT32_MIN) total = INT32_MIN;
  score = static_cast<int32_t>(total);
  scoreChanged();
  host->coinsChanged(score);
}

void GameManager::scoreChanged() {
  bool marked = false;
  for (Achievement& achievement : achievements) {
    for (AchievementCondition& condition : achievement.conditions) {
      if (condition.kind == ConditionKind::GameScore && !condition.satisfied &&
          condition.value <= score) {
        condition.satisfied = true;
        marked = true;
      }
    }
  }
  if (marked) updateAchievements(1);
}

void GameManager::addTours(int32_t amount) {
  int64_t total = static_cast<int64_t>(tours) + amount;
  if (total > INT32_MAX) total = INT32_MAX;
  tours = total < 0 ? 0 : static_cast<int32_t>(total);
}

bool GameManager::save(std::ostream& stream) {
  writeInt32(stream, -1);
  std::string version = host->getVersion();
  writeRecord(stream, version.substr(0, ProgressRecords::maxRecordLength));
  writeRecord(stream, "score/" + intToString(score));
  writeRecord(stream, "tapjoyPoints/" + intToString(tapjoyPoints));
  writeRecord(stream, "lives/" + intToString(lives));
  writeRecord(stream, "energyLimit/" + intToString(energyLimit));
  writeRecord(stream, "magicianPeakJumpAcceleration/" + floatToString(magicianPeakJumpAcceleration));
  writeRecord(stream, "fighterEnergy/" + intToString(fighterEnergy));
  writeRecord(stream, "magicianEnergy/" + intToString(magicianEnergy));
  writeRecord(stream, "currentStage/" + intToString(currentStage));
  writeRecord(stream, "currentLevel/" + intToString(currentLevel));
  writeRecord(stream, std::string("noPlays/") + (noPlays ? "true" : "false"));
  writeRecord(stream, "tours/" + intToString(tours));
  writeRecord(stream, "facebookBonusTaken/" + intToString(facebookBonusTaken));
  writeRecord(stream, endMark);

  for (const Achievement& achievement : achievements) {
    if (achievement.conditions.empty()) {
      writeRecord(stream, achievement.name + "/none");
      continue;
    }
    for (const AchievementCondition& condition : achievement.conditions) {
      if (!condition.satisfied || condition.kind == ConditionKind::Achievement) continue;
      writeRecord(stream, achievement.name + "/" + conditionKindWord(condition.kind) + "/" +
                              condition.target);
    }
  }
  writeRecord(stream, endMark);

  for (const auto& entry : collectedItems) {
    // Without its record the ids could not be told apart from the next entry.
    if (!writeRecord(stream, "collectedItems:" + entry.first)) continue;
    writeInt32(stream, static_cast<int32_t>(entry.second.size()));
    for (int32_t id : entry.second) writeInt32(stream, id);
  }
  writeRecord(stream, endMark);
  return stream.good();
}

bool GameManager::skipStream(std::istream& stream) {
  StreamContent content;
  return readStream(stream, content);
}

bool GameManager::load(std::istream& stream) {
  StreamContent content;
  if (!readStream(stream, content)) {
    Log::game("Progress stream is damaged or incomplete; progress kept as it was");
    return false;
  }

  applyField(content.score, score);
  applyField(content.tapjoyPoints, tapjoyPoints);
  applyField(content.lives, lives);
  applyField(content.energyLimit, energyLimit);
  applyField(content.peakJumpAcceleration, magicianPeakJumpAcceleration);
  applyField(content.fighterEnergy, fighterEnergy);
  applyField(content.magicianEnergy, magicianEnergy);
  applyField(content.currentStage, currentStage);
  applyField(content.currentLevel, currentLevel);
  applyField(content.noPlays, noPlays);
  applyField(content.tours, tours);
  applyField(content.facebookBonusTaken, facebookBonusTaken);
  if (!isValidPosition(currentStage, currentLevel)) {
    // Saved with other content: the position would index past the flow.
    Log::game("Saved position %d/%d is not in the game flow; using %d/%d", currentStage,
              currentLevel, furthestStage, furthestLevel);
    currentStage = furthestStage;
    currentLevel = furthestLevel;
  }

  for (Achievement& achievement : achievements) {
    achievement.achieved = false;
    for (AchievementCondition& condition : achievement.conditions) condition.satisfied = false;
  }
  for (const AchievementRecord& record : content.achievementRecords) {
    if (record.word == "none") {
      unlockAchievement(record.name);
      continue;
    }
    ConditionKind kind;
    if (!conditionKindFromWord(record.word, kind) || kind == ConditionKind::Achievement) continue;
    for (Achievement& achievement : achievements) {
      if (achievement.name != record.name) continue;
      for (AchievementCondition& condition : achievement.conditions) {
        if (condition.kind == kind && condition.target == record.target) condition.satisfied = true;
      }
    }
  }
  updateAchievements(0);

  for (const auto& entry : content.collected) {
    if (entry.second.empty()) continue;
    collectedItems[entry.first].insert(entry.second.begin(), entry.second.end());
  }
  return true;
}
