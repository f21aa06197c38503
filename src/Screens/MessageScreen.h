#pragma once

#include <string>
#include <vector>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"
#include "Shell/InputListener.h"

class TextWriter;

// The modal message box: a text centred on the screen over the screens
// below, closed by A, B, X or pause (pressed or released) or by a tap (on
// the lift). It takes the input from the moment it is made until it is
// deleted, fade-out included. Texts wider than the screen's margins are
// wrapped at spaces; a line feed starts a new line.
class MessageScreen : public GameScreen, public InputListener {
 public:
  MessageScreen(const Vector2D& alignment, const std::string& text);
  ~MessageScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void draw(float dt) override;

  void touchUpdate(const TouchList& touches) override;
  void buttonUpdate(int button, bool pressed, bool wasPressed) override;
  void resetInput() override {}

  // The lines the text is drawn in with the loaded font.
  std::vector<std::string> lines() const;

  Vector2D alignment;
  Vector2D textPosition;
  std::string text;
  bool touchArmed;

 private:
  MessageScreen(const MessageScreen&) = delete;
  MessageScreen& operator=(const MessageScreen&) = delete;

  TextWriter* font;
};
