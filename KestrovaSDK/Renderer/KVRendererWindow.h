#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class KVPresenter;

// A window that draws the client's screens: the presenter's stack bottom to top,
// the dim of form sheets and of the progress overlay, and the banners. Clicks and
// typing go to the top screen's actions. This header includes neither SDL nor ImGui.
class KVRendererWindow {
 public:
  struct Options {
    int width = 960;
    int height = 640;
    std::string title = "Kestrova";
  };

  // Opens a window with its OpenGL context; none, with the reason, when that fails.
  static std::unique_ptr<KVRendererWindow> open(const Options& options, std::string* error);
  ~KVRendererWindow();

  // Takes the window's pending events; false once the user has closed it.
  bool handleEvents();
  // Draws one frame of the presenter's screens, runs the actions of the input it
  // saw and lets the time since the last frame pass for the animations and
  // banners, by the platform's monotonic clock (KVPresenter::tick).
  void drawFrame(KVPresenter& presenter);
  // The same, letting exactly `seconds` pass (tests).
  void drawFrame(KVPresenter& presenter, double seconds);
  // Shows the frame drawn last (readFrame reads it before).
  void present();
  // The frame drawn last, RGBA, top row first.
  std::vector<uint8_t> readFrame() const;
  int width() const;
  int height() const;

  // Input played in place of the mouse and keyboard, one step per frame: a click
  // is a press frame and a release frame at (x, y) in points.
  void queueClick(float x, float y);
  void queueText(const std::string& text);
  void queueReturn();

 private:
  struct Impl;
  explicit KVRendererWindow(std::unique_ptr<Impl> impl);
  // A frame; `seconds` below zero: the time the platform's clock says.
  void frame(KVPresenter& presenter, double seconds);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv
