/*
 * Cuts a texture into a grid of equal frames and draws one of them, or part of one, as a sprite.
 * The layout comes from a dimensions file or from an atlas description; after that the draw
 * methods all go through drawRegion, while getAlpha answers for single pixels, and both find the
 * frame by the same column and row arithmetic. The texture is retained on construction and
 * released in the destructor. The alpha mask is obtained from the texture and is not freed here.
 */
#include "Graphics/FrameList.h"

#include <utility>

#include "Graphics/FrameDescriptions.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"

FrameList::FrameList(const std::string& pictureName, bool keepAlphaMask)
    : texture(nullptr), frameWidth(0), frameHeight(0), alphaMask(nullptr) {
  FrameLayout layout = readDimensionsFile(ResourcePaths::instance()->resolve(pictureName + ".dim"));
  columns = layout.columns;
  rows = layout.rows;
  anchor = layout.anchor;
  // At screen scale 1 and above the texture is asked for without linear filtering, below 1 with
  // it.
  bool nearest = Game::instance()->screenScale >= 1.0f;
  attachTexture(pictureName, keepAlphaMask, !nearest);
  if (nearest) texture->setTexParameters(false, false);
  // Fractions of a pixel are cut off: a texture 100 wide in 3 columns has frames of 33.
  frameWidth = static_cast<int>(texture->width / static_cast<float>(columns));
  frameHeight = static_cast<int>(texture->height / static_cast<float>(rows));
}

FrameList::FrameList(const std::string& frameName, const std::string& atlasName,
                     bool keepAlphaMask)
    : texture(nullptr), alphaMask(nullptr) {
  std::string path = ResourcePaths::instance()->resolve(atlasName + ".info");
  FrameLayout layout;
  AtlasLookup lookup = readAtlasFile(path, frameName, Game::instance()->screenScale, layout);
  if (lookup == AtlasLookup::FileMissing) {
    Log::game("Atlas description not found: %s (%s)%s", (atlasName + ".info").c_str(), path.c_str(),
              ContentWhere::suffix().c_str());
  }
  bool fileFound = lookup != AtlasLookup::FileMissing;
  QUARVL_ASSERT(fileFound);
  if (lookup == AtlasLookup::NameMissing) {
    Log::game("Atlas description %s has no frame named \"%s\"%s", path.c_str(), frameName.c_str(),
              ContentWhere::suffix().c_str());
  }
  bool frameFound = lookup == AtlasLookup::Found;
  QUARVL_ASSERT(frameFound);
  // If execution goes on after a failed lookup, the layout still has a frame size of 0, and
  // drawRegion then draws nothing.
  columns = layout.columns;
  rows = layout.rows;
  anchor = layout.anchor;
  regionOrigin = layout.regionOrigin;
  frameWidth = layout.frameWidth;
  frameHeight = layout.frameHeight;
  attachTexture(atlasName, keepAlphaMask, true);
}

void FrameList::attachTexture(const std::string& pictureName, bool keepAlphaMask, bool linear) {
  texture = TextureManager::instance()->getTexture(pictureName, keepAlphaMask, linear);
  texture->retain();
  alphaMask = texture->getAlphaMask();
}

FrameList::~FrameList() { texture->release(); }

