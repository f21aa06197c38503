/*
 * Hands out one shared manager, made at the first call and never deleted.
 */
#include "Graphics/TextureManager.h"

TextureManager* TextureManager::instance() {
  static TextureManager* manager = new TextureManager();
  return manager;
}
