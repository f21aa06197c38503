#pragma once

namespace SDL_Wrapper {

// The shell's view of the game. The shell sizes it, initialises and starts
// it, then calls update and draw once per frame. dt is in seconds.
class GameInterface {
 public:
  virtual void setWidth(int width) = 0;
  virtual void setHeight(int height) = 0;
  virtual void resize(int width, int height) = 0;
  virtual void init(int lowRes, float screenScale, int controllerType, bool wideMargins) = 0;
  virtual void start() = 0;
  virtual void update(float dt) = 0;
  virtual void draw(float dt) = 0;
  virtual void destroy() = 0;

 protected:
  ~GameInterface() {}
};

}  // namespace SDL_Wrapper
