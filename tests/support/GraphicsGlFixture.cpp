/*
 * Puts the shared texture batch, screen manager and game into a known state before each test.
 * While a test runs, the batch's flush observer fills quads and drawCalls. Teardown then detaches
 * the observer, closes an open batch and releases what texture() retained, in that order.
 */
#include "support/GraphicsGlFixture.h"

#include <GLES/gl.h>

#include "Graphics/Color.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

// GoogleTest runs TearDown even when an ASSERT ends SetUp early, so previousScale needs a value
// from the start.
GraphicsGlFixture::GraphicsGlFixture(int width, int height)
    : gl(width, height), batch(TextureManager::instance()), previousScale(1.0f) {}

void GraphicsGlFixture::SetUp() {
  ASSERT_TRUE(gl.ok());
  ASSERT_EQ(batch->getTextureCount(), 0u) << "a test before left textures in the cache";
  gl.setupPixelProjection();
  ScreenManager::instance()->rectangle = IntRect(0, 0, gl.width(), gl.height());
  previousScale = Game::instance()->screenScale;
  Game::instance()->screenScale = 1.0f;
  setGlobalTint(COLOR_WHITE);
  glDisable(GL_DEPTH_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  batch->setFlushObserver([this](unsigned int name, const BatchVertex* v, int count, bool blend) {
    drawCalls.push_back(count);
    appendQuads(quads, name, v, count, blend);
  });
}

void GraphicsGlFixture::TearDown() {
  // The observer captures this fixture, so it must not outlive it; what end() flushes below goes
  // unrecorded.
  batch->setFlushObserver(nullptr);
  if (batch->isBegun()) batch->end();
  for (Texture2D* t : retained) t->release();
  retained.clear();
  Game::instance()->screenScale = previousScale;
  setGlobalTint(COLOR_WHITE);
  EXPECT_EQ(batch->getTextureCount(), 0u) << "the test left textures in the cache";
}

Texture2D* GraphicsGlFixture::texture(const std::string& name, bool keepAlphaMask) {
  Texture2D* t = batch->getTexture(name, keepAlphaMask);
  // Each call adds one reference and one list entry, so a name fetched twice is also released
  // twice.
  t->retain();
  retained.push_back(t);
  return t;
}

void GraphicsGlFixture::drawBatch(const std::function<void()>& drawing) {
  // Only quads is emptied; drawCalls keeps growing over all batches of a test.
  quads.clear();
  batch->begin(true);
  drawing();
  batch->end();
}

void GraphicsGlFixture::clear(uint32_t rgba) {
  // For example, 0x80FF0000 gives red 0, green 0, blue 1 and alpha 128/255.
  glClearColor(static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
               static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>(rgba >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GraphicsGlFixture::setScreenScale(float scale) { Game::instance()->screenScale = scale; }
