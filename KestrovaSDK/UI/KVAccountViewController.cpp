/*
 * Builds the account screen's controls once, then keeps them in step with the current user.
 * updateLoginInfo turns the session state into the account button's title and action and the
 * e-mail text; it runs at each layout and after a login or logout. A check-in goes from
 * checkinPressed, by way of a login screen when there is no valid session, to checkin, whose
 * answer arrives in a callback that shows a banner and informs the delegate. Later methods find
 * controls by id, so those ids must match the ones set up in viewDidLoad.
 */
#include "UI/KVAccountViewController.h"

#include <cstdio>

#include "Model/KVFeature.h"
#include "Model/KVPromo.h"
#include "Model/KVUser.h"
#include "Model/KVUtilities.h"
#include "Platform/KVPlatform.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVPresenter.h"
#include "UI/KVThemeManager.h"

namespace kv {

namespace {
KVColor themed(const char* key) { return KVThemeManager::sharedTheme().themedColor(key); }

KVControl bordered(const std::string& id, KVControlKind kind, const KVRect& frame, const char* border) {
  KVControl c;
  c.id = id;
  c.kind = kind;
  c.frame = frame;
  c.borderColor = themed(border);
  c.borderWidth = 1;
  c.clipsToBounds = true;
  c.align = KVTextAlign::Centre;
  return c;
}
}  // namespace

KVAccountViewController::KVAccountViewController() : KVScreen("KVAccountViewController") {}

KVAccountViewController::~KVAccountViewController() = default;

void KVAccountViewController::viewDidLoad() {
  const float W = frame().width, H = frame().height;
  title = "Account";
  titleColor = themed("titleColor");
  backgroundColor = themed("backgroundColor");

  KVControl logo = bordered("kestrova", KVControlKind::Image, {10, 10, 120, 30}, "borderColor");
  logo.image = KVThemeManager::sharedTheme().themedImagePath("kestrovaLogo");
  logo.onTap = [this] { kestrovaTapped(); };
  addControl(logo);

  // No id is given here, yet viewWillLayoutSubviews looks this control up as "closeButton".
  addControl(themedCloseButton({10, H - 40, 30, 30}, [this] { closePressed(); }));

  // Title and action are left out: updateLoginInfo sets both, first during layout.
  KVControl account = bordered("accountButton", KVControlKind::Button, {W - 130, 10, 120, 30}, "borderColor");
  account.background = themed("backgroundColor");
  account.textColor = themed("mainColor");
  addControl(account);

  KVControl text;
  text.id = "accountTextView";
  text.kind = KVControlKind::TextView;
  // Only the size counts here; viewWillLayoutSubviews centres the text and the check-in button.
  text.frame = {0, 0, 310, 40};
  text.fontSize = 13;
  text.textColor = themed("mainColor");
  text.align = KVTextAlign::Centre;
  addControl(text);

  KVControl checkinButton = bordered("checkinButton", KVControlKind::Button, {0, 0, 250, 44}, "checkinButtonBorderColor");
  checkinButton.title = "CHECK IN";
  checkinButton.background = themed("checkinButtonBackgroundColor");
  checkinButton.textColor = themed("checkinButtonTitleColor");
  checkinButton.onTap = [this] { checkinPressed(); };
  addControl(checkinButton);

  animateSubviewsFading();
}

void KVAccountViewController::viewWillLayoutSubviews() {
  const float W = frame().width, H = frame().height;
  // The edges each control keeps its distance to.
  control("closeButton")->frame.y = H - 40;
  // 130 is the button's width of 120 plus a margin of 10.
  control("accountButton")->frame.x = W - 130;
  updateLoginInfo();
  // On a 320 by 480 screen the text lands at (5, 180) and the check-in button at (35, 258), which
  // leaves 38 points between them.
  control("accountTextView")->frame = control("accountTextView")->frame.centredAt(W / 2, H / 2 - 40);
  control("checkinButton")->frame = control("checkinButton")->frame.centredAt(W / 2, H / 2 + 40);
}

void KVAccountViewController::viewWillDisappear() { progress().dismiss(); }

void KVAccountViewController::updateLoginInfo() {
  std::shared_ptr<KVUser> user = KVUser::currentUser();
  KVControl* button = control("accountButton");
  KVControl* text = control("accountTextView");
  // This method is public, so it may be called before viewDidLoad has added the controls.
  if (!button || !text) return;
  // The action is replaced, never added to: one tap, one action.
  if (user && user->isSessionValid()) {
    button->title = "Log Out";
    button->onTap = [this] { logout(); };
    // A user without an e-mail still counts as logged in: the text is shown, but empty.
    text->text = user->email().value_or("");
    text->hidden = false;
  } else {
    button->title = "Log In";
    button->onTap = [this] { login(); };
    text->hidden = true;
  }
}

// The screen must already be owned by a shared_ptr, or shared_from_this throws. The login screen's
// callbacks hold it weakly, so they do not prolong its life and do nothing once it has gone.
// Either argument may be null.
void KVAccountViewController::presentLogin(std::function<void()> loggedIn, std::function<void()> cancelled) {
  auto screen = std::make_shared<KVLoginViewController>();
  std::weak_ptr<KVScreen> weak = shared_from_this();
  screen->userDidLoginCallback = [weak, loggedIn](std::shared_ptr<KVUser>) {
    if (weak.lock() && loggedIn) loggedIn();
  };
  screen->loginCancelledCallback = [weak, cancelled] {
    if (weak.lock() && cancelled) cancelled();
  };
  present(screen, KVLoginViewController::sheetPresentation(KVTransition::CoverVertical), true);
}

void KVAccountViewController::login() {
  presentLogin([this] { updateLoginInfo(); }, nullptr);
}

void KVAccountViewController::logout() {
  std::shared_ptr<KVUser> user = KVUser::currentUser();
  if (!user) return;
  // When the user object reports failure, the button and text stay as they are and no banner
  // appears.
  if (user->logout()) {
    updateLoginInfo();
    KVPresenter::shared().banners().show(*this, KVBannerKind::Message, "logged Out");
  }
}

void KVAccountViewController::closePressed() { dismiss(false); }

void KVAccountViewController::kestrovaTapped() {
  Platform::current().logger().log("Showing kestrova promos");
  std::string url = KVUtilities::validUrl(KVPromo::promosUrl());
  UrlOpener& opener = Platform::current().urlOpener();
  if (opener.canOpen(url))
    opener.open(url);
  else
    Platform::current().logger().log("Not opening the promotions page: the address is not allowed");
  // The screen closes whether or not the page could be opened.
  dismiss(true);
}

void KVAccountViewController::checkinPressed() {
  std::shared_ptr<KVUser> user = KVUser::currentUser();
  // The same test as in updateLoginInfo, so an expired session leads to the login screen just as a
  // missing user does.
  if (user && user->isSessionValid()) {
    checkin();
    return;
  }
  presentLogin(
      [this] {
        updateLoginInfo();
        checkin();
      },
      [this] {
        KVPresenter::shared().banners().show(*this, KVBannerKind::Warning, "Login required!",
                                             "You need to login to checkin");
      });
}

void KVAccountViewController::checkin() {
  // Taken before the request starts, so the answer is reported for the user who asked, even if the
  // current user changes meanwhile.
  std::shared_ptr<KVUser> user = KVUser::currentUser();
  progress().show("Checking in");
  // The running check-in keeps the screen until its answer is handled.
  auto self = std::static_pointer_cast<KVAccountViewController>(shared_from_this());
  KVFeature::getFeatures([self, user](std::optional<KVFeature::FeatureMap> features, std::optional<Error> error) {
    // Done before any of the returns below, so the progress display goes away on each outcome.
    self->progress().dismiss();
    KVBannerCenter& banners = KVPresenter::shared().banners();
    if (error) {
      banners.show(*self, KVBannerKind::Error, "Error", error->description);
      self->shake();
      return;
    }
    // An answer without features ends quietly, with neither a banner nor a call to the delegate;
    // features of which none is earned are reported below.
    if (!features || features->empty()) return;
    std::map<std::string, bool> earned;
    int n = 0;
    for (const auto& [id, feature] : *features) {
      // The map keeps unearned features too, as false, while n counts the earned ones. With three
      // features and one earned, the delegate gets three entries and the banner says "1 feature
      // synced for".
      earned[id] = feature->isEarned();
      if (feature->isEarned()) ++n;
    }
    const std::string who = user ? user->email().value_or("") : "device";
    std::shared_ptr<KVDelegate> delegate = self->kestrovaDelegate.lock();
    if (n == 0) {
      banners.show(*self, KVBannerKind::Message, "No unlocks for " + who, user ? "" : "Login and try again");
      if (delegate) delegate->featuresDidSync(std::nullopt);
      return;
    }
    char title[64];
    // The number and fixed words need at most 33 bytes with the terminator; the e-mail, whose
    // length is unknown, is appended as a string outside the buffer.
    std::snprintf(title, sizeof title, "%d %s synced for ", n, n == 1 ? "feature" : "features");
    banners.show(*self, KVBannerKind::Success, title + who);
    if (delegate) delegate->featuresDidSync(earned);
  });
}

}  // namespace kv
