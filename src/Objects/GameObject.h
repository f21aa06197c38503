#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Graphics/Color.h"
#include "Misc/Vector2D.h"

class Environment;
class FrameList;
class LevelContext;

// The root of everything that lives in a level: heroes, enemies, pick-ups,
// doors, triggers and decor. Positions and sizes are in tiles of the level's
// tile layer, x to the right and y downwards. The base holds the placement
// and drawing state they share, a default sprite draw, the test that keeps
// far objects asleep and empty defaults for the optional operations.
class GameObject {
 public:
  GameObject();
  virtual ~GameObject();

  // The identity of an object whose removal is remembered across plays of
  // the level; 0 for objects that cannot be collected.
  virtual int32_t persistentId();
  // Puts the object into its already-taken state.
  virtual void setCollected();
  virtual void update(float dt, LevelContext* level) = 0;
  // Draws the current frame of the image at the position, culled against the view.
  virtual void draw(LevelContext* level);
  // How many values saveState writes; objects with 0 are never saved.
  virtual int32_t savedValueCount();
  // Classes that report values override both; the base stops the program.
  virtual void saveState(std::ostream& out);
  virtual void loadState(std::istream& in);

  int getKind() const { return kind; }
  bool isKind(int k) const { return kind == k; }
  Vector2D getPosition() const { return position; }
  void setPosition(const Vector2D& p) { position = p; }
  Vector2D getSize() const { return size; }
  Vector2D getAnchor() const { return anchor; }
  float getAngle() const { return angle; }
  FrameList* getImage() const { return image; }
  int getFrame() const { return frame; }
  Color getColour() const { return colour; }
  bool isActive() const { return active; }
  void setActive(bool value) { active = value; }
  bool isVisible() const { return visible; }
  void setVisible(bool value) { visible = value; }
  bool isNear() const { return nearFlag; }
  Vector2D getViewSize() const { return viewSize; }

  // Size and anchor become those of the current image's frames.
  void fitToImage(Environment* env);
  // Whether a sprite at the screen position (pixels from the centre of the
  // game area), of the screen size (negative mirrors) and anchor lies wholly
  // outside the game area.
  bool isOutsideView(const Vector2D& screenPosition, const Vector2D& screenSize,
                     const Vector2D& spriteAnchor) const;
  // Whether the object is near enough to the camera to be updated and drawn.
  void updateNearFlag(Environment* env);

  // The id of a collectable object from its class prefix ("ScoreObject ",
  // "SmashableObject ") and its position. Only the low 8 bits of the
  // truncated coordinates count, so positions 256 tiles apart share an id.
  static int32_t positionId(const std::string& prefix, const Vector2D& position);

 protected:
  int32_t kind;
  Vector2D position;  // of the anchor point
  Vector2D size;      // drawn size; a negative component mirrors
  Vector2D anchor;    // fractions of the size; (0, 0) top left
  float angle;        // radians; the base draw does not use it
  FrameList* image;   // not owned by the base
  int32_t frame;
  bool active;
  bool visible;
  Color colour;
  Vector2D viewSize;  // game-area pixels at construction
  bool nearFlag;

 private:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
};
