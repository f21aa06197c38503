#pragma once

#include <string>

#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "support/GraphicsGlFixture.h"
#include "support/WavFile.h"

// Menus, popups and the HUD on a 400 x 300 game area with a scratch content
// folder: pictures with their frame grids and a small font under the name
// the menus use ("ui/lucida-bold": every printable character 10 x 12 with
// advance 12, line height 16). Touches and buttons go through the real input dispatcher,
// which starts every test with no listener, no button held and no touch down.
class UiGlFixture : public GraphicsGlFixture {
 protected:
  UiGlFixture() : GraphicsGlFixture(400, 300) {}

  void SetUp() override {
    GraphicsGlFixture::SetUp();
    Game* game = Game::instance();
    previousController = game->controllerType;
    previousWide = game->wideMargins;
    game->controllerType = 0;
    game->wideMargins = false;
    resetInput();
    writeFont("ui/lucida-bold");
    writeSound("audio/select");
    writeSound("audio/click");
  }
  void TearDown() override {
    Game::instance()->controllerType = previousController;
    Game::instance()->wideMargins = previousWide;
    GraphicsGlFixture::TearDown();
  }

  static void resetInput() {
    InputDispatcher* input = InputDispatcher::instance();
    input->dispatchTouches(TouchList());
    input->clearButtons();
  }

  // A picture of columns x rows frames of w x h, each frame a colour of its
  // own (frame i has red 10 + i), with its ".dim".
  void writeFrames(const std::string& name, int w, int h, int columns = 1, int rows = 1,
                   float anchorX = 0.0f, float anchorY = 0.0f) {
    PngSpec spec = rgbaPicture(w * columns, h * rows, 0xFFFFFFFFu);
    for (int y = 0; y < h * rows; ++y) {
      for (int x = 0; x < w * columns; ++x) {
        int frame = (y / h) * columns + x / w;
        spec.samples[(y * w * columns + x) * 4] = 10 + frame;
      }
    }
    content.writePicture(name, spec);
    content.writeScaled(name + ".dim", std::to_string(columns) + "," + std::to_string(rows) + "," +
                                           std::to_string(anchorX) + "," + std::to_string(anchorY) +
                                           "\n");
  }

  // A short tone as a sound effect (name + ".wav" in the plain folder).
  void writeSound(const std::string& name) {
    WavFile wav;
    wav.data = sineSamples(440.0, 0.05, wav.sampleRate, 1, 16);
    content.writePlain(name + ".wav", wav.bytes());
  }

  // Every printable character a 10 x 12 glyph with advance 12; line height 16.
  void writeFont(const std::string& name) {
    std::string chars;
    for (int code = 32; code < 127; ++code) {
      chars += "<char id=\"" + std::to_string(code) +
               "\" x=\"0\" y=\"0\" width=\"10\" height=\"12\" xoffset=\"0\" yoffset=\"0\" "
               "xadvance=\"12\"/>\n";
    }
    content.writePlain(name + ".fnt",
                       "<?xml version=\"1.0\"?>\n<font>\n"
                       "<common lineHeight=\"16\" base=\"12\" scaleW=\"16\" scaleH=\"16\"/>\n"
                       "<chars count=\"95\">\n" + chars + "</chars>\n</font>\n");
    content.writePicture(name + ".png", rgbaPicture(16, 16, 0xFFFFFFFFu));
  }

  // One finger at a game-area pixel (origin top left), down or lifting there.
  static void touch(float x, float y, bool down = true) {
    InputDispatcher::instance()->dispatchTouches({TouchPoint(Vector2D(x, y), down)});
  }
  static void tap(float x, float y) {
    touch(x, y, true);
    touch(x, y, false);
  }
  static void press(int button) {
    InputDispatcher::instance()->setButton(button, true);
    InputDispatcher::instance()->setButton(button, false);
  }

 private:
  int previousController = 0;
  bool previousWide = false;
};
