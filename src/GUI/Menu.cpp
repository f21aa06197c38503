/*
 * Keeps a menu's items, selection and pending result in step with touches and buttons. Touches go
 * through the pressed flags of the items and buttons through selectedIndex, and both paths meet in
 * activateItem, which sets result. Touching an item does not move the selection. Items are owned
 * here by raw pointer, so a pointer from findItem is good only until that item is removed or the
 * menu is destroyed. The list must hold at least one item whenever the menu is updated, drawn or
 * touched.
 */
#include "GUI/Menu.h"

#include "Audio/Sound.h"

#include "GUI/MenuCheckbox.h"
#include "GUI/MenuItem.h"
#include "GUI/MenuSlider.h"
#include "Graphics/FrameList.h"
#include "Graphics/TextWriter.h"
#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ScreenManager.h"

// The pointers start as null because loadContent deletes the background or sound it replaces. The
// given background is made before loading, since items may be centred within it while the file is
// read.
Menu::Menu(const Vector2D& alignment, const std::string& menuFile,
           const std::string& backgroundName, const std::set<std::string>& leaveOut)
    : background(nullptr),
      moveSound(nullptr),
      selectSound(nullptr),
      lastToggleValue(0),
      selectedIndex(0),
      font(new TextWriter(FONT_NAME)),
      fileName(menuFile),
      waitingForLift(false),
      controllerSeen(false) {
  if (!backgroundName.empty()) background = new FrameList(backgroundName, false);
  loadContent(menuFile, leaveOut);
  selectedIndex = 0;
  controllerSeen = controllerInUse();
  if (controllerSeen && !items.empty()) items[0]->highlight(0.2f);
  if (background && (alignment.x != 0.0f || alignment.y != 0.0f)) {
    Vector2D screen = screenSize();
    Vector2D frame = background->getFrameSize();
    // An alignment of 0.5 centres the background and 1 puts it against the far edge. With a screen
    // 1000 wide and a frame 400 wide, 0.5 gives 0.5 * 600 - 500 = -200 and 1 gives 100. An
    // alignment of (0, 0) skips this step.
    position = Vector2D(alignment.x * (screen.x - frame.x) - 0.5f * screen.x,
                        alignment.y * (screen.y - frame.y) - 0.5f * screen.y);
  }
  scale = Vector2D(1.0f, 1.0f);
  result.clear();
  // Registered last, so that input finds the items loaded and the result empty.
  InputDispatcher::instance()->pushListener(this);
}

Menu::~Menu() {
  // Unregistered first, so that no input is sent to a menu whose items are already deleted.
  InputDispatcher::instance()->removeListener(this);
  for (Item* item : items) delete item;
  delete background;
  delete moveSound;
  delete selectSound;
  delete font;
}

Vector2D Menu::screenSize() {
  const IntRect& area = ScreenManager::instance()->rectangle;
  return Vector2D(static_cast<float>(area.width), static_cast<float>(area.height));
}

bool Menu::controllerInUse() { return Game::instance()->controllerType >= 1; }

void Menu::checkNotEmpty() const {
  // Logged before the assertion, so that the log names the menu file at fault.
  if (items.empty()) Log::game("The menu %s has no items", fileName.c_str());
  QUARVL_ASSERT(this->items.size() != 0);
}

void Menu::update(float dt) {
  checkNotEmpty();
  bool inUse = controllerInUse();
  // Acts only on a change of controller use. Calling highlight on every update would restart the
  // pulse from alpha 0 each time.
  if (inUse != controllerSeen && selectedIndex >= 0 && selectedIndex < static_cast<int>(items.size())) {
    if (inUse) {
      items[selectedIndex]->highlight(0.2f);
    } else {
      items[selectedIndex]->unhighlight();
    }
  }
  controllerSeen = inUse;
  for (Item* item : items) {
    if (item->enabled) item->update(*this, dt);
  }
}

void Menu::draw() {
  checkNotEmpty();
  if (background) background->drawFrame(position, 0, scale);
  bool pulsing = controllerInUse();
  for (size_t i = 0; i < items.size(); ++i) {
    bool highlighted =
        pulsing && static_cast<int>(i) == selectedIndex && items[i]->enabled;
    items[i]->draw(position, scale, highlighted, font);
  }
}

// Works in two stages: with nothing held, a touched item becomes pressed; with an item held, later
// calls decide whether it is activated, dragged or cancelled. Which item is held is read from the
// pressed flags each time, so no index can go stale when an item is removed.
void Menu::touchUpdate(const TouchList& touches) {
  checkNotEmpty();
  bool anyDown = false;
  for (const TouchPoint& touch : touches) anyDown = anyDown || touch.active;
  if (waitingForLift) {
    // The update that sees the last finger lift also returns here, so a new press can begin at the
    // next one.
    waitingForLift = anyDown;
    return;
  }
  int hit = -1;
  int held = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    Item* item = items[i];
    if (!item->enabled) continue;
    if (item->pressed) held = static_cast<int>(i);
    // Where items overlap, the later one in the list wins, which is also the one drawn on top.
    if (item->touchUpdate(*this, touches)) hit = static_cast<int>(i);
  }
  if (held < 0) {
    if (hit >= 0) {
      items[hit]->pressed = true;
      // A slider takes the finger's position on the first touch, without waiting for it to move.
      dragSlider(hit, touches);
    }
    return;
  }
  Item* item = items[held];
  if (item->kind == KindSlider) {
    // A slider follows the finger that holds it, on its track or off it, until it lifts.
    dragSlider(held, touches);
    // Lifting reports the slider's name even when its value did not change, and activateItem
    // clears the pressed flag.
    if (!anyDown) activateItem(held);
    return;
  }
  if (item->touchUpdate(*this, touches)) return;  // still held on it
  if (item->liftedOn(*this, touches)) {
    activateItem(held);
    return;
  }
  // The finger slid off or lifted elsewhere: the press is cancelled.
  item->pressed = false;
  waitingForLift = anyDown;
}

