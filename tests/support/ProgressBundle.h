#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/GameManager.h"
#include "Core/ProgressHost.h"
#include "support/TempDir.h"

// A host that records what the progress model reports, with version "1.0".
class RecordingHost : public ProgressHost {
 public:
  std::string getVersion() override { return "1.0"; }
  void submitAchievement(const std::string& name) override { submitted.push_back(name); }
  void reportScore(int score, const std::string& name) override { scores.emplace_back(score, name); }
  void coinsChanged(int total) override { coins.push_back(total); }

  std::vector<std::string> submitted;
  std::vector<std::pair<int, std::string>> scores;
  std::vector<int> coins;
};

// A scratch bundle holding a small game flow, treasure list and achievement
// definitions (see ProgressBundle.cpp), made the content folder while it lives.
//
//   intro (l1: open from the start, challenges "speedy" time 120 + lives 2 and
//          "hoarder" levelScore 50, leaderboard "lb_l1"; l2: needs intro.l1)
//   city  (gate: no requirements, opened by the achievement "gate", which needs
//          intro.l2; pro: needs intro.l2 and unlock_pro; ghost: needs "nobody")
//   treasures: header, "gem", "old coin " (CRLF line, space before the comma)
//   definitions: gate, chain (needs "later"), later (gameScore 100), rich
//          (gameScore 200), free (no conditions), finder (treasure gem with time
//          60, lives 2, levelScore 999), final_level (city.pro),
//          street_l2_complete (city.gate)
class ProgressBundle {
 public:
  ProgressBundle();
  ~ProgressBundle();

  // Replaces one of the three files (names as the game passes them).
  void write(const std::string& name, const std::string& text) const;
  // A manager on the bundle, reporting to the recording host.
  std::unique_ptr<GameManager> make();

  static const char* gameFlow;
  static const char* treasures;
  static const char* definitions;

  RecordingHost host;

 private:
  TempDir folder;
  std::string previousBundle;
};
