/*
 * Holds the live objects and two queues of requests. Adding and removing only fill the queues, so
 * code walking the live list by index is undisturbed until commit applies both, removals first.
 */
#include "Core/ObjectRepository.h"

#include <algorithm>

#include "Misc/Assert.h"
#include "Objects/GameObject.h"

ObjectRepository::ObjectRepository() {}

ObjectRepository::~ObjectRepository() {
  for (GameObject* object : objects) delete object;
  for (GameObject* object : pendingAdds) delete object;
}

void ObjectRepository::addObject(GameObject* object) {
  if (object) pendingAdds.push_back(object);
}

void ObjectRepository::removeObject(GameObject* object) {
  if (object) pendingRemoves.push_back(object);
}

void ObjectRepository::commit() {
  std::set<GameObject*> done;
  // With A, B, C live, B asked to go and D waiting, the list becomes A, C, D: later objects move
  // down an index.
  for (GameObject* object : pendingRemoves) {
    if (!done.insert(object).second) continue;
    auto live = std::remove(objects.begin(), objects.end(), object);
    auto waiting = std::remove(pendingAdds.begin(), pendingAdds.end(), object);
    // This must be settled before the erases, which invalidate both iterators. Until then the
    // pointer is only compared, never followed, so a request for an object not held here does no
    // harm.
    bool held = live != objects.end() || waiting != pendingAdds.end();
    objects.erase(live, objects.end());
    pendingAdds.erase(waiting, pendingAdds.end());
    if (held) delete object;
  }
  pendingRemoves.clear();
  objects.insert(objects.end(), pendingAdds.begin(), pendingAdds.end());
  pendingAdds.clear();
}

GameObject* ObjectRepository::getObject(int index) const {
  QUARVL_ASSERT(index >= 0 && index < getCount());
  return objects[static_cast<size_t>(index)];
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
void ObjectRepository::switchObjects(int i, int j) {
  QUARVL_ASSERT(i != j && i >= 0 && i < this->objects.size() && j >= 0 &&
                j < this->objects.size());
  std::swap(objects[static_cast<size_t>(i)], objects[static_cast<size_t>(j)]);
}
#pragma GCC diagnostic pop

void ObjectRepository::applyCollectedItems(const std::set<int32_t>& ids) {
  for (GameObject* object : objects) {
    // An id of 0 means the object has none. Objects still waiting to join are not visited, so
    // commit has to come first.
    int32_t id = object->persistentId();
    if (id != 0 && ids.count(id)) object->setCollected();
  }
}
