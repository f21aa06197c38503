#pragma once

#include <SDL.h>

#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/TempDir.h"

// Set-up for running the real program in a test: an empty screen stack, the
// repository's demo content, a scratch documents folder and SDL's video
// system, which is shut down again at the end.
class ProgramRun {
 public:
  ProgramRun() {
    ScreenManager::instance()->removeAll();
    ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
    ResourcePaths::instance()->setDocumentsPath(documents.path());
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  ~ProgramRun() {
    if (started) SDL_Quit();
  }

  TempDir documents;
  bool started = false;
};
