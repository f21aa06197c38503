#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Misc/PropertyMap.h"
#include "Misc/Vector2D.h"

class GameObject;

// Owns every object of a running level in one ordered list, which is the
// update and draw order. Objects are never added or removed while the list
// is walked: both are queued and carried out together by commit.
class ObjectRepository {
 public:
  ObjectRepository();
  // Deletes the live objects and the ones still waiting to join.
  ~ObjectRepository();

  void addObject(GameObject* object);
  void removeObject(GameObject* object);
  // Takes out and deletes the objects asked to go, then appends the new ones
  // in the order they were asked for. A second request for the same object,
  // or a request for one still waiting to join (which then never joins), is
  // carried out once; a request for an object the repository does not hold
  // is dropped.
  void commit();

  int getCount() const { return static_cast<int>(objects.size()); }
  GameObject* getObject(int index) const;
  // Swaps two live objects (the level keeps its heroes last with it).
  void switchObjects(int i, int j);
  // Puts every live object whose persistent id is in the set into its taken state.
  void applyCollectedItems(const std::set<int32_t>& ids);

  // The object factory: makes the object that a TMX object's "type"
  // property names, at its position and size in tiles, and queues it to
  // join at the next commit. An unknown type is logged and makes nothing.
  // Returns the new object, or null.
  GameObject* createObject(const Vector2D& position, const Vector2D& size,
                           const PropertyMap& properties);

 private:
  ObjectRepository(const ObjectRepository&) = delete;
  ObjectRepository& operator=(const ObjectRepository&) = delete;

  std::vector<GameObject*> objects;
  std::vector<GameObject*> pendingAdds;
  std::vector<GameObject*> pendingRemoves;
};
