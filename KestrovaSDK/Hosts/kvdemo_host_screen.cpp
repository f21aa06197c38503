/*
 * Builds a small host screen whose buttons call the shared client's entry points, the way a host
 * program would. The controls are created once in viewDidLoad, and viewWillLayoutSubviews then
 * finds them by id and places them, so an id has to be the same in both.
 */
#include "kvdemo_host_screen.h"

#include "UI/KVViewController.h"
#include "UI/Kestrova.h"

namespace {

kv::KVControl demoButton(const std::string& id, const std::string& title, std::function<void()> action) {
  kv::KVControl c;
  c.id = id;
  c.kind = kv::KVControlKind::Button;
  c.title = title;
  c.fontSize = 18;
  c.align = kv::KVTextAlign::Centre;
  c.background = kv::KVColor::rgb(0.85f, 0.55f, 0.2f, 1);
  c.textColor = kv::KVColor::rgb(1, 1, 1, 1);
  c.borderColor = kv::KVColor::rgb(0.45f, 0.25f, 0.1f, 1);
  c.borderWidth = 2;
  c.onTap = std::move(action);
  return c;
}

}  // namespace

KvDemoHostScreen::KvDemoHostScreen(std::string deepLink) : KVScreen("QuarvlDemo"), deepLink_(std::move(deepLink)) {}

void KvDemoHostScreen::viewDidLoad() {
  backgroundColor = kv::KVColor::rgb(0.16f, 0.12f, 0.22f, 1);
  kv::KVControl title;
  title.id = "title";
  title.kind = kv::KVControlKind::Label;
  title.text = "Quarvl: the promotion client";
  title.fontSize = 26;
  title.bold = true;
  title.align = kv::KVTextAlign::Centre;
  title.textColor = kv::KVColor::rgb(0.98f, 0.9f, 0.7f, 1);
  addControl(title);
  kv::Kestrova& client = kv::Kestrova::sharedClient();
  addControl(demoButton("showClient", "Show client", [this, &client] { client.showKestrovaFromViewController(*this); }));
  addControl(demoButton("popup", "Pop-up", [this, &client] { client.showPromoFromViewController(*this); }));
  addControl(demoButton("deepLink", "Deep link", [this, &client] { client.handleOpenURL(deepLink_, this); }));
  addControl(demoButton("checkIn", "Check in", [this] { checkIn(); }));
}

void KvDemoHostScreen::viewWillLayoutSubviews() {
  const float W = frame().width, H = frame().height;
  // In a frame of 960 by 640 the title's top is at 76.8. The buttons start at x = 480 - 130 = 350,
  // with tops at 192, 262, 332 and 402: 50 high, with gaps of 20.
  control("title")->frame = {0, H * 0.12f, W, 40};
  const char* ids[] = {"showClient", "popup", "deepLink", "checkIn"};
  for (int i = 0; i < 4; ++i) control(ids[i])->frame = {W / 2 - 130, H * 0.3f + i * 70.0f, 260, 50};
}

void KvDemoHostScreen::checkIn() {
  // The client's screen, then its check-in.
  kv::Kestrova::sharedClient().showKestrovaFromViewController(*this);
  // The check-in needs the client's container to be presented by the time the call above returns.
  // If another kind of screen or none is there, or the container has no main screen yet, nothing
  // more happens.
  auto container = std::dynamic_pointer_cast<kv::KVViewController>(presentedScreen());
  if (container && container->mainViewController) container->mainViewController->checkinPressed();
}
