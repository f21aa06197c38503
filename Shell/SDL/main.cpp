// Entry point: read the options, start SDL and run the application.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Audio/AudioDecoder.h"
#include "Audio/VTSoundEngine.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ShellOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ShellOptions options = parseShellOptions(
      arguments, [](const char* name) { return std::getenv(name); }, QUARVL_DEFAULT_CONTENT);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quarvl: %s\n\n%s", options.error.c_str(),
                 shellUsage("quarvl", QUARVL_DEFAULT_CONTENT).c_str());
    return 2;
  }
  if (options.showHelp) {
    std::printf("%s", shellUsage("quarvl", QUARVL_DEFAULT_CONTENT).c_str());
    return 0;
  }

  ResourcePaths* paths = ResourcePaths::instance();
  paths->setBundlePath(options.contentFolder);
  paths->setDocumentsPath(options.documentsFolder);
  paths->ensureDocumentsFolder();

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "quarvl: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  // The music decoder (FFmpeg's libraries) loads after the first frame.
  AudioDecoder::setLoadsInBackground(true);
  int status = 0;
  {
    ShellApp app(options);
    if (app.start()) {
      app.run();
    } else {
      app.quit();
      status = 1;
    }
  }
  // The sound device is closed before the program ends.
  VTSoundEngine::destroyInstance();
  SDL_Quit();
  return status;
}
