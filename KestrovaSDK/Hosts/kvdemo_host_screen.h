#pragma once

#include <functional>
#include <string>

#include "UI/KVScreen.h"

// kvdemo's stand-in for a host's own screen: a title and four buttons, for the
// client's screen, a pop-up, a deep link and a check-in.
class KvDemoHostScreen : public kv::KVScreen {
 public:
  explicit KvDemoHostScreen(std::string deepLink);

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  void checkIn();
  std::string deepLink_;
};
