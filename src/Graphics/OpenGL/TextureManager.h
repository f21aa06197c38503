#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Graphics/Color.h"
#include "Misc/IntRect.h"
#include "Misc/Vector2D.h"

class Texture2D;

// One vertex of the batch as GL reads it: 20 bytes, positions at 0, colour
// at 8, texture coordinates (16.16 fixed point) at 12.
struct BatchVertex {
  int16_t x;
  int16_t y;
  int16_t z;
  uint8_t padding[2];
  uint8_t color[4];
  int32_t s;
  int32_t t;
};
static_assert(sizeof(BatchVertex) == 20, "the batch's vertex layout is fixed");

// The texture cache and the sprite batcher in one process-wide object.
// The cache owns every texture under its content name. Quads drawn between
// begin and end are queued in one vertex array and drawn with one call per
// run of quads that share a texture.
class TextureManager {
 public:
  static const int MAX_VERTICES = 20000;
  static const unsigned int NO_TEXTURE = 0xFFFFFFFFu;

  static TextureManager* instance();

  // The cached texture of that name, loaded on first request with clamping
  // and linear filtering, or nearest sampling when linear is false (a
  // cached texture keeps its own). Not retained: users retain what they keep.
  Texture2D* getTexture(const std::string& name, bool keepAlphaMask, bool linear = true);
  // Deletes the cached texture of that name; false when there is none.
  bool removeTexture(const std::string& name);
  // After the GL context was made again: every texture is read again.
  void reloadTextures();

  void begin(bool blend);
  void end();
  void flush();
  // Axis-aligned: destination in screen pixels, source in screen-scaled pixels.
  void batchDraw(Texture2D* texture, const IntRect& destination, const IntRect& source,
                 Color color);
  // Rotated by angle (radians, clockwise on screen) and scaled about origin,
  // a point of the source rectangle that lands on position.
  void batchDraw(Texture2D* texture, const Vector2D& position, const IntRect& source, Color color,
                 float angle, const Vector2D& origin, const Vector2D& scale);

  // Quads written before by the batcher (six vertices each, as the batch
  // holds them), moved by (dx, dy) pixels: the batch gets the vertices
  // batchDraw would write for each quad moved, flushed where it would flush.
  // The moved corners must stay inside the short range.
  void batchQuads(Texture2D* texture, const BatchVertex* quads, int quadCount, int dx, int dy);

  // What the batch and the cache hold now.
  int getVertexCount() const { return vertCount; }
  const BatchVertex* getVertices() const { return vertices; }
  bool isBegun() const { return beginCalled; }
  bool hasTexture(const std::string& name) const { return cache.count(name) != 0; }
  size_t getTextureCount() const { return cache.size(); }

  // Called with every draw call a flush makes (texture, vertices, count,
  // blend), before the call; used to watch the batch's flush points.
  using FlushObserver =
      std::function<void(unsigned int texture, const BatchVertex* vertices, int count, bool blend)>;
  void setFlushObserver(FlushObserver observer) { flushObserver = std::move(observer); }

 private:
  TextureManager();
  TextureManager(const TextureManager&) = delete;
  TextureManager& operator=(const TextureManager&) = delete;

  // Flushes when the texture differs from the current one, and when the
  // queue has no room left for one more quad.
  void prepareQuad(Texture2D* texture);
  void writeQuad(Texture2D* texture, const int16_t corners[8], const IntRect& source, Color color);
  // Sets the texture matrix that maps the padded coordinates onto a
  // texture uploaded at its picture's own size (identity for the rest).
  void applyCoordinateScale(const Texture2D* texture);

  std::map<std::string, Texture2D*> cache;
  unsigned int currentTexture;
  Texture2D* currentObject;
  float matrixScaleS;
  float matrixScaleT;
  BatchVertex vertices[MAX_VERTICES];
  int vertCount;
  bool blend;
  bool beginCalled;
  FlushObserver flushObserver;
};

// The texture cache, made at program start.
extern TextureManager* const textureManager;
