#pragma once

#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "support/TestGlContext.h"

// The repository's demo content (high resolution, screen scale 1) on a real
// GL context while it lives, for tests of objects that load their pictures,
// such as the heroes. Their suites need "Gl" in the name.
class DemoContent {
 public:
  DemoContent()
      : previousBundle(ResourcePaths::instance()->getBundlePath()),
        previousHiRes(ResourcePaths::instance()->isHiRes()),
        previousScale(Game::instance()->screenScale) {
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
    ResourcePaths::instance()->setHiRes(true);
    Game::instance()->screenScale = 1.0f;
  }
  ~DemoContent() {
    ResourcePaths::instance()->setBundlePath(previousBundle);
    ResourcePaths::instance()->setHiRes(previousHiRes);
    Game::instance()->screenScale = previousScale;
  }
  bool ok() const { return gl.ok(); }

 private:
  TestGlContext gl;
  std::string previousBundle;
  bool previousHiRes;
  float previousScale;
};
