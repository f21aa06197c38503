#pragma once

#include "GameCenter/GameCenterManagerDelegate.h"
#include "Shell/NotificationCenter.h"

// What the view controller does for the game besides drawing it: the Game
// Center set-up and its leaderboard and achievement views, the share sheet
// that the game asks for with "postToSocialService", and the binding of a
// game controller. The views are message boxes that list the local player's
// scores and achievements.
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

  // The controllers connected now were counted again after a connect or a
  // disconnect. True when the first of them is to be bound.
  bool controllersChanged(int connectedCount);
  bool isControllerBound() const { return controllerBound; }

 private:
  ShellServices() : controllerBound(false) {}
  ~ShellServices() override;

  bool controllerBound;
};
