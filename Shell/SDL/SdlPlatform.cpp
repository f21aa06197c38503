/*
 * Answers a message box by the best means at hand and returns the index of the chosen button. The
 * dialog host is asked first; if it cannot show the box, SDL's system box follows, and where that
 * is no use either, answerUnshown supplies the result.
 */
#include "Shell/SDL/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The drivers that have no screen to show a box on.
bool SdlPlatform::isHeadless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL names no current driver until video has started, so before that the environment variable
  // decides.
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int SdlPlatform::showMessageBox(const MessageBox& box) {
  // With no button to choose, 0 is returned and nothing is shown.
  if (box.buttons.empty()) return 0;
  if (host) {
    int answer = 0;
    switch (host->runDialog(box, answer)) {
      case DialogHost::Answered:
        return answer;
      case DialogHost::NobodyToAnswer:
        return answerUnshown(box, "headless");
      case DialogHost::CannotShow:
        break;
    }
  }
  return showSystemBox(box);
}

int SdlPlatform::showSystemBox(const MessageBox& box) {
  if (isHeadless()) return answerUnshown(box, "headless");
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    SDL_MessageBoxButtonData button;
    button.flags = 0;
    if (static_cast<int>(i) == box.defaultButton)
      button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (static_cast<int>(i) == box.cancelButton)
      button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The id is the button's index, so SDL's answer can be returned as it is.
    button.buttonid = static_cast<int>(i);
    // SDL gets borrowed pointers: box and the buttons vector must outlive the call that shows
    // them.
    button.text = box.buttons[i].c_str();
    buttons.push_back(button);
  }
  SDL_MessageBoxData data;
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = parent;
  data.title = box.title.c_str();
  data.message = box.message.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  data.colorScheme = nullptr;
  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    return answerUnshown(box, std::string("not in the game's window, and no system box: ") +
                                  SDL_GetError());
  }
  // Closing the box without a button counts as its cancel button.
  if (chosen < 0 || chosen >= static_cast<int>(box.buttons.size())) chosen = box.cancelButton;
  return chosen;
}
