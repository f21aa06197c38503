#pragma once

#include <memory>

#include "UI/KVAccountViewController.h"
#include "UI/KVDelegate.h"
#include "UI/KVScreen.h"

namespace kv {

// The client's main screen as the entry class presents it: a plain container of
// the account screen, which fills it and gets the host's delegate once, when the
// view loads.
class KVViewController : public KVScreen {
 public:
  KVViewController();
  ~KVViewController() override;

  std::weak_ptr<KVDelegate> kestrovaDelegate;
  std::shared_ptr<KVAccountViewController> mainViewController;

 protected:
  void viewDidLoad() override;
};

}  // namespace kv
