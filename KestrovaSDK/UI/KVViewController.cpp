/*
 * Builds the account screen as the view loads, passing on delegate and themed background before it
 * becomes a child.
 */
#include "UI/KVViewController.h"

#include "Platform/KVPlatform.h"
#include "UI/KVThemeManager.h"

namespace kv {

KVViewController::KVViewController() : KVScreen("KVViewController") {}

KVViewController::~KVViewController() = default;

void KVViewController::viewDidLoad() {
  mainViewController = std::make_shared<KVAccountViewController>();
  // A delegate set on the container after this point is not passed on.
  mainViewController->kestrovaDelegate = kestrovaDelegate;
  mainViewController->backgroundColor = KVThemeManager::sharedTheme().themedColor("backgroundColor");
  addChild(mainViewController);
  Platform::current().logger().log("Kestrova dialog launched");
}

}  // namespace kv
