/*
 * Shows one promotion and takes the user from its join button to enrolment. viewDidLoad builds the
 * controls, puts up the theme's picture and asks for the promotion's own; viewDidAppear starts the
 * slideshow and tells the delegate. Joining opens an address for a cross promotion, enrols at once
 * when the session is valid, and otherwise presents the login screen, whose callbacks lead to the
 * same enrolment. On success the screen dismisses itself and a banner appears in the screen
 * beneath it.
 */
#include "UI/KVPromoViewController.h"

#include <cstdio>

#include "Model/KVPromo.h"
#include "Model/KVUser.h"
#include "Model/KVUtilities.h"
#include "Platform/KVPlatform.h"
#include "UI/KVImage.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVPresenter.h"
#include "UI/KVThemeManager.h"
#include "UI/Kestrova.h"

namespace kv {

namespace {

KVColor themed(const char* key) { return KVThemeManager::sharedTheme().themedColor(key); }
KVColor badge() { return KVUtilities::colorByChangingAlpha(themed("badgeBackgroundColor"), 0.5f); }

// The frame is relative to the parent, so labels in the header or the stats box move with it.
KVControl label(const std::string& id, const std::string& parent, int tag, const KVRect& frame, float fontSize) {
  KVControl c;
  c.id = id;
  c.kind = KVControlKind::Label;
  c.parent = parent;
  c.tag = tag;
  c.frame = frame;
  c.fontSize = fontSize;
  c.align = KVTextAlign::Centre;
  c.textColor = themed("badgeTitleColor");
  return c;
}

// rfind with position 0 can match only at the start, which makes it a prefix test. It is
// case-sensitive, and an empty address fails it.
bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

KVPromoViewController::KVPromoViewController(std::shared_ptr<KVPromo> p)
    : KVScreen("KVPromoViewController"), promo(std::move(p)) {}

KVPromoViewController::~KVPromoViewController() = default;

// Reads promo without a null test, so the controller has to be given one.
void KVPromoViewController::viewDidLoad() {
  const float W = frame().width, H = frame().height;
  backgroundColor = themed("backgroundColor");
  borderColor = themed("borderColor");
  borderWidth = 1;
  const bool cross = promo->crossPromotion();

  KVControl picture;
  picture.id = "promoImageView";
  picture.kind = KVControlKind::Slideshow;
  picture.tag = 4;
  picture.frame = {0, 0, W, H};
  picture.background = themed("backgroundColor");
  picture.clipsToBounds = true;
  addControl(picture);

  KVControl header;
  header.id = "promoHeaderView";
  header.kind = KVControlKind::View;
  header.tag = 1;
  header.frame = {0, 0, W, 80};
  header.background = badge();
  addControl(header);

  KVControl headline = label("promoTitleLabel", "promoHeaderView", 2, {0, 10, W, 25}, 18);
  headline.bold = true;
  headline.shrinksToFit = true;
  headline.text = promo->header();
  addControl(headline);

  KVControl description = label("promoDescriptionLabel", "promoHeaderView", 3, {0, 35, W, 40}, 14);
  description.shrinksToFit = true;
  description.maxLines = 2;
  description.text = promo->description();
  addControl(description);

  // A cross promotion has no DETAILS button; its VIEW button opens the address instead.
  if (!cross) {
    KVControl details;
    details.id = "showButton";
    details.kind = KVControlKind::Button;
    details.frame = {W - 110, 80, 110, 30};
    details.background = badge();
    details.title = "DETAILS";
    details.textColor = themed("badgeTitleColor");
    details.fontSize = 14;
    details.align = KVTextAlign::Centre;
    details.onTap = [this] { viewPromo(); };
    addControl(details);
  }

  KVControl box;
  box.id = "statsView";
  box.kind = KVControlKind::View;
  box.tag = 5;
  box.frame = {W - 110, H - 90, 110, 45};
  addControl(box);

  const std::string left = promo->humanTimeLeft();
  // An empty text means there is no time to show, and the label is left out altogether.
  if (!left.empty()) {
    KVControl expiry = label("expiryLabel", "statsView", 6, {0, 0, 110, 20}, 13);
    expiry.background = badge();
    expiry.text = "Ends in " + left;
    addControl(expiry);
  }
  if (promo->usageLeft() != 0) {
    KVControl usage = label("usageLabel", "statsView", 7, {0, 25, 110, 20}, 13);
    usage.background = badge();
    char only[48];
    // The cast matches %ld whatever integer type usageLeft returns. The longest 64-bit value takes
    // 20 characters, so 48 bytes hold the text with room to spare.
    std::snprintf(only, sizeof only, "Only %ld", static_cast<long>(promo->usageLeft()));
    usage.text = std::string(only) + " left";
    addControl(usage);
  }

  KVControl join;
  join.id = "joinButton";
  join.kind = KVControlKind::Button;
  join.frame = {W - 110, H - 40, 110, 30};
  join.background = themed("actionButtonBackgroundColor");
  join.title = cross ? "VIEW" : "JOIN";
  join.textColor = themed("actionButtonTitleColor");
  join.fontSize = 14;
  join.align = KVTextAlign::Centre;
  join.onTap = [this] { joinPromoPressed(); };
  addControl(join);

  // popup is read only here, so it has to be set before the view loads.
  if (popup) addControl(themedCloseButton({10, H - 40, 30, 30}, [this] { closePressed(); }));

  // The theme's picture is set before the fetch starts: it stays up if the download fails, and an
  // answer that came at once would otherwise be overwritten by it.
  promoImages = {KVThemeManager::sharedTheme().themedImagePath("promoBackground")};
  control("promoImageView")->image = promoImages.front();
  fetchPicture();
  animateSubviewsFading();
}

// Repeats the frames of viewDidLoad for the current size, so a change to one belongs in the other
// too. Controls that were not created, such as showButton in a cross promotion, are skipped. The
// labels in statsView need no entry, as that box keeps its size.
void KVPromoViewController::viewWillLayoutSubviews() {
  // The edges each element keeps its distance to.
  const float W = frame().width, H = frame().height;
  auto place = [&](const char* id, float x, float y, float w, float h) {
    if (KVControl* c = control(id)) c->frame = {x, y, w, h};
  };
  place("promoImageView", 0, 0, W, H);
  place("promoHeaderView", 0, 0, W, 80);
  place("promoTitleLabel", 0, 10, W, 25);
  place("promoDescriptionLabel", 0, 35, W, 40);
  place("showButton", W - 110, 80, 110, 30);
  place("statsView", W - 110, H - 90, 110, 45);
  place("joinButton", W - 110, H - 40, 110, 30);
  place("closeButton", 10, H - 40, 30, 30);
}

void KVPromoViewController::fetchPicture() {
  const std::string url = promo->imageUrl();
  // Only web addresses; anything else keeps the theme's picture.
  if (!isWebAddress(url)) return;
  HttpRequest request;
  request.url = url;
  // Held weakly so that a slow download does not keep a closed screen alive; its answer is then
  // ignored.
  std::weak_ptr<KVScreen> weak = shared_from_this();
  Platform::current().transport().send(request, [weak, url](const HttpResult& result) {
    auto self = std::static_pointer_cast<KVPromoViewController>(weak.lock());
    if (!self) return;
    const HttpResponse* answer = result.response ? &*result.response : nullptr;
    // Any status from 200 to 299 counts as success. The size limit is tested before decoding, so
    // an oversized body never reaches the decoder.
    if (result.error || !answer || answer->status < 200 || answer->status > 299 ||
        answer->body.size() > MAX_PICTURE_BYTES) {
      Platform::current().logger().log("Promotion picture not loaded; showing the theme's");
      return;
    }
    std::shared_ptr<KVImage> image = KVImage::decode(answer->body, url);
    if (!image) {
      Platform::current().logger().log("Promotion picture not loaded; showing the theme's");
      return;
    }
    // The control and the slideshow refer to pictures by name, so the image is stored under this
    // one first. With the address in it, different promotions do not overwrite each other's
    // picture.
    const std::string name = "promo-picture:" + url;
    KVImage::store(name, image);
    self->promoImages = {name};
    self->control("promoImageView")->image = name;
    // Needed when the answer comes after viewDidAppear has copied promoImages into the slideshow;
    // an earlier answer is picked up there.
    self->slideshow("promoImageView").images = self->promoImages;
  });
}

void KVPromoViewController::viewDidAppear() {
  KVPanZoom& show = slideshow("promoImageView");
  show.images = promoImages;
  show.transition = 10;
  show.loop = true;
  show.landscape = true;
  // Counted from the screen's own animation clock, so the slideshow starts from its beginning at
  // each appearance.
  show.start = animationClock();
  show.running = true;
  if (auto delegate = kestrovaDelegate.lock()) delegate->promoDidShow(promo->token());
}

// Refuses an empty address or one the platform's opener does not allow, and leaves the address out
// of the log. It uses no instance, so a banner's action can call it after the screen has gone.
bool KVPromoViewController::openAddress(const std::string& url) {
  UrlOpener& opener = Platform::current().urlOpener();
  if (url.empty() || !opener.canOpen(url)) {
    Platform::current().logger().log("Not opening an address that is not allowed");
    return false;
  }
  return opener.open(url);
}

void KVPromoViewController::viewPromo() { openAddress(promo->publicUrl()); }

void KVPromoViewController::joinPromoPressed() {
  if (promo->crossPromotion()) {
    // The dismissal may release the last outside reference, and promo is still read after it.
    auto keep = shared_from_this();
    dismissPromoController();
    const std::string deepLink = promo->deepLink();
    // The deep link is taken only if the opener accepts it, for example when an app for it is
    // installed; otherwise the public address is tried, which openAddress checks in turn.
    openAddress(!deepLink.empty() && Platform::current().urlOpener().canOpen(deepLink) ? deepLink
                                                                                        : promo->publicUrl());
    return;
  }
  std::shared_ptr<KVUser> user = KVUser::currentUser();
  if (user && user->isSessionValid()) {
    joinPromo();
    return;
  }
  auto login = std::make_shared<KVLoginViewController>();
  std::weak_ptr<KVScreen> weak = shared_from_this();
  // The login screen stores this closure, so it refers to the promotion weakly and does nothing
  // once that has gone.
  auto enrol = [weak] {
    if (auto self = std::static_pointer_cast<KVPromoViewController>(weak.lock())) self->joinPromo();
  };
  // A cancelled login enrols too, as the service expects.
  login->userDidLoginCallback = [enrol](std::shared_ptr<KVUser>) { enrol(); };
  // Both callbacks run before the login sheet is dismissed, so enrolment starts while that sheet
  // is still on top of this screen.
  login->loginCancelledCallback = enrol;
  present(login, KVLoginViewController::sheetPresentation(KVTransition::CrossDissolve), true);
}

void KVPromoViewController::joinPromo() {
  std::shared_ptr<KVDelegate> delegate = kestrovaDelegate.lock();
  progress().show("", KVProgressOverlay::Mask::RadialGradient);
  auto self = std::static_pointer_cast<KVPromoViewController>(shared_from_this());
  // Captured strongly, unlike in fetchPicture: the answer is handled and the delegate told even if
  // the screen was closed in the meantime. The delegate is the one found when the request began.
  promo->enroll([self, delegate](const KVEnrollResult& result, std::optional<Error> error) {
    self->progress().dismiss();
    // After an error the screen stays and the join button remains enabled, so the user can try
    // again.
    if (error) {
      KVPresenter::shared().banners().show(*self, KVBannerKind::Error, "Error", error->description);
      return;
    }
    const std::string token = self->promo->token();
    if (delegate) delegate->promoEnrollDidSucceed(token);
    const bool feature = result.feature != nullptr;
    // Sent after the enrolment call, and only when the result carries a feature.
    if (feature && delegate) delegate->featureDidUnlock(result.feature->uniqueID());
    // The banner shows in the screen that had presented this one.
    KVScreen* presenting = self->presentingScreen();
    // Taken before the dismissal, since a screen off the stack no longer has a presenting one. The
    // shared pointer keeps the target alive until the banner is raised.
    std::shared_ptr<KVScreen> where = presenting ? presenting->shared_from_this() : self;
    std::string title = result.enroll_message.value_or(""), subtitle = result.promo_message.value_or("");
    std::string link = result.promo_link.value_or("");
    self->dismiss(false, [where, title, subtitle, link, feature] {
      // Raised from the completion, when this screen has already left. A feature changes only the
      // action's wording; both versions open the link, and openAddress refuses an empty one.
      KVPresenter::shared().banners().show(*where, KVBannerKind::Success, title, subtitle, feature ? "Check" : "Visit",
                                           [link] { openAddress(link); });
    });
    if (KVControl* join = self->control("joinButton")) {
      // Greyed out and disabled so that a second press cannot enrol again if the screen is still
      // showing.
      join->alpha = 0.4f;
      join->enabled = false;
    }
  });
}

// Only the close button tells the delegate of a dismissal. Leaving after a successful join skips
// that call, while the notification in viewDidDisappear is posted either way.
void KVPromoViewController::closePressed() {
  if (auto delegate = kestrovaDelegate.lock()) delegate->promoDidDismiss(promo->token());
  dismissPromoController();
}

void KVPromoViewController::dismissPromoController() { dismiss(false); }

// Lowers the overlay when the screen leaves during an enrolment; the request itself goes on.
void KVPromoViewController::viewWillDisappear() { progress().dismiss(); }

void KVPromoViewController::viewDidDisappear() {
  Platform::current().logger().log("PromoView disappeared");
  Platform::current().notificationCenter().post(Kestrova::PROMO_DISMISSED, promo->token());
}

}  // namespace kv
