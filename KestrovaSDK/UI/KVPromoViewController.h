#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/KVDelegate.h"
#include "UI/KVScreen.h"

namespace kv {

class KVPromo;

// One campaign full-screen in a form sheet: its picture as a slow pan-and-zoom
// slideshow, headline and description in a bar at the top, time left and the
// remaining count at the lower right, "DETAILS", and "JOIN" (enrol, after a login
// when needed) or "VIEW" (a cross-promotion's app or page). A pop-up also has a
// close button. Posts "PROMO_DISMISSED" each time it has disappeared.
class KVPromoViewController : public KVScreen {
 public:
  // The largest picture fetched for a campaign.
  static constexpr size_t MAX_PICTURE_BYTES = 5u << 20;

  explicit KVPromoViewController(std::shared_ptr<KVPromo> promo);
  ~KVPromoViewController() override;

  bool popup = false;
  std::weak_ptr<KVDelegate> kestrovaDelegate;
  std::shared_ptr<KVPromo> promo;
  // The slideshow's pictures (paths or names in the picture cache).
  std::vector<std::string> promoImages;

  // The controls' operations.
  void viewPromo();
  void joinPromoPressed();
  // The enrolment.
  void joinPromo();
  void closePressed();
  void dismissPromoController();

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear() override;
  void viewWillDisappear() override;
  void viewDidDisappear() override;

 private:
  void fetchPicture();
  // Opens a service's address when the opener allows it; false otherwise.
  static bool openAddress(const std::string& url);
};

}  // namespace kv
