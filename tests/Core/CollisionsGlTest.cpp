// The collision tests on real sprites: boxes are half-open, objects that
// cannot be tested by pixels collide by their boxes, the pixel tests count
// alpha above 9 (object against object) and above 99 (object against
// rectangle), and mirrored sprites are read from their far edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Core/Collisions.h"
#include "Graphics/FrameList.h"
#include "support/GraphicsGlFixture.h"
#include "support/ProbeObject.h"

namespace {

// Owns the pictures and objects of a test and hands out bare pointers to them, good until
// TearDown. The vectors hold unique_ptrs, so when one grows it moves the owners and not what they
// own, and pointers given out earlier stay valid.
class CollisionsGl : public GraphicsGlFixture {
 protected:
  // A 2 x 2 sprite whose left column has alpha `left` and right column `right`.
  FrameList* sprite(const std::string& name, int left, int right) {
    PngSpec spec = rgbaPicture(2, 2, 0);
    // Keeps the size and pixel format of the spec but replaces its samples; without this the new
    // ones would be added behind the old.
    spec.samples.clear();
    for (int y = 0; y < 2; ++y) {
      // Four samples a pixel, row by row: with left 255 and right 0, a row is 255 255 255 255,
      // then 255 255 255 0. The colour stays white, so cases differ in alpha alone.
      for (int x = 0; x < 2; ++x) {
        for (int c = 0; c < 3; ++c) spec.samples.push_back(255);
        spec.samples.push_back(x == 0 ? left : right);
      }
    }
    // Written before the FrameList is made, which finds the picture by this name.
    content.writePicture(name, spec);
    images.emplace_back(new FrameList(name, true));
    return images.back().get();
  }
  FrameList* uniform(const std::string& name, int alpha) { return sprite(name, alpha, alpha); }
  // An RGB picture: no alpha mask at all.
  FrameList* maskless() {
    content.writePicture("rgb.png", rgbPicture(2, 2, 0xFFFFFF));
    images.emplace_back(new FrameList("rgb.png", true));
    return images.back().get();
  }

  // An object with its top-left corner at (x, y), of the given size, anchor (0, 0).
  ProbeObject* object(float x, float y, float w, float h, FrameList* image = nullptr,
                      bool visible = true) {
    objects.emplace_back(new ProbeObject());
    ProbeObject* o = objects.back().get();
    // A negative width reaches to the left of x: at (1, 0) with width -1 the box covers x from 0
    // to 1 and the picture is mirrored.
    o->place(Vector2D(x, y), Vector2D(w, h), Vector2D(0.0f, 0.0f));
    o->setImage(image);
    o->setVisible(visible);
    return o;
  }

  // The objects go first because they were given bare pointers to the frame lists. Both go before
  // the base class takes down the graphics setup they were made under.
  void TearDown() override {
    objects.clear();
    images.clear();
    GraphicsGlFixture::TearDown();
  }

  // Declared before the objects, so that destruction of the members, which runs in reverse order,
  // also drops the objects first.
  std::vector<std::unique_ptr<FrameList>> images;
  std::vector<std::unique_ptr<ProbeObject>> objects;
};

// The test is a call kept for later: its objects are made when runCases gets to the case. The
// lambdas capture local variables by reference, so a table has to run within the function that
// built it.
struct Case {
  const char* what;
  std::function<bool()> test;
  bool expected;
};

// A mismatch does not end the loop, so one run shows every failing case by its name.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.test(), c.expected) << c.what;
}

}  // namespace

TEST_F(CollisionsGl, ObjectAgainstObject) {
  FrameList* opaque = uniform("opaque.png", 255);
  FrameList* clear = uniform("clear.png", 0);
  FrameList* nine = uniform("nine.png", 9);
  FrameList* ten = uniform("ten.png", 10);
  // Stretched over a 1 x 1 object, the opaque column covers x from 0 to 0.5 and the transparent
  // one 0.5 to 1. The half-width objects below each lie over one of them.
  FrameList* leftOnly = sprite("left.png", 255, 0);
  FrameList* noMask = maskless();

  // A mirrored sprite: its box is [0, 1] x [0, 1], drawn with the picture's
  // transparent right column on the left.
  ProbeObject* mirrored = object(1, 0, -1, 1, leftOnly);
  // The same picture unmirrored over the same box.
  ProbeObject* plain = object(0, 0, 1, 1, leftOnly);

  // Pixels are compared only when both objects are visible and have an image. That is why a clear
  // sprite collides with an object without an image, and two clear sprites collide when one is
  // invisible. Otherwise both must be opaque enough at a shared point, so alpha 9 fails even
  // against 255. The small patch spans 0.6 to 0.85, wholly inside the transparent column, so
  // overlapping boxes are not enough.
  std::vector<Case> cases = {
      {"boxes sharing an edge", [&] { return objectsCollide(object(0, 0, 1, 1), object(1, 0, 1, 1)); }, false},
      {"boxes apart", [&] { return objectsCollide(object(0, 0, 1, 1, opaque), object(3, 3, 1, 1, opaque)); }, false},
      {"boxes overlap, no images", [&] { return objectsCollide(object(0, 0, 1, 1), object(0.5f, 0.5f, 1, 1)); }, true},
      {"one without an image decides by boxes",
       [&] { return objectsCollide(object(0, 0, 1, 1, clear), object(0.5f, 0.5f, 1, 1)); }, true},
      {"an invisible transparent sprite collides by its box",
       [&] { return objectsCollide(object(0, 0, 1, 1, clear, false), object(0.5f, 0, 1, 1, clear)); }, true},
      {"opaque sprites overlapping",
       [&] { return objectsCollide(object(0, 0, 1, 1, opaque), object(0.5f, 0.5f, 1, 1, opaque)); }, true},
      {"transparent against opaque",
       [&] { return objectsCollide(object(0, 0, 1, 1, clear), object(0.5f, 0, 1, 1, opaque)); }, false},
      {"a picture without an alpha mask reads 0",
       [&] { return objectsCollide(object(0, 0, 1, 1, noMask), object(0.5f, 0, 1, 1, opaque)); }, false},
      {"alpha 9 in both", [&] { return objectsCollide(object(0, 0, 1, 1, nine), object(0, 0, 1, 1, nine)); }, false},
      {"alpha 9 against opaque", [&] { return objectsCollide(object(0, 0, 1, 1, nine), object(0, 0, 1, 1, opaque)); }, false},
      {"alpha 10 in both", [&] { return objectsCollide(object(0, 0, 1, 1, ten), object(0, 0, 1, 1, ten)); }, true},
      {"unmirrored: the opaque column is on the left",
       [&] { return objectsCollide(plain, object(0, 0, 0.5f, 1, opaque)); }, true},
      {"mirrored: the left half shows the transparent column",
       [&] { return objectsCollide(mirrored, object(0, 0, 0.5f, 1, opaque)); }, false},
      {"mirrored: the right half shows the opaque column",
       [&] { return objectsCollide(mirrored, object(0.5f, 0, 0.5f, 1, opaque)); }, true},
      {"a small opaque patch over the transparent column",
       [&] { return objectsCollide(object(0, 0, 1, 1, leftOnly), object(0.6f, 0.6f, 0.25f, 0.25f, opaque)); }, false},
  };
  runCases(cases);
}

