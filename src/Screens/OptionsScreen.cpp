/*
 * Keeps the items of the options menu and the volumes of the sound engine in step. Loading copies
 * the engine's volumes into the sliders and check boxes; afterwards update polls the menu's
 * result, and each change goes through setMusic or setSound, which write the engine first and then
 * both items. No volume is stored in the screen itself.
 */
#include "Screens/OptionsScreen.h"

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "GUI/Menu.h"
#include "GUI/MenuCheckbox.h"
#include "GUI/MenuSlider.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Assert.h"
#include "Shell/Game.h"

namespace {

// Each name serves twice: findItem looks the item up by it, and update compares the menu's result
// with it. It must match the name in the menu file.
const char* const kMusicSlider = "musicVolume";
const char* const kSoundSlider = "soundVolume";
const char* const kMusicBox = "musicEnable";
const char* const kSoundBox = "soundEnable";

}  // namespace

OptionsScreen::OptionsScreen(const Vector2D& alignment) : alignment(alignment), menu(nullptr) {}

// A screen deleted without being unloaded still leaves the input dispatcher.
OptionsScreen::~OptionsScreen() { delete menu; }

int OptionsScreen::sliderValue(float volume) {
  // A hair over the product keeps 0.7 from showing as 6.
  return static_cast<int>(volume * 10.0f + 0.0001f);
}

// The previous menu must be gone by now, since the new pointer overwrites the old one and the
// destructor deletes just one.
void OptionsScreen::loadContent() {
  name = "OptionsScreen";
  GameScreen::loadContent();
  QUARVL_ASSERT(this->menu == NULL);
  menu = new Menu(alignment, "ui/options.mnu", "", {});
  showVolume(kMusicSlider, kMusicBox, VTSoundEngine::instance()->getMusicVolume());
  showVolume(kSoundSlider, kSoundBox, Sound::getGlobalVolume());
}

void OptionsScreen::unloadContent() {
  delete menu;
  menu = nullptr;
  GameScreen::unloadContent();
}

// The casts pass over an item of another kind, so a slider works without its check box and the
// other way round. The box is checked for a volume other than exactly 0: 0.05 puts the slider at 0
// and still checks the box.
void OptionsScreen::showVolume(const char* sliderName, const char* boxName, float volume) {
  if (auto* slider = dynamic_cast<Menu::Slider*>(menu->findItem(sliderName))) {
    slider->value = sliderValue(volume);
  }
  if (auto* box = dynamic_cast<Menu::Checkbox*>(menu->findItem(boxName))) {
    box->checked = volume != 0.0f;
  }
}

bool OptionsScreen::sliderVolume(const char* sliderName, float& volume) const {
  auto* slider = dynamic_cast<Menu::Slider*>(menu->findItem(sliderName));
  if (!slider) return false;
  volume = static_cast<float>(slider->value) / 10.0f;
  return true;
}

void OptionsScreen::setMusic(float volume) {
  VTSoundEngine::instance()->setMusicVolume(volume);
  showVolume(kMusicSlider, kMusicBox, volume);
}

void OptionsScreen::setSound(float volume) {
  Sound::setGlobalVolume(volume);
  showVolume(kSoundSlider, kSoundBox, volume);
}

void OptionsScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                           bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (otherScreenHasFocus || state != Active || !menu) return;
  menu->update(dt);
  std::string r = menu->result;
  if (r.empty()) return;
  Game* game = Game::instance();
  float volume = 0.0f;
  // Both sliders are written back, moved or not, so a volume between two steps is rounded here:
  // 0.75 shows as 7 and is stored as 0.7.
  if (r == "ok") {
    if (sliderVolume(kMusicSlider, volume)) setMusic(volume);
    if (sliderVolume(kSoundSlider, volume)) setSound(volume);
    exitScreen();
  } else if (r == kMusicSlider) {
    if (sliderVolume(kMusicSlider, volume)) setMusic(volume);
  } else if (r == kSoundSlider) {
    if (sliderVolume(kSoundSlider, volume)) setSound(volume);
  } else if (r == kMusicBox) {
    // The level from before switching off is not remembered, so switching on again gives 1.0.
    setMusic(menu->lastToggleValue == 1 ? 1.0f : 0.0f);
  } else if (r == kSoundBox) {
    setSound(menu->lastToggleValue == 1 ? 1.0f : 0.0f);
  } else if (r == "showResetProgress") {
    game->showResetProgressMenu();
  } else if (r == "onlineHelp") {
    game->openOnlineHelp();
  } else if (r == "#EXIT") {
    exitScreen();
  } else {
    return;  // not ours: the result stays
  }
  // Reached just for results handled above. Clearing keeps the same choice from being acted on
  // again in the next update.
  menu->result.clear();
}

void OptionsScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  TextureManager::instance()->end();
}
