/*
 * Counts down to the next shot and stores that countdown through EnemyRecord.
 */
#include "Objects/Enemies/ShotTimer.h"

#include "Objects/Enemies/EnemyRecord.h"

namespace ShotTimer {

bool due(float& timer, float delay, float dt) {
  timer -= dt;
  if (timer > 0.0f) return false;
  timer = delay;
  return true;
}

void save(std::ostream& out, bool active, bool visible, float timer) {
  EnemyRecord::writeEmitter(out, active, visible, timer);
}

void load(std::istream& in, bool& active, bool& visible, float& timer, float delay) {
  EnemyRecord::readEmitter(in, active, visible, timer, delay);
  // Without this cap, a larger stored value would hold back the first shot beyond one delay.
  if (timer > delay) timer = delay;
}

}  // namespace ShotTimer
