#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Renderer/KVGlTextures.h"
#include "Renderer/KVImGuiBanners.h"

struct ImFont;
struct ImDrawList;

namespace kv {

class KVPresenter;
class KVScreen;
struct KVControl;

// Draws the presenter's screens with Dear ImGui inside a frame the window has
// begun, and turns what the user does into the view-models' actions, which run
// once the frame has been built.
class KVImGuiRenderer {
 public:
  // Loads the fonts into ImGui's atlas; call before the atlas is built.
  void loadFonts();
  void draw(KVPresenter& presenter, float width, float height);
  // The actions the last frame collected, run in order.
  void runActions();

 private:
  void drawScreen(ImDrawList* list, KVScreen& screen, float ox, float oy, bool interactive);
  void drawControl(ImDrawList* list, KVScreen& screen, const KVControl& c, float ox, float oy, bool interactive);
  void drawTextField(ImDrawList* list, KVScreen& screen, const KVControl& c, float x, float y, float w, float h,
                     float alpha);
  void drawText(ImDrawList* list, const KVControl& c, const std::string& text, float x, float y, float w, float h,
                unsigned int colour);
  void drawOverlay(ImDrawList* list, const KVScreen& screen, float width, float height);
  std::shared_ptr<KVScreen> holder(KVScreen& screen);

  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  KVGlTextures textures_;
  KVImGuiBanners banners_;
  std::map<std::string, std::string> buffers_;
  std::map<std::string, bool> editingLast_;
  // The field whose clear button was tapped: it empties in the next frame.
  std::string clearNext_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace kv
