// The level state stream: a check value, the level context's block, then the
// records of the heroes and of every other object that saves values.
#include <cstdint>
#include <exception>
#include <functional>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "Audio/VTSoundEngine.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Core/ObjectRepository.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

// No level state comes near this; a larger stream is not one.
const std::streamsize MAX_STATE_BYTES = 16 << 20;

bool readAll(std::istream& in, std::string& bytes) {
  bytes.clear();
  char buffer[8192];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(bytes.size()) > MAX_STATE_BYTES) return false;
  }
  return true;
}

}  // namespace

int32_t LevelManager::checksum() const {
  // Summed with wrap-around: the value only has to match, never to mean a count.
  uint32_t sum = 0;
  for (int i = 0; i < repository->getCount(); ++i) {
    sum += static_cast<uint32_t>(repository->getObject(i)->savedValueCount());
  }
  return static_cast<int32_t>(sum);
}

void LevelManager::forEachSavedObject(const std::function<void(GameObject*)>& visit) {
  // The heroes first, in load order, then every other object in repository order.
  for (Player* hero : players) {
    if (hero->savedValueCount() > 0) visit(hero);
  }
  for (int i = 0; i < repository->getCount(); ++i) {
    GameObject* object = repository->getObject(i);
    if (!object->isKind(KIND_HERO) && object->savedValueCount() > 0) visit(object);
  }
}

void LevelManager::saveLevelState(std::ostream& out) {
  writeInt32(out, checksum());
  context->writeState(out);
  forEachSavedObject([&](GameObject* object) { object->saveState(out); });
}

void LevelManager::applyLevelState(std::istream& in) {
  context->readState(in);
  forEachSavedObject([&](GameObject* object) { object->loadState(in); });
}

bool LevelManager::loadLevelState(std::istream& in) {
  Log::game("Loading Level State");
  if (!musicName.empty()) VTSoundEngine::instance()->playMusic(musicName, true, false);

  std::string bytes;
  bool readable = readAll(in, bytes);
  std::istringstream stream(bytes);
  int32_t stored = 0;
  if (!readable || !readInt32(stream, stored)) {
    Log::game("No level state to resume from; the level starts fresh");
    return false;
  }
  if (stored != checksum()) {
    Log::game("The level state was saved for another level; the level starts fresh");
    return false;
  }

  // The level as loaded, to go back to when the stream breaks off.
  std::ostringstream fresh;
  saveLevelState(fresh);
  auto restore = [&]() {
    context->getCollectedIds().clear();
    std::istringstream again(fresh.str());
    int32_t skipped = 0;
    readInt32(again, skipped);
    applyLevelState(again);
  };

  try {
    applyLevelState(stream);
  } catch (const std::exception&) {
    restore();
    throw;
  }
  // Every saved level has a life left (game over saves with new lives), so
  // a state without one is damaged and would end the game at once; so is one
  // whose energy limit leaves the heroes no energy.
  bool complete = static_cast<bool>(stream) && stream.peek() == std::char_traits<char>::eof() &&
                  context->getLives() >= 1 && context->getEnergyLimit() >= 1;
  if (!complete) {
    restore();
    Log::game("The level state is damaged or incomplete; the level starts fresh");
    return false;
  }
  return true;
}
