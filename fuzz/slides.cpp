// Slide lists (the story, the ending, the credits and the control help).
#include "FuzzSupport.h"
#include "Screens/SlideList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::run([&] {
    Fuzz::useOverlayContent();
    Fuzz::writeContent("Content/fuzz/input.dat", data, size);
    SlideList list;
    list.read("fuzz/input.dat");
  });
  return 0;
}