int Menu::nextEnabled(int step) const {
  int count = static_cast<int>(items.size());
  for (int i = 1; i < count; ++i) {
    // In C++ the remainder of a negative number is negative, hence the added count. With 4 items,
    // index 0 and step -1, -1 % 4 is -1, and (-1 + 4) % 4 gives 3. The loop stops before i reaches
    // count, so the current item is not returned.
    int index = ((selectedIndex + step * i) % count + count) % count;
    if (items[index]->enabled) return index;
  }
  return -1;
}

void Menu::dragSlider(int index, const TouchList& touches) {
  Slider* slider = dynamic_cast<Slider*>(items[index]);
  if (!slider || touches.empty()) return;
  // The first touch stands in when no finger is active, so the position where the finger lifted
  // still reaches the slider.
  const TouchPoint* finger = &touches.front();
  for (const TouchPoint& touch : touches) {
    if (touch.active) {
      finger = &touch;
      break;
    }
  }
  if (slider->dragTo(*this, finger->position)) result = slider->name;
}

bool Menu::stepSlider(int delta) {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(items.size())) return false;
  Item* item = items[selectedIndex];
  Slider* slider = item->kind == KindSlider ? dynamic_cast<Slider*>(item) : nullptr;
  if (!slider || !slider->enabled) return false;
  if (slider->step(delta)) {
    result = slider->name;
    playMoveSound();
  }
  // True even when the value did not move, as the press belongs to the slider: otherwise left or
  // right would go on to change the selection.
  return true;
}

void Menu::buttonUpdate(int button, bool pressed, bool wasPressed) {
  if (pressed || !wasPressed) return;  // only releases count
  // Left and right move a selected slider; up and down still move the selection.
  if (button == BUTTON_LEFT && stepSlider(-1)) return;
  if (button == BUTTON_RIGHT && stepSlider(1)) return;
  int count = static_cast<int>(items.size());
  int next = selectedIndex;
  switch (button) {
    case BUTTON_UP:
    case BUTTON_LEFT:
      if (count >= 2) {
        int found = nextEnabled(-1);
        if (found >= 0) next = found;
      }
      break;
    case BUTTON_DOWN:
    case BUTTON_RIGHT:
      if (count >= 2) {
        int found = nextEnabled(1);
        if (found >= 0) next = found;
      }
      break;
    case BUTTON_A:
    case BUTTON_X:
      activateItem(selectedIndex);
      return;
    case BUTTON_B:
    case BUTTON_PAUSE:
      result = "#EXIT";
      return;
    default:
      return;
  }
  // Nothing else could be selected, so there is no sound and the pulse is not restarted.
  if (next == selectedIndex) return;
  playMoveSound();
  if (controllerInUse()) {
    items[next]->highlight(0.2f);
    if (selectedIndex >= 0 && selectedIndex < count) items[selectedIndex]->unhighlight();
  }
  selectedIndex = next;
}

void Menu::resetInput() { result.clear(); }

void Menu::activateItem(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  Item* item = items[index];
  result = item->name;
  if (item->kind == KindCheckbox) {
    if (Checkbox* box = dynamic_cast<Checkbox*>(item)) {
      box->checked = !box->checked;
      // Written only for check boxes, so it is meaningful only while result names one.
      lastToggleValue = box->checked ? 1 : 0;
    }
  }
  playSelectSound();
  item->pressed = false;
}

bool Menu::removeItem(const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->name != name) continue;
    int index = static_cast<int>(i);
    bool wasSelected = index == selectedIndex;
    // The name passed in may be this item's own, so it must not be read after this.
    delete items[i];
    items.erase(items.begin() + index);
    // Keep the selection on an item that exists, the same one when it is still there.
    if (index < selectedIndex) --selectedIndex;
    // An item before the selection shifts it down: with index 3 selected, removing index 1 leaves
    // 2. If the selected item was the last, the new last one is taken; otherwise its successor
    // moves into the same index.
    if (selectedIndex >= static_cast<int>(items.size())) {
      selectedIndex = items.empty() ? 0 : static_cast<int>(items.size()) - 1;
    }
    if (wasSelected && controllerInUse() && !items.empty()) items[selectedIndex]->highlight(0.2f);
    return true;
  }
  return false;
}

void Menu::setSelected(int index) {
  int count = static_cast<int>(items.size());
  if (selectedIndex >= 0 && selectedIndex < count) items[selectedIndex]->unhighlight();
  // Stored unchecked: an index outside the list leaves nothing highlighted, and code that uses
  // selectedIndex as a subscript must test its range.
  selectedIndex = index;
  if (controllerInUse() && index >= 0 && index < count) items[index]->highlight(0.2f);
}

Vector2D Menu::getSize() const { return background ? background->getFrameSize() : screenSize(); }

Menu::Item* Menu::findItem(const std::string& name) const {
  for (Item* item : items) {
    if (item->name == name) return item;
  }
  return nullptr;
}

void Menu::playSelectSound() {
  if (selectSound) selectSound->play();
}

void Menu::playMoveSound() {
  if (moveSound) moveSound->play();
}
