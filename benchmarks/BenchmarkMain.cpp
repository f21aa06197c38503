// The benchmarks draw on a real, small GLES 1.1 context (SDL offscreen on
// Mesa's llvmpipe unless a display is given) with the repository's demo content.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CountedIteration.h"
#include "FramesOnce.h"
#include "LoadOnce.h"

#include "Shell/ResourcePaths.h"
#include "support/TestGlContext.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  ResourcePaths::instance()->setHiRes(true);
  TestGlContext gl(64, 64);
  if (!gl.ok()) return 1;
  gl.setupPixelProjection();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  // --load-once=game|pictures|baseline [width height objects]: one load of a generated
  // level, for benchmarks/load-instructions.sh.
  if (argc >= 2 && std::strncmp(argv[1], "--load-once=", 12) == 0) {
    int width = argc >= 5 ? std::atoi(argv[2]) : 2000;
    int height = argc >= 5 ? std::atoi(argv[3]) : 200;
    int objects = argc >= 5 ? std::atoi(argv[4]) : 400;
    return loadOnce(argv[1] + 12, width, height, objects);
  }
  // --frames-once=LEVEL [frames]: frames of a demo level, for
  // benchmarks/frame-instructions.sh.
  if (argc >= 2 && std::strncmp(argv[1], "--frames-once=", 14) == 0) {
    return framesOnce(argv[1] + 14, argc >= 3 ? std::atoi(argv[2]) : 60);
  }
  // --frames-wall=LEVEL [frames]: the same frames timed, one line of figures.
  if (argc >= 2 && std::strncmp(argv[1], "--frames-wall=", 14) == 0) {
    return framesWall(argv[1] + 14, argc >= 3 ? std::atoi(argv[2]) : 600);
  }
  // --frame-levels: the levels of the frame benchmark, one a line.
  if (argc >= 2 && std::strcmp(argv[1], "--frame-levels") == 0) {
    for (const std::string& level : frameLevels()) std::printf("%s\n", level.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CountedIteration::report();
  return 0;
}
