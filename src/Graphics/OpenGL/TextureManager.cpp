#include "Graphics/OpenGL/TextureManager.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstddef>

#include "Graphics/OpenGL/Texture2D.h"
#include "Misc/Assert.h"

namespace {

// A corner coordinate as GL_SHORT: truncated toward zero, kept inside the
// 16-bit range (a coordinate outside it would otherwise wrap onto the screen).
int16_t toShort(float value) {
  if (!(value == value)) return 0;  // NaN
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<int16_t>(value);
}

// An integer corner coordinate as GL_SHORT, as toShort would give it.
int16_t shortOf(int value) {
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  return static_cast<int16_t>(value);
}

// A source coordinate in screen-scaled pixels as 16.16 fixed point of the
// padded texture. Unsigned shifts are defined for negative coordinates too
// (a scrolled brush), and wrap by whole textures, which repeat anyway.
int fixedShift(float log2Size) {
  int shift = 16 - static_cast<int>(log2Size);
  if (shift < 0) shift = 0;
  if (shift > 31) shift = 31;
  return shift;
}

int32_t toFixed(int value, int shift) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) << shift);
}

}  // namespace

TextureManager* TextureManager::instance() {
  static TextureManager* manager = new TextureManager();
  return manager;
}

TextureManager* const textureManager = TextureManager::instance();

TextureManager::TextureManager()
    : currentTexture(NO_TEXTURE),
      currentObject(nullptr),
      matrixScaleS(1.0f),
      matrixScaleT(1.0f),
      vertices(),
      vertCount(0),
      blend(true),
      beginCalled(false) {}

Texture2D* TextureManager::getTexture(const std::string& name, bool keepAlphaMask, bool linear) {
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  Texture2D* texture = new Texture2D(name, linear, false, keepAlphaMask);
  cache[name] = texture;
  return texture;
}

bool TextureManager::removeTexture(const std::string& name) {
  auto found = cache.find(name);
  if (found == cache.end()) return false;
  // Quads already queued with this texture are drawn while it still exists.
  if (found->second->glName == currentTexture && vertCount > 0) flush();
  if (found->second == currentObject) currentObject = nullptr;
  delete found->second;
  cache.erase(found);
  return true;
}

void TextureManager::reloadTextures() {
  flush();
  currentTexture = NO_TEXTURE;
  currentObject = nullptr;
  matrixScaleS = 0.0f;  // set again at the next draw, whatever the context holds
  for (auto& entry : cache) entry.second->deleteGlTexture();
  for (auto& entry : cache) entry.second->reloadTexture();
}

void TextureManager::begin(bool blendMode) {
  // Quads queued outside a batch belong to the texture that was current.
  if (vertCount > 0) flush();
  blend = blendMode;
  beginCalled = true;
  currentTexture = NO_TEXTURE;
  currentObject = nullptr;
}

void TextureManager::end() {
  QUARVL_ASSERT(this->beginCalled);
  flush();
  beginCalled = false;
}

void TextureManager::flush() {
  if (vertCount == 0) return;
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (currentObject) currentObject->prepareDraw(vertices, vertCount);
  applyCoordinateScale(currentObject);
  glBindTexture(GL_TEXTURE_2D, currentTexture);
  const char* base = reinterpret_cast<const char*>(vertices);
  glTexCoordPointer(2, GL_FIXED, sizeof(BatchVertex), base + offsetof(BatchVertex, s));
  glVertexPointer(2, GL_SHORT, sizeof(BatchVertex), base + offsetof(BatchVertex, x));
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), base + offsetof(BatchVertex, color));
  if (flushObserver) flushObserver(currentTexture, vertices, vertCount, blend);
  glDrawArrays(GL_TRIANGLES, 0, vertCount);
  vertCount = 0;
}

void TextureManager::applyCoordinateScale(const Texture2D* texture) {
  float s = texture ? texture->coordinateScaleS() : 1.0f;
  float t = texture ? texture->coordinateScaleT() : 1.0f;
  // A context made anew starts with identity: only identity after identity
  // is left alone.
  if (s == 1.0f && t == 1.0f && matrixScaleS == 1.0f && matrixScaleT == 1.0f) return;
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (s != 1.0f || t != 1.0f) glScalef(s, t, 1.0f);
  glMatrixMode(static_cast<GLenum>(mode));
  matrixScaleS = s;
  matrixScaleT = t;
}

void TextureManager::prepareQuad(Texture2D* texture) {
  // A texture deleted and another made may share a GL name: the object
  // tells them apart.
  if (texture->glName != currentTexture || texture != currentObject) {
    flush();
    currentTexture = texture->glName;
    currentObject = texture;
  }
  // Every vertex written must leave the count below MAX_VERTICES; a full
  // queue is drawn and the quad starts the next one.
  if (vertCount + 6 >= MAX_VERTICES) flush();
}

