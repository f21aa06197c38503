#pragma once

#include <string>
#include <vector>

#include "Graphics/Color.h"
#include "Misc/IntRect.h"
#include "Misc/Vector2D.h"
#include "Shell/InputDispatcher.h"
#include "Shell/InputListener.h"

class Texture2D;

// One circular touch area of the on-screen pad, indexed by its button code.
struct GamePadButton {
  Vector2D centre;      // screen pixels
  float radius = 0.0f;  // pixels
  IntRect source;       // its picture in the pad texture; all zero when it has none
  IntRect destination;  // where the picture goes: the source size centred on centre
  bool down = false;    // held according to the last touch update
  bool changed = false; // a touch update has set down since the last flush
  bool enabled = false; // the button exists on the pad
  bool noImage = true;  // never drawn
  int code = 0;         // the code sent to the input dispatcher
};

// The on-screen game pad of a level: touches become button states. The
// stick's four directions go to the input dispatcher at once; every other
// button waits for flushButtons, which the level screen calls first thing in
// each update, so a press and release between two updates is not seen.
class GamePad {
 public:
  static GamePad* instance();
  // Deletes the pad; the next instance() lays one out anew (tests).
  static void destroyInstance();
  virtual ~GamePad();

  virtual void touchUpdate(const TouchList& touches);
  void flushButtons();
  void loadTexture();
  void unloadTexture();
  void draw();

  // What draw puts on the screen, in order: nothing while a hardware
  // controller is in use, else the buttons with a picture (A, B, the stick).
  struct Quad {
    IntRect source;
    IntRect destination;
    Color color;
  };
  std::vector<Quad> quadsToDraw() const;

  const GamePadButton& getButton(int code) const { return buttons[code]; }
  float getStickMargin() const { return stickMargin; }
  // The texture taken by loadTexture, and its name; null and empty while none is held.
  Texture2D* getTexture() const { return texture; }
  const std::string& getTextureName() const { return textureName; }

 private:
  GamePad();
  // Lays the buttons out from the screen's size; waits while it has none.
  void layOut();
  void addButton(int code, const Vector2D& centre, float radius, const IntRect& source);
  void sendStick(const Vector2D& value);

  GamePadButton buttons[BUTTON_COUNT];
  float stickMargin;
  bool laidOut;
  Texture2D* texture;
  std::string textureName;
};
