#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <vector>

#include "Core/ProgressRecords.h"
#include "Objects/GameObject.h"

// A level object whose every part a test sets: placement, kind, image and
// frame, what it does in its update, and the values it saves (int32 each,
// savedValueCount of them). It counts its updates and draws.
class ProbeObject : public GameObject {
 public:
  explicit ProbeObject(int objectKind = 0, const Vector2D& at = Vector2D()) {
    kind = objectKind;
    position = at;
  }

  void place(const Vector2D& at, const Vector2D& objectSize, const Vector2D& objectAnchor) {
    position = at;
    size = objectSize;
    anchor = objectAnchor;
  }
  void setImage(FrameList* picture, int frameIndex = 0) {
    image = picture;
    frame = frameIndex;
  }
  void setNear(bool value) { nearFlag = value; }

  void update(float dt, LevelContext* level) override {
    ++updates;
    if (onUpdate) onUpdate(dt, level);
  }
  void draw(LevelContext*) override { ++draws; }

  int32_t savedValueCount() override { return static_cast<int32_t>(values.size()); }
  void saveState(std::ostream& out) override {
    for (int32_t v : values) writeInt32(out, v);
  }
  void loadState(std::istream& in) override {
    for (int32_t& v : values) readInt32(in, v);
  }

  std::function<void(float, LevelContext*)> onUpdate;
  std::vector<int32_t> values;
  int updates = 0;
  int draws = 0;
};
