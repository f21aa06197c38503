#pragma once

#include "GameCenter/GameCenterManagerDelegate.h"
#include "Shell/NotificationCenter.h"

// What the view controller does for the game besides drawing it and feeding
// it input: the Game Center set-up and its leaderboard and achievement views,
// and the share sheet that the game asks for with "postToSocialService". The
// views are message boxes that list the local player's scores and achievements.
class ShellServices : public GameCenterManagerDelegate {
 public:
  static ShellServices* instance();

  // When Game Center is available: becomes the manager's delegate, signs the
  // player in, and observes "showGameCenterLeaderboards" and
  // "showGameCenterAchievements". Running it again registers nothing twice.
  void setupGameCenter();
  // Observes "postToSocialService".
  void observeSocialPosts();
  // Forgets every registration (tests start from scratch).
  void tearDown();

  void showGameCenterLeaderboards();
  void showGameCenterAchievements();
  // The share request: "message", "image", "url" and "service".
  void postToSocialService(const UserInfo& info);

 private:
  ShellServices() {}
  ~ShellServices() override;
};
