#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Graphics/OpenGL/TextureManager.h"

// A quad of the batch as the batcher wrote it, read back from its vertices.
struct RecordedQuad {
  unsigned int texture;
  int left, top, right, bottom;       // from the corners TL and BR
  int tlX, tlY, trX, trY, blX, blY, brX, brY;
  int32_t sLeft, sRight, tTop, tBottom;  // texture coordinates of TL and BR
  uint8_t color[4];
  bool blend;
};

// Appends the quads of one draw call of the batch.
inline void appendQuads(std::vector<RecordedQuad>& quads, unsigned int texture,
                        const BatchVertex* v, int count, bool blend) {
  for (int i = 0; i + 5 < count; i += 6) {
    // Corners in the order BL, BR, TL, BR, TL, TR.
    const BatchVertex& bl = v[i];
    const BatchVertex& br = v[i + 1];
    const BatchVertex& tl = v[i + 2];
    const BatchVertex& tr = v[i + 5];
    RecordedQuad q;
    q.texture = texture;
    q.left = tl.x;
    q.top = tl.y;
    q.right = br.x;
    q.bottom = br.y;
    q.tlX = tl.x, q.tlY = tl.y, q.trX = tr.x, q.trY = tr.y;
    q.blX = bl.x, q.blY = bl.y, q.brX = br.x, q.brY = br.y;
    q.sLeft = tl.s;
    q.tTop = tl.t;
    q.sRight = br.s;
    q.tBottom = br.t;
    for (int c = 0; c < 4; ++c) q.color[c] = tl.color[c];
    q.blend = blend;
    quads.push_back(q);
  }
}

// Records every quad the batch flushes while it lives. draw runs one batch
// (begin, the drawing, end) and keeps only its quads.
class QuadCapture {
 public:
  QuadCapture() {
    TextureManager::instance()->setFlushObserver(
        [this](unsigned int texture, const BatchVertex* v, int count, bool blend) {
          appendQuads(quads, texture, v, count, blend);
        });
  }
  ~QuadCapture() { TextureManager::instance()->setFlushObserver(nullptr); }
  QuadCapture(const QuadCapture&) = delete;
  QuadCapture& operator=(const QuadCapture&) = delete;

  const std::vector<RecordedQuad>& draw(const std::function<void()>& drawing) {
    quads.clear();
    TextureManager::instance()->begin(true);
    drawing();
    TextureManager::instance()->end();
    return quads;
  }

  std::vector<RecordedQuad> quads;
};
