#pragma once

// Stands in for the texture cache until it is built.
class TextureManager {
 public:
  static TextureManager* instance();
  void reloadTextures() {}
};