TEST_F(CollisionsGl, ObjectAgainstRectangle) {
  FrameList* ninetyNine = uniform("n99.png", 99);
  FrameList* hundred = uniform("n100.png", 100);
  FrameList* leftOnly = sprite("left.png", 255, 0);
  FrameList* clear = uniform("clear.png", 0);
  // The rectangle is given by its corner and size: (0.5, 0) with size (0.5, 1) covers just the
  // transparent column, while 0.25 to 0.35 lies within the opaque one. In the last case, swapping
  // the edges of a negative size would turn (1, 1) with (-1, -1) into the object's whole box and
  // make it a hit.
  std::vector<Case> cases = {
      {"alpha 99 does not count", [&] { return objectHitsRect(object(0, 0, 1, 1, ninetyNine), Vector2D(0, 0), Vector2D(1, 1)); }, false},
      {"alpha 100 counts", [&] { return objectHitsRect(object(0, 0, 1, 1, hundred), Vector2D(0, 0), Vector2D(1, 1)); }, true},
      {"the rectangle over the transparent column only",
       [&] { return objectHitsRect(object(0, 0, 1, 1, leftOnly), Vector2D(0.5f, 0), Vector2D(0.5f, 1)); }, false},
      {"the rectangle over the opaque column",
       [&] { return objectHitsRect(object(0, 0, 1, 1, leftOnly), Vector2D(0.25f, 0.25f), Vector2D(0.1f, 0.1f)); }, true},
      {"an invisible object by its box", [&] { return objectHitsRect(object(0, 0, 1, 1, clear, false), Vector2D(0.5f, 0.5f), Vector2D(1, 1)); }, true},
      {"no image: by its box", [&] { return objectHitsRect(object(0, 0, 1, 1), Vector2D(0.5f, 0.5f), Vector2D(1, 1)); }, true},
      {"touching edges", [&] { return objectHitsRect(object(0, 0, 1, 1), Vector2D(1, 0), Vector2D(1, 1)); }, false},
      {"a negative size is taken as it is and covers nothing",
       [&] { return objectHitsRect(object(0, 0, 1, 1), Vector2D(1, 1), Vector2D(-1, -1)); }, false},
  };
  runCases(cases);
}

TEST_F(CollisionsGl, ObjectOverlapsACentredRectangleByBoxesOnly) {
  // Fully transparent, yet it overlaps in the first case, so alpha plays no part in this test.
  FrameList* clear = uniform("clear.png", 0);
  // Here the position is the middle of the rectangle: (1, 1) with size (1, 1) covers 0.5 to 1.5
  // and reaches the object's corner, and centre 1.5 starts at exactly 1 and misses. The sign of
  // the size does not matter, unlike in objectHitsRect. Visibility differs too: an invisible
  // object is never overlapped here, while objectHitsRect falls back to its box.
  std::vector<Case> cases = {
      {"a transparent sprite still overlaps", [&] { return objectOverlapsRect(object(0, 0, 1, 1, clear), Vector2D(1, 1), Vector2D(1, 1)); }, true},
      {"an invisible object never does", [&] { return objectOverlapsRect(object(0, 0, 1, 1, clear, false), Vector2D(0.5f, 0.5f), Vector2D(1, 1)); }, false},
      {"a negative size as the positive one", [&] { return objectOverlapsRect(object(0, 0, 1, 1), Vector2D(1, 1), Vector2D(-1, -1)); }, true},
      {"touching edges", [&] { return objectOverlapsRect(object(0, 0, 1, 1), Vector2D(1.5f, 0.5f), Vector2D(1, 1)); }, false},
      {"a mirrored object's box", [&] { return objectOverlapsRect(object(1, 0, -1, 1), Vector2D(0.25f, 0.5f), Vector2D(0.5f, 0.5f)); }, true},
  };
  runCases(cases);
}
