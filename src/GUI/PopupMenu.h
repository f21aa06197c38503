#pragma once

#include <string>
#include <vector>

#include "Graphics/Color.h"
#include "Misc/Vector2D.h"
#include "Shell/InputListener.h"

class FrameList;
class Sound;
class TextWriter;

// One row of a popup menu, written by the owner.
struct PopupMenuItem {
  std::string id;     // what result becomes when the row is chosen
  std::string label;  // the row's text
  int frame = 0;      // frame of the row picture behind the text
  bool pressed = false;
  bool enabled = true;
};

// A vertical list shown over a screen: a header picture with a title, one
// row per item and a footer picture, laid out by a key=value ".ini" file.
// While registered it takes the input and leaves its outcome in result: ""
// for nothing yet, "#EXIT" when dismissed (B, pause, or a touch beside it),
// else the id of the chosen row. A row is chosen by lifting the finger on
// it; sliding off a row lets it go.
class PopupMenu : public InputListener {
 public:
  PopupMenu(const Vector2D& position, const std::string& iniFile);
  virtual ~PopupMenu();

  // Registers with (true) or leaves (false) the input dispatcher.
  void setActive(bool active);
  bool isActive() const { return active; }
  void clearItems();
  void update(float dt);
  // Into the batch the owner has begun.
  void draw();
  void setSelected(int index) { selected = index; }

  void touchUpdate(const TouchList& touches) override;
  void buttonUpdate(int button, bool pressed, bool wasPressed) override;
  void resetInput() override;

  // The menu's top-left corner and size in screen-centred pixels.
  Vector2D topLeft() const;
  Vector2D size() const;
  // The row a point (game-area pixels) lies on; -1 for none.
  int rowAt(const Vector2D& point) const;
  // Whether the three pictures are there; without them nothing is drawn or touched.
  bool hasPictures() const { return headerImage && footerImage && itemsImage; }

  bool active;
  Vector2D position;
  Vector2D scale;
  TextWriter* titleFont;
  TextWriter* itemFont;
  FrameList* headerImage;
  FrameList* footerImage;
  FrameList* itemsImage;
  float leftMargin;
  Color titleColor;
  Color disabledColor;
  Color normalColor;
  Color highlightColor;
  std::string title;
  std::vector<PopupMenuItem> items;
  int selected;
  std::string result;
  int touchedIndex;
  Sound* switchSound;  // owned; may be null
  Sound* selectSound;  // owned; may be null

 private:
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  void readIniFile(const std::string& iniFile);
  // Local position of a game-area point relative to the menu's top left.
  Vector2D local(const Vector2D& point) const;
  void playSelectSound();
  void playSwitchSound();

  bool waitingForLift;
};
