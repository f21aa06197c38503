#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Graphics/OpenGL/TextureManager.h"
#include "support/QuadCapture.h"
#include "support/ContentFolder.h"
#include "support/TestGlContext.h"

// A real GL context of the given size with the game's pixel projection and
// the screen manager's game area set to it, GL state as the screen stack
// sets it for drawing, a scratch content folder, screen scale 1 and a white
// tint. Every quad the batch flushes is recorded. At the end every texture
// the test left in the cache is removed, so the next test starts empty.
class GraphicsGlFixture : public testing::Test {
 protected:
  explicit GraphicsGlFixture(int width = 64, int height = 64);
  void SetUp() override;
  void TearDown() override;

  // A texture from the cache, retained; released again at the end.
  class Texture2D* texture(const std::string& name, bool keepAlphaMask = false);
  // Forgets the quads recorded so far, then records those of one batch.
  void drawBatch(const std::function<void()>& drawing);
  // Clears the frame to a colour (red in the low byte).
  void clear(uint32_t rgba);
  uint32_t pixel(int x, int y) const { return gl.readPixel(x, y); }
  void setScreenScale(float scale);

  TestGlContext gl;
  ContentFolder content;
  TextureManager* batch;
  std::vector<RecordedQuad> quads;
  std::vector<int> drawCalls;  // vertices of each draw call

 private:
  std::vector<class Texture2D*> retained;
  float previousScale;
};