Vector2D FrameList::getFrameSize() const {
  return Vector2D(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
}

void FrameList::drawFrame(const Vector2D& position, int frame, const Vector2D& scale) {
  drawRegion(position, scale * getFrameSize(), IntRect(0, 0, frameWidth, frameHeight), 0.0f, frame,
             COLOR_WHITE);
}

void FrameList::drawSized(const Vector2D& position, const Vector2D& size, float angle, int frame,
                          Color color) {
  drawRegion(position, size, IntRect(0, 0, frameWidth, frameHeight), angle, frame, color);
}

void FrameList::drawTransformed(const Vector2D& position, int frame, float angle, Color color,
                                const Vector2D& scale) {
  drawRegion(position, scale * getFrameSize(), IntRect(0, 0, frameWidth, frameHeight), angle, frame,
             color);
}

void FrameList::drawRegion(const Vector2D& position, const Vector2D& size, const IntRect& source,
                           float angle, int frame, Color color) {
  const IntRect& area = ScreenManager::instance()->rectangle;
  Vector2D p = position + Vector2D(static_cast<float>(area.width) * 0.5f,
                                   static_cast<float>(area.height) * 0.5f);
  // These edges serve the visibility test only; the draw itself goes by position, pivot and scale.
  int left = clampToInt(p.x - size.x * anchor.x);
  int right = clampToInt(p.x + size.x * (1.0f - anchor.x));
  int top = clampToInt(p.y - size.y * anchor.y);
  int bottom = clampToInt(p.y + size.y * (1.0f - anchor.y));
  // A negative size puts the right edge to the left of the left one; swapped, they suit the test
  // below.
  if (size.x < 0.0f) std::swap(left, right);
  if (size.y < 0.0f) std::swap(top, bottom);
  if (right < 0 || left >= area.width || bottom < 0 || top >= area.height) return;
  // Must come before the divisions by the frame size below.
  if (frameWidth <= 0 || frameHeight <= 0) return;
  // The readers refuse frame numbers outside the sheet; one that slips
  // through draws nothing rather than a stray part of the texture.
  if (frame < 0 || frame >= getFrameCount()) return;

  // The pivot is in unscaled frame pixels: a 64-pixel frame with anchor 0.5 has it at 32.
  Vector2D pivot(anchor.x * static_cast<float>(frameWidth), anchor.y * static_cast<float>(frameHeight));
  // The scale comes from the whole frame even when source is narrower. A half-filled slider passes
  // the full track size with half the source width, and its fill is not stretched.
  Vector2D scale(size.x / static_cast<float>(frameWidth), size.y / static_cast<float>(frameHeight));
  // Frames run row by row: in a grid of 4 columns, frame 6 is in column 2 of row 1, both counted
  // from 0.
  int column = frame % columns;
  int row = frame / columns;
  int sourceX = clampToInt(static_cast<float>(static_cast<long long>(frameWidth) * column + source.x) +
                           regionOrigin.x);
  int sourceY = clampToInt(static_cast<float>(static_cast<long long>(frameHeight) * row + source.y) +
                           regionOrigin.y);
  TextureManager::instance()->batchDraw(texture, p, IntRect(sourceX, sourceY, source.width, source.height),
                                        multiplyColors(color, getGlobalTint()), angle, pivot, scale);
}

int FrameList::getAlpha(int x, int y, int frame) const {
  // Without a mask each pixel counts as transparent.
  if (!alphaMask) return 0;
  if (x < 0) x += frameWidth - 1;
  if (y < 0) y += frameHeight - 1;
  // Reads stay inside the frame (and so inside the mask).
  if (x < 0 || x >= frameWidth || y < 0 || y >= frameHeight) return 0;
  if (frame < 0 || frame >= getFrameCount()) return 0;
  int column = frame % columns;
  int row = frame / columns;
  int px = clampToInt(static_cast<float>(static_cast<long long>(frameWidth) * column + x) + regionOrigin.x);
  int py = clampToInt(static_cast<float>(static_cast<long long>(frameHeight) * row + y) + regionOrigin.y);
  float scale = Game::instance()->screenScale;
  // Written as a negation so that NaN is turned away too, along with zero, before the divisions.
  if (!(scale > 0.0f)) return 0;
  // Frames are measured in screen pixels but the mask in the picture's own, so at screen scale 2
  // the pixel 130 reads mask column 65.
  int tx = clampToInt(static_cast<float>(px) / scale);
  int ty = clampToInt(static_cast<float>(py) / scale);
  // Past the picture's own size lies the padding, transparent.
  if (tx < 0 || ty < 0 || tx >= texture->maskWidth || ty >= texture->maskHeight) return 0;
  return alphaMask[static_cast<size_t>(ty) * texture->maskWidth + tx];
}
