#include "Core/Collisions.h"

#include <algorithm>
#include <cmath>

#include "Graphics/FrameList.h"
#include "Objects/GameObject.h"

namespace {

// One axis of a box, with whether the sprite is mirrored on it.
struct Span {
  double low;
  double high;
  bool mirrored;
};

Span span(float position, float size, float anchor) {
  double a = static_cast<double>(position) - static_cast<double>(size) * anchor;
  double b = static_cast<double>(position) + static_cast<double>(size) * (1.0 - anchor);
  if (a <= b) return Span{a, b, false};
  return Span{b, a, true};
}

struct Box {
  Span x;
  Span y;
};

Box boxOf(const GameObject* object) {
  Vector2D p = object->getPosition();
  Vector2D s = object->getSize();
  Vector2D a = object->getAnchor();
  return Box{span(p.x, s.x, a.x), span(p.y, s.y, a.y)};
}

// The overlap of two boxes; false when it is empty on either axis.
bool intersect(const Box& a, const Box& b, Box& overlap) {
  overlap.x = Span{std::max(a.x.low, b.x.low), std::min(a.x.high, b.x.high), false};
  overlap.y = Span{std::max(a.y.low, b.y.low), std::min(a.y.high, b.y.high), false};
  return overlap.x.low < overlap.x.high && overlap.y.low < overlap.y.high;
}

// An object whose sprite can be read pixel by pixel.
struct Sprite {
  const GameObject* object;
  const FrameList* image;
  Box box;
  double pixelWidth;   // tiles per sprite pixel
  double pixelHeight;
  int columns;
  int rows;

  // The alpha of the sprite pixel under a point of the overlap.
  int alphaAt(double x, double y) const {
    int column = pixelIndex((x - box.x.low) / pixelWidth, columns, box.x.mirrored);
    int row = pixelIndex((y - box.y.low) / pixelHeight, rows, box.y.mirrored);
    return image->getAlpha(column, row, object->getFrame());
  }

  // Truncated, kept inside the frame (rounding can reach the far edge),
  // counted from the far edge on a mirrored axis.
  static int pixelIndex(double offset, int count, bool mirrored) {
    int index = offset <= 0.0 ? 0 : static_cast<int>(std::min(offset, static_cast<double>(count - 1)));
    return mirrored ? count - 1 - index : index;
  }
};

// False for an object that cannot be tested by pixels: invisible, without
// an image, or with an empty frame.
bool spriteOf(const GameObject* object, const Box& box, Sprite& sprite) {
  const FrameList* image = object->getImage();
  if (!object->isVisible() || !image) return false;
  if (image->getFrameWidth() <= 0 || image->getFrameHeight() <= 0) return false;
  sprite.object = object;
  sprite.image = image;
  sprite.box = box;
  sprite.columns = image->getFrameWidth();
  sprite.rows = image->getFrameHeight();
  sprite.pixelWidth = (box.x.high - box.x.low) / sprite.columns;
  sprite.pixelHeight = (box.y.high - box.y.low) / sprite.rows;
  return sprite.pixelWidth > 0.0 && sprite.pixelHeight > 0.0;
}

// Walks the overlap row by row in steps of the given size; true at the
// first sample the test accepts. Samples are counted, not summed, so the
// walk ends however far from the origin the objects are.
template <typename Test>
bool walk(const Box& overlap, double stepX, double stepY, Test test) {
  for (long row = 0;; ++row) {
    double y = overlap.y.low + static_cast<double>(row) * stepY;
    if (!(y < overlap.y.high)) break;
    for (long column = 0;; ++column) {
      double x = overlap.x.low + static_cast<double>(column) * stepX;
      if (!(x < overlap.x.high)) break;
      if (test(x, y)) return true;
    }
  }
  return false;
}

}  // namespace

bool objectsCollide(const GameObject* a, const GameObject* b) {
  Box boxA = boxOf(a);
  Box boxB = boxOf(b);
  Box overlap;
  if (!intersect(boxA, boxB, overlap)) return false;
  Sprite spriteA;
  Sprite spriteB;
  if (!spriteOf(a, boxA, spriteA) || !spriteOf(b, boxB, spriteB)) return true;
  // The finer sprite sets the grid.
  double stepX = std::min(spriteA.pixelWidth, spriteB.pixelWidth);
  double stepY = std::min(spriteA.pixelHeight, spriteB.pixelHeight);
  return walk(overlap, stepX, stepY, [&](double x, double y) {
    return spriteA.alphaAt(x, y) > 9 && spriteB.alphaAt(x, y) > 9;
  });
}

bool objectHitsRect(const GameObject* object, const Vector2D& corner, const Vector2D& size) {
  Box box = boxOf(object);
  Box rect{Span{corner.x, static_cast<double>(corner.x) + size.x, false},
           Span{corner.y, static_cast<double>(corner.y) + size.y, false}};
  Box overlap;
  if (!intersect(box, rect, overlap)) return false;
  Sprite sprite;
  if (!spriteOf(object, box, sprite)) return true;
  return walk(overlap, sprite.pixelWidth, sprite.pixelHeight,
              [&](double x, double y) { return sprite.alphaAt(x, y) > 99; });
}

bool objectOverlapsRect(const GameObject* object, const Vector2D& centre, const Vector2D& size) {
  if (!object->isVisible()) return false;
  Box rect{span(centre.x, size.x, 0.5f), span(centre.y, size.y, 0.5f)};
  Box overlap;
  return intersect(boxOf(object), rect, overlap);
}
