#pragma once

#include <string>
#include <vector>

#include "Misc/IntRect.h"
#include "Shell/Platform.h"

class BMFont;

// A platform message box (an alert, the share sheet, a Game Center view, the
// rating prompt) drawn in the game's own window and style: a stone panel with
// a gold rim, its title and wrapped message in the menus' bitmap font, and a
// row of buttons. It takes the input the shell hands it:
// - a touch (or click) that goes down and comes up on a button chooses it;
// - left and right (up and down too) move the selection, which starts on
//   the default button; A chooses the selection;
// - B or pause chooses the cancel button.
// Positions are drawable pixels from the top left of a game area of the
// given size.
class DialogPanel {
 public:
  DialogPanel(const Platform::MessageBox& box, int width, int height);
  ~DialogPanel();
  DialogPanel(const DialogPanel&) = delete;
  DialogPanel& operator=(const DialogPanel&) = delete;

  // Draws the panel over whatever the frame holds. With ownView it first
  // sets the pixel projection of the area and clears it (for a box shown
  // before the game has set up its view).
  void draw(bool ownView);

  void touchDown(float x, float y);
  void touchUp(float x, float y);
  // A button of the dispatcher's codes going down (the panel acts on presses).
  void press(int code);

  bool isAnswered() const { return answer >= 0; }
  int getAnswer() const { return answer; }
  int getSelected() const { return selected; }
  int getPressed() const { return pressed; }
  const IntRect& getPanel() const { return panel; }
  const IntRect& getButton(size_t index) const { return buttons[index]; }
  size_t buttonCount() const { return buttons.size(); }
  const std::vector<std::string>& getLines() const { return lines; }
  const Platform::MessageBox& getBox() const { return box; }

  // The colours of the game's panels, for tests that read a frame back.
  static const unsigned char STONE[3];
  static const unsigned char GOLD[3];

 private:
  void layout(int width, int height);
  int buttonAt(float x, float y) const;
  int clampIndex(int index) const;

  Platform::MessageBox box;
  BMFont* font;
  int areaWidth;
  int areaHeight;
  float lineHeight;
  IntRect panel;
  std::vector<IntRect> buttons;
  std::vector<std::string> lines;
  int selected;
  int pressed;  // the button a touch went down on; -1 when none
  int answer;
};
