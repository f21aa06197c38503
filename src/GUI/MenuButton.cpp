/*
 * Draws a button's picture and the label below it. The constructor takes the hit rectangle from
 * the picture's frame size, so touches match the unscaled picture.
 */
#include "GUI/MenuButton.h"

#include "Graphics/FrameList.h"
#include "Graphics/TextWriter.h"

Menu::Button::Button(const std::string& name, const std::string& pictureName, int normalFrame,
                     int pressedFrame, const Vector2D& position, const std::string& text)
    : Item(KindButton, name, position, Vector2D()),
      image(new FrameList(pictureName, false)),
      normalFrame(normalFrame),
      pressedFrame(pressedFrame),
      extraValue(-1.0f),
      text(text) {
  // The base is built before the picture is loaded, so it gets an empty size that is filled in
  // here.
  size = image->getFrameSize();
  screenMargin = drawingMargin();
}

Menu::Button::~Button() { delete image; }

Vector2D Menu::Button::getSize() const { return image->getFrameSize(); }

void Menu::Button::draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
                        TextWriter* font) {
  Vector2D p = insideMargin(menuPosition + position * menuScale);
  int frame = (pressed || highlighted) ? pressedFrame : normalFrame;
  // Hiding the picture does not hide the label, which is drawn below either way.
  if (frame != -1) {
    image->drawTransformed(p, frame, 0.0f, makeColor(255, 255, 255, static_cast<int>(alpha)),
                           menuScale);
  }
  if (text.empty() || !font) return;
  Vector2D frameSize = image->getFrameSize();
  float labelHeight = font->measureText(text).y;
  // For a frame of 100 by 40 and a label 20 high, the label's centre is p + (50, 50), so its box
  // starts at the picture's lower edge.
  Vector2D centre = p + Vector2D(0.5f * frameSize.x, frameSize.y + 0.5f * labelHeight);
  Color color = enabled ? COLOR_WHITE : makeColor(127, 127, 127, 255);
  font->drawTextInBox(centre, text, color, Vector2D(0.5f, 0.5f), Vector2D(0.8f, 0.8f));
}
