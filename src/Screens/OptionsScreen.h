#pragma once

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class Menu;

// The sound settings popup: the music and the sound-effect volume, each as
// a slider (volume x 10) and an on/off check box, with buttons "ok", the
// progress-reset question and the online help. The volumes live in the sound
// engine; every change applies at once. A slider and its check box stay in
// step: switching a sound off puts its slider to 0, switching it on to full.
class OptionsScreen : public GameScreen {
 public:
  explicit OptionsScreen(const Vector2D& alignment);
  ~OptionsScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  // A volume shown on a 0 to 10 slider (whole steps, rounded down).
  static int sliderValue(float volume);
  Menu* getMenu() const { return menu; }

  Vector2D alignment;

 private:
  // Sets the music or the sound-effect volume and shows it on both items.
  void setMusic(float volume);
  void setSound(float volume);
  void showVolume(const char* slider, const char* checkbox, float volume);
  // The volume a slider stands for; false when the menu has no such slider.
  bool sliderVolume(const char* slider, float& volume) const;

  Menu* menu;
};
