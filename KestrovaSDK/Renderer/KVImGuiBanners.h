#pragma once

#include <functional>
#include <string>
#include <vector>

struct ImFont;
struct ImDrawList;

namespace kv {

class KVPresenter;

// The banners of a frame: each at the bottom of the screen it shows in (clear
// of the screen's bottom row of buttons), those of one place stacked upwards,
// none over another, their texts wrapped inside them. A tap closes a banner,
// or presses its button.
class KVImGuiBanners {
 public:
  void setFonts(ImFont* regular, ImFont* bold) {
    regular_ = regular;
    bold_ = bold;
  }
  // Places the banners on screen for this frame, in window pixels.
  void layout(KVPresenter& presenter);
  // Buttons over the banners placed, submitted before anything they cover; what
  // a tap does joins `actions`.
  void takeTouches(KVPresenter& presenter, std::vector<std::function<void()>>& actions);
  void draw(ImDrawList* list) const;

 private:
  struct Box {
    int id = 0;
    int kind = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float buttonX0 = 0, buttonY0 = 0, buttonX1 = 0, buttonY1 = 0;
    std::string buttonTitle;
    std::vector<std::string> title;
    std::vector<std::string> subtitle;
  };

  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  std::vector<Box> boxes_;
};

}  // namespace kv
