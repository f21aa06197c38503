/*
 * Draws the frame that matches the checked flag, which Menu::activateItem toggles.
 */
#include "GUI/MenuCheckbox.h"

#include "Graphics/FrameList.h"

Menu::Checkbox::Checkbox(const std::string& name, const std::string& pictureName,
                         const Vector2D& position)
    : Item(KindCheckbox, name, position, Vector2D()),
      image(new FrameList(pictureName, false)),
      drawPosition(position),
      checked(false) {
  size = image->getFrameSize();
  screenMargin = drawingMargin();
}

Menu::Checkbox::~Checkbox() { delete image; }

void Menu::Checkbox::draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
                          TextWriter*) {
  // Drawing uses drawPosition while hit tests use position. Both start equal, so code that moves
  // the box must change both.
  Vector2D p = insideMargin(menuPosition + drawPosition * menuScale);
  Color color = highlighted ? makeColor(255, 255, 255, static_cast<int>(alpha)) : COLOR_WHITE;
  image->drawTransformed(p, checked ? 1 : 0, 0.0f, color, menuScale);
}
