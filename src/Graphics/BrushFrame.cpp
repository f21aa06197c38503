/*
 * Draws a freely chosen source rectangle of one texture into a destination rectangle in the game
 * area. The texture is retained for the object's lifetime and released once in the destructor, so
 * a copied object would release it a second time.
 */
#include "Graphics/BrushFrame.h"

#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/NumberText.h"
#include "Shell/ScreenManager.h"

BrushFrame::BrushFrame(const std::string& pictureName)
    : texture(TextureManager::instance()->getTexture(pictureName, false)) {
  texture->retain();
  texture->setTexParameters(true, true);
}

BrushFrame::~BrushFrame() { texture->release(); }

int BrushFrame::getWidth() const { return static_cast<int>(texture->width); }
int BrushFrame::getHeight() const { return static_cast<int>(texture->height); }

void BrushFrame::draw(const Vector2D& position, const Vector2D& size,
                      const Vector2D& sourcePosition, const Vector2D& sourceSize, Color color) {
  const IntRect& area = ScreenManager::instance()->rectangle;
  // Integer halves keep the offset on whole pixels: a width of 641 gives 320.
  Vector2D p = position + Vector2D(static_cast<float>(area.width / 2), static_cast<float>(area.height / 2));
  if (p.x + size.x < static_cast<float>(area.x) || p.x >= static_cast<float>(area.x + area.width) ||
      p.y + size.y < static_cast<float>(area.y) || p.y >= static_cast<float>(area.y + area.height)) {
    return;
  }
  IntRect destination(clampToInt(p.x), clampToInt(p.y), clampToInt(size.x), clampToInt(size.y));
  IntRect source(clampToInt(sourcePosition.x), clampToInt(sourcePosition.y),
                 clampToInt(sourceSize.x), clampToInt(sourceSize.y));
  // The global tint is multiplied in at draw time, so callers pass their own colour untinted.
  TextureManager::instance()->batchDraw(texture, destination, source,
                                        multiplyColors(color, getGlobalTint()));
}
