#pragma once

#include <string>

#include "GUI/Menu.h"
#include "Misc/TweenParams.h"
#include "Misc/TweenRunner.h"
#include "Misc/Vector2D.h"

// One item of a menu: a rectangle with a name that the menu reports when the
// item is activated. The base kind draws nothing; the kinds below add pictures.
class Menu::Item {
 public:
  Item(int kind, const std::string& name, const Vector2D& position, const Vector2D& size);
  virtual ~Item();

  virtual void update(Menu& menu, float dt);
  virtual void draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
                    TextWriter* font);
  // Whether an active touch lies on the item.
  virtual bool touchUpdate(const Menu& menu, const TouchList& touches);
  // Starts the pulse: the alpha swings 0 to 255 and back, each way taking duration seconds.
  virtual void highlight(float duration);
  virtual void unhighlight();

  // Whether a point (game-area pixels from the top left) lies on the item.
  bool contains(const Menu& menu, const Vector2D& point) const;
  // Whether a finger lifted on the item in this touch update.
  bool liftedOn(const Menu& menu, const TouchList& touches) const;

  tween::TweenParams highlightTween;
  tween::TweenRunner tweenRunner;
  Vector2D position;  // top-left corner relative to the menu, before its scale
  Vector2D size;      // the hit rectangle, before the menu's scale
  bool enabled;
  std::string name;
  bool pressed;
  int kind;
  float screenMargin;  // fraction of the screen kept free when drawn (buttons, check boxes)
  float alpha;         // 0 to 255

 protected:
  // Holds a drawing point inside the screen's margin.
  Vector2D insideMargin(const Vector2D& point) const;
  // The margin that buttons and check boxes keep: wider with the game's wide margins.
  static float drawingMargin();

 private:
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
};

// An invisible touch area.
class Menu::Region : public Menu::Item {
 public:
  Region(const std::string& name, const Vector2D& position, const Vector2D& size);
};
