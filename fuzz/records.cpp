// The small records of the data folder: the first byte chooses which one the
// rest of the input stands in for ("rating.dat", "notifications.dat" or
// "gamecenter.dat"), which is then read as the game reads it.
#include "FuzzSupport.h"
#include "GameCenter/LocalGameKit.h"
#include "Shell/LocalNotifications.h"
#include "Shell/RatingPrompt.h"
#include "Shell/ResourcePaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fuzz::run([&] {
    Fuzz::useOverlayContent();
    const long long now = 1700000000;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
      case 0:
        Fuzz::writeFile(ResourcePaths::instance()->documentPath("rating"), bytes);
        RatingPrompt::instance()->isDue(now);
        break;
      case 1: {
        Fuzz::writeFile(ResourcePaths::instance()->documentPath("notifications"), bytes);
        LocalNotification notification;
        LocalNotifications::instance()->scheduled(notification);
        LocalNotifications::instance()->applicationIconBadgeNumber();
        break;
      }
      default:
        Fuzz::writeFile(ResourcePaths::instance()->documentPath("gamecenter"), bytes);
        LocalGameKit::instance()->bestScores();
        LocalGameKit::instance()->achievements();
        break;
    }
  });
  return 0;
}
