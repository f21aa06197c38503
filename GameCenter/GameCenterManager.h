#pragma once

// Stands in for the Game Center wrapper until it is built.
class GameCenterManager {
 public:
  static bool isGameCenterAvailable() { return false; }
};
