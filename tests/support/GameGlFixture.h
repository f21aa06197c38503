#pragma once

#include "support/GameFixture.h"
#include "support/Screenshot.h"
#include "support/TestGlContext.h"

// The game fixture on a real 960 x 640 GL context with 8-bit channels, so
// that its frames can be read back and compared.
class GameGlFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ScreenManager::instance()->setupView();
  }
  Screenshot frame() const { return Screenshot::ofFrame(gl.width(), gl.height()); }

  TestGlContext gl{960, 640};
};
