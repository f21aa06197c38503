/*
 * Gives level objects their shared placement state, a culled sprite draw, a near test and an id
 * hashed from a position. Drawing converts tiles to view pixels and drops sprites wholly outside
 * the view size taken at construction. The near test compares squared distances with a limit
 * cached once for all objects, recomputed when the tile size or game area changes. Size and anchor
 * follow the current image, which animated objects replace frame by frame.
 */
#include "Objects/GameObject.h"

#include <cmath>

#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Assert.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Shell/ScreenManager.h"

namespace {

// The squared near distance, with what it was computed from: kept while the
// tile size and the game area stay the same, so far objects cost nothing
// and a level with other tiles still wakes what it shows.
struct NearThreshold {
  float value = 0.0f;
  int tileWidth = 0;
  int tileHeight = 0;
  int areaWidth = 0;
  int areaHeight = 0;
};
NearThreshold nearThreshold;

Vector2D gameAreaSize() {
  const IntRect& area = ScreenManager::instance()->rectangle;
  return Vector2D(static_cast<float>(area.width), static_cast<float>(area.height));
}

// Truncation toward zero, then the low byte.
unsigned char lowByte(float v) {
  return static_cast<unsigned char>(static_cast<unsigned int>(truncateToInt(v)) & 0xFFu);
}

}  // namespace

// An object counts as near until its first updateNearFlag.
GameObject::GameObject()
    : kind(0), position(0.0f, 0.0f), size(1.0f, 1.0f), anchor(0.5f, 0.5f), angle(0.0f),
      image(nullptr), frame(0), active(true), visible(true), colour(COLOR_WHITE),
      viewSize(gameAreaSize()), nearFlag(true) {}

GameObject::~GameObject() {}

int32_t GameObject::persistentId() { return 0; }

void GameObject::setCollected() {}

int32_t GameObject::savedValueCount() { return 0; }

void GameObject::saveState(std::ostream&) { QUARVL_ASSERT(false); }

void GameObject::loadState(std::istream&) { QUARVL_ASSERT(false); }

void GameObject::draw(LevelContext* level) {
  if (!image || !level || !level->getEnvironment()) return;
  Environment* env = level->getEnvironment();
  Vector2D p = env->worldToView(position);
  Vector2D s = env->tilesToPixels(size);
  if (isOutsideView(p, s, anchor)) return;
  image->drawSized(p, s, 0.0f, frame, colour);
}

// Overwrites both size components, so a caller that mirrors by a negative size has to negate again
// afterwards. Without an image the old size and anchor stay.
void GameObject::fitToImage(Environment* env) {
  if (!image || !env) return;
  size.x = static_cast<float>(image->getFrameWidth()) / static_cast<float>(env->getTileWidth());
  size.y = static_cast<float>(image->getFrameHeight()) / static_cast<float>(env->getTileHeight());
  anchor = image->getAnchor();
}

void GameObject::showAnimationFrame(const Animation& animation, Environment* env) {
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  fitToImage(env);
}

bool GameObject::isOutsideView(const Vector2D& screenPosition, const Vector2D& screenSize,
                               const Vector2D& spriteAnchor) const {
  Vector2D s = screenSize;
  Vector2D a = spriteAnchor;
  // A mirrored sprite is turned into the same rectangle with a positive size: at x 100, width -40
  // and anchor 0.25 become 40 and 0.75, which spans 70 to 110.
  if (s.x < 0.0f) {
    s.x = -s.x;
    a.x = 1.0f - a.x;
  }
  if (s.y < 0.0f) {
    s.y = -s.y;
    a.y = 1.0f - a.y;
  }
  Vector2D o = s * a;
  const Vector2D& p = screenPosition;
  float halfW = viewSize.x / 2.0f;
  float halfH = viewSize.y / 2.0f;
  return p.x - o.x + s.x < -halfW || p.x - o.x >= halfW || p.y - o.y + s.y < -halfH ||
         p.y - o.y >= halfH;
}

void GameObject::updateNearFlag(Environment* env) {
  if (!env) return;
  const IntRect& area = ScreenManager::instance()->rectangle;
  NearThreshold& t = nearThreshold;
  if (t.value == 0.0f || t.tileWidth != env->getTileWidth() ||
      t.tileHeight != env->getTileHeight() || t.areaWidth != area.width ||
      t.areaHeight != area.height) {
    Vector2D v = env->pixelsToTiles(gameAreaSize());
    // 9/16 is 0.75 squared, so the near radius is three quarters of the game area's diagonal: 20
    // by 15 tiles give 625 * 0.5625 = 351.5625, a radius of 18.75 tiles.
    t.value = (v.x * v.x + v.y * v.y) * 9.0f * 0.0625f;
    t.tileWidth = env->getTileWidth();
    t.tileHeight = env->getTileHeight();
    t.areaWidth = area.width;
    t.areaHeight = area.height;
  }
  // The factor scales a squared distance, so 4 doubles the radius and 9 triples it.
  float m = 1.0f;
  if (kind == KIND_WALKING_ENEMY || kind == KIND_FIRE || kind == KIND_FLYING_ENEMY) {
    m = 4.0f;
  } else if (kind == KIND_SOUND_SOURCE) {
    m = 9.0f;
  }
  Vector2D d = position - env->getPosition();
  nearFlag = d.x * d.x + d.y * d.y < t.value * m;
}

int32_t GameObject::positionId(const std::string& prefix, const Vector2D& position) {
  std::string bytes = prefix;
  bytes.push_back(static_cast<char>(lowByte(position.x)));
  bytes.push_back(' ');
  bytes.push_back(static_cast<char>(lowByte(position.y)));
  uint32_t h = 0;
  for (char c : bytes) {
    // The signed shift copies a set top bit down, 0x80000000 becoming 0xE0000000; an unsigned
    // shift would yield other ids.
    uint32_t shiftedRight = static_cast<uint32_t>(static_cast<int32_t>(h) >> 2);
    uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    h ^= (h << 5) + shiftedRight + value;
  }
  // The remainder changes only 0xFFFFFFFF, to 0, and the subtraction then wraps: a hash of 0 gives
  // -2147483647.
  uint32_t id = (h % 0xFFFFFFFFu) - 0x7FFFFFFFu;
  return static_cast<int32_t>(id);
}