void TextureManager::writeQuad(Texture2D* texture, const int16_t c[8], const IntRect& source,
                               Color color) {
  // c holds the corners TL, TR, BL, BR as x, y pairs.
  const int shiftS = fixedShift(texture->log2Width);
  const int shiftT = fixedShift(texture->log2Height);
  int32_t sL = toFixed(source.x, shiftS);
  int32_t sR = toFixed(source.x + source.width, shiftS);
  int32_t tT = toFixed(source.y, shiftT);
  int32_t tB = toFixed(source.y + source.height, shiftT);
  // Every vertex of the quad shares its colour; the corners differ in
  // position and texture coordinates only. Two triangles: BL, BR, TL, then
  // BR, TL, TR.
  BatchVertex shared;
  shared.z = 0;
  shared.padding[0] = 0;
  shared.padding[1] = 0;
  shared.color[0] = static_cast<uint8_t>(color & 0xFF);
  shared.color[1] = static_cast<uint8_t>((color >> 8) & 0xFF);
  shared.color[2] = static_cast<uint8_t>((color >> 16) & 0xFF);
  shared.color[3] = static_cast<uint8_t>((color >> 24) & 0xFF);
  auto corner = [&shared](int16_t x, int16_t y, int32_t s, int32_t t) {
    BatchVertex v = shared;
    v.x = x;
    v.y = y;
    v.s = s;
    v.t = t;
    return v;
  };
  const BatchVertex tl = corner(c[0], c[1], sL, tT);
  const BatchVertex tr = corner(c[2], c[3], sR, tT);
  const BatchVertex bl = corner(c[4], c[5], sL, tB);
  const BatchVertex br = corner(c[6], c[7], sR, tB);
  BatchVertex* v = vertices + vertCount;
  v[0] = bl;
  v[1] = br;
  v[2] = tl;
  v[3] = br;
  v[4] = tl;
  v[5] = tr;
  vertCount += 6;
}

void TextureManager::batchDraw(Texture2D* texture, const IntRect& d, const IntRect& source,
                               Color color) {
  prepareQuad(texture);
  // Sides this small are exact as floats, and so are their sums: the
  // corners are the integers themselves, kept inside the short range.
  const int exact = 1 << 23;
  auto small = [exact](int value) { return value > -exact && value < exact; };
  if (small(d.x) && small(d.y) && small(d.width) && small(d.height)) {
    const int16_t l = shortOf(d.x);
    const int16_t t = shortOf(d.y);
    const int16_t r = shortOf(d.x + d.width);
    const int16_t b = shortOf(d.y + d.height);
    const int16_t corners[8] = {l, t, r, t, l, b, r, b};
    writeQuad(texture, corners, source, color);
    return;
  }
  float left = static_cast<float>(d.x);
  float top = static_cast<float>(d.y);
  float right = static_cast<float>(d.x) + static_cast<float>(d.width);
  float bottom = static_cast<float>(d.y) + static_cast<float>(d.height);
  const int16_t corners[8] = {toShort(left),  toShort(top),    toShort(right), toShort(top),
                              toShort(left),  toShort(bottom), toShort(right), toShort(bottom)};
  writeQuad(texture, corners, source, color);
}

void TextureManager::batchDraw(Texture2D* texture, const Vector2D& p, const IntRect& source,
                               Color color, float angle, const Vector2D& origin,
                               const Vector2D& scale) {
  prepareQuad(texture);
  // Most quads are not turned: cos 0 and sin 0 are 1 and 0 without asking.
  float cosA = 1.0f;
  float sinA = 0.0f;
  if (angle != 0.0f) {
    cosA = static_cast<float>(std::cos(static_cast<double>(angle)));
    sinA = static_cast<float>(std::sin(static_cast<double>(angle)));
  }
  float w = static_cast<float>(source.width);
  float h = static_cast<float>(source.height);
  float left = (0.0f - origin.x) * scale.x;
  float right = (w - origin.x) * scale.x;
  float top = (0.0f - origin.y) * scale.y;
  float bottom = (h - origin.y) * scale.y;
  const float u[4] = {left, right, left, right};
  const float v[4] = {top, top, bottom, bottom};
  int16_t corners[8];
  for (int i = 0; i < 4; ++i) {
    corners[i * 2] = toShort(p.x + (u[i] * cosA - v[i] * sinA));
    corners[i * 2 + 1] = toShort(p.y + (u[i] * sinA + v[i] * cosA));
  }
  writeQuad(texture, corners, source, color);
}

void TextureManager::batchQuads(Texture2D* texture, const BatchVertex* quads, int quadCount, int dx,
                                int dy) {
  while (quadCount > 0) {
    prepareQuad(texture);
    // As many quads as batchDraw would write before the queue flushes.
    const int room = (MAX_VERTICES - 1 - vertCount) / 6;
    const int n = quadCount < room ? quadCount : room;
    BatchVertex* out = vertices + vertCount;
    for (int i = 0; i < n * 6; ++i) {
      out[i] = quads[i];
      out[i].x = static_cast<int16_t>(quads[i].x + dx);
      out[i].y = static_cast<int16_t>(quads[i].y + dy);
    }
    vertCount += n * 6;
    quads += n * 6;
    quadCount -= n;
  }
}
