#pragma once

#include <set>
#include <string>
#include <vector>

#include "Misc/Vector2D.h"
#include "Shell/InputListener.h"

class FrameList;
class Sound;
class TextWriter;

// The item menu of every menu-like screen: items read from a ".mnu" file,
// drawn over an optional background. It registers itself as the input
// listener when built and never acts on a command itself: an activated item
// leaves its name in result ("#EXIT" for B or pause), which the owning screen
// reads in its update, acts on and clears. An item acts only when the finger
// that pressed it lifts inside it; a finger that slides off cancels the press.
// A slider is the exception: it follows the finger that holds it until the
// finger lifts, and left or right move it while it is selected; each change
// of its value leaves its name in result.
class Menu : public InputListener {
 public:
  class Item;
  class Button;
  class Region;
  class Checkbox;
  class Slider;

  // The font every menu writes its texts with.
  static constexpr const char* FONT_NAME = "ui/lucida-bold";

  enum ItemKind { KindButton = 0, KindRegion = 1, KindCheckbox = 2, KindSlider = 3 };

  // A background name of "" for none; the file's own background replaces it.
  // Lines whose item name is in leaveOut are not read.
  Menu(const Vector2D& alignment, const std::string& menuFile, const std::string& backgroundName,
       const std::set<std::string>& leaveOut);
  virtual ~Menu();

  // The pictures a menu of that file shows first: its font's page, its
  // background and its buttons' pictures, in that order (MenuFile.cpp);
  // none when the file does not open. Logs nothing.
  static std::vector<std::string> pictureNames(const std::string& menuFile);
  // Reads the background, the sounds and the items of a menu file (MenuFile.cpp).
  void loadContent(const std::string& menuFile, const std::set<std::string>& leaveOut);
  void update(float dt);
  // Between the batch's begin and end.
  void draw();

  void touchUpdate(const TouchList& touches) override;
  void buttonUpdate(int button, bool pressed, bool wasPressed) override;
  void resetInput() override;

  void activateItem(int index);
  // Takes out and deletes the first item of that name; false when there is none.
  bool removeItem(const std::string& name);
  void setSelected(int index);
  // The background's frame size, or the screen's size without one.
  Vector2D getSize() const;
  // The first item of that name; null when there is none.
  Item* findItem(const std::string& name) const;
  // The game area's size in pixels.
  static Vector2D screenSize();
  // With a hardware controller the selected item pulses.
  static bool controllerInUse();

  Vector2D position;
  Vector2D scale;
  FrameList* background;
  std::vector<Item*> items;  // owned, in file order
  Sound* moveSound;    // owned; may be null
  Sound* selectSound;  // owned; may be null
  std::string result;
  int lastToggleValue;
  int selectedIndex;
  TextWriter* font;

 private:
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  // The index of the next enabled item stepping by +1 or -1; -1 when none.
  int nextEnabled(int step) const;
  void playSelectSound();
  void playMoveSound();
  // A held slider follows the finger; a selected one steps.
  void dragSlider(int index, const TouchList& touches);
  // False when the selected item is not an enabled slider.
  bool stepSlider(int delta);
  void checkNotEmpty() const;
  // Item lines (MenuFile.cpp).
  Item* readItem(const std::vector<std::string>& fields);
  // A button's frames must be -1 or frames of its picture: anything else
  // stops the program, naming the file and the line.
  void checkFrames(const Item* item, int lineNumber) const;

  std::string fileName;
  // A press was cancelled: nothing is pressed again until every finger lifts.
  bool waitingForLift;
  // Whether a controller (or the keyboard) was in use at the last update: a
  // player who takes one up while the menu shows sees the selection pulse,
  // and the pulse stops when the player goes back to touch.
  bool controllerSeen;
};
