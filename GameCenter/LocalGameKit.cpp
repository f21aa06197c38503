/*
 * Keeps the local player's best scores and achievement percentages in a small text record, one
 * entry per line. No copy stays in memory: a request reads the record with load(), and a change
 * alters that Store and hands it to save(), which writes the whole record anew. Damage found by
 * load() travels inside the Store, so that save() can put the old content aside before replacing
 * it. Score and achievement requests need a prior authenticate(); loadPlayers(), bestScores() and
 * achievements() do not.
 */
#include "GameCenter/LocalGameKit.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "Misc/DataFile.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

namespace {

const size_t MAX_STORE_BYTES = 1024 * 1024;
const size_t MAX_IDENTIFIER_LENGTH = 200;

std::string formatPercent(double percent) {
  char buffer[32];
  // Seventeen significant digits bring a double back exactly when it is read again; 0.1 is written
  // as 0.10000000000000001. The longest such text, with sign and exponent, fits in 32 bytes.
  std::snprintf(buffer, sizeof buffer, "%.17g", percent);
  return buffer;
}

GameCenterError failure(GameCenterError::Code code, const std::string& message) {
  return GameCenterError{code, message};
}

}  // namespace

LocalGameKit* LocalGameKit::instance() {
  static LocalGameKit* kit = new LocalGameKit();
  return kit;
}

LocalGameKit::LocalGameKit() : present(true), authenticated(false) {
  // A fixed identity: nothing about the person at the machine goes into it.
  player.playerID = "G:local";
  player.alias = "Local Player";
}

std::string LocalGameKit::storePath() {
  // An empty path is the sign for no data folder: load() then gives an empty Store and save()
  // fails with StoreFailed.
  if (ResourcePaths::instance()->getDocumentsPath().empty()) return std::string();
  return ResourcePaths::instance()->documentPath("gamecenter");
}

// The record separates its fields by blanks and its entries by line ends, so an identifier
// containing either could not be read back.
bool LocalGameKit::isValidIdentifier(const std::string& identifier) {
  if (identifier.empty() || identifier.size() > MAX_IDENTIFIER_LENGTH) return false;
  // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative in a signed
  // char and be refused as control characters.
  for (unsigned char c : identifier) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

LocalGameKit::Store LocalGameKit::load() {
  Store store;
  std::string path = storePath();
  std::string bytes;
  bool missing = false;
  if (path.empty()) return store;
  if (!DataFile::read(path, bytes, MAX_STORE_BYTES, &missing)) {
    // A missing file is an ordinary empty record. Any other read failure marks the Store damaged
    // with damagedBytes left empty, which tells save() to move the file itself.
    if (!missing) {
      Log::plain("Game Center: cannot read %s; keeping it aside before the next write",
                 DataFile::baseName(path).c_str());
      store.damaged = true;
    }
    return store;
  }
  std::istringstream lines(bytes);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    std::string identifier;
    std::string value;
    std::string extra;
    fields >> kind >> identifier >> value;
    // Exactly three fields are accepted: "score a 120" passes, while "score a" leaves value empty
    // and "score a 120 x" fills extra.
    bool ok = !value.empty() && !(fields >> extra) && isValidIdentifier(identifier);
    if (ok && kind == "score") {
      char* end = nullptr;
      // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
      // condemn a good number.
      errno = 0;
      long long score = std::strtoll(value.c_str(), &end, 10);
      ok = *end == '\0' && errno != ERANGE;
      // Of repeated score lines the highest counts, whatever their order; for repeated achievement
      // lines the last one counts.
      if (ok && (!store.scores.count(identifier) || score > store.scores[identifier]))
        store.scores[identifier] = score;
    } else if (ok && kind == "achievement") {
      char* end = nullptr;
      double percent = std::strtod(value.c_str(), &end);
      // Written as two positive range tests, this also refuses "nan", since every ordered
      // comparison with it is false.
      ok = *end == '\0' && percent >= 0.0 && percent <= 100.0;
      if (ok) store.achievements[identifier] = percent;
    } else {
      ok = false;
    }
    if (!ok) {
      Log::plain("Game Center: skipping damaged line %d of %s", number,
                 DataFile::baseName(path).c_str());
      store.damaged = true;
    }
  }
  // The whole text is kept, good lines included, because the next save() writes just the entries
  // that were understood.
  if (store.damaged) store.damagedBytes = bytes;
  return store;
}

bool LocalGameKit::save(const Store& store, GameCenterError& error) {
  std::string path = storePath();
  if (path.empty()) {
    error = failure(GameCenterError::StoreFailed, "there is no data folder");
    return false;
  }
  if (store.damaged) {
    // The damaged record is what was there before: keep it for a person to
    // look at, beside any copy kept earlier.
    std::string keep;
    std::string reason;
    // Without bytes to copy, the unreadable file is moved; otherwise a copy is written and the
    // original stays in place until the new record replaces it.
    bool kept = store.damagedBytes.empty()
                    ? DataFile::moveAside(path, path + ".bad", "", keep, reason)
                    : DataFile::writeAside(store.damagedBytes, path + ".bad", "", keep, reason);
    if (kept)
      Log::plain("Game Center: the damaged record was kept as %s",
                 DataFile::baseName(keep).c_str());
  }
  std::string bytes =
      "# Game Center on this machine: the local player's best scores and achievements.\n";
  // The maps iterate in identifier order, so equal contents give an equal file. A best of 120 on
  // "a" becomes "score a 120".
  for (const auto& score : store.scores)
    bytes += "score " + score.first + " " + std::to_string(score.second) + "\n";
  for (const auto& achievement : store.achievements)
    bytes += "achievement " + achievement.first + " " + formatPercent(achievement.second) + "\n";
  std::string reason;
  if (!DataFile::writeAtomically(path, bytes, reason)) {
    Log::plain("Game Center: cannot write %s: %s", DataFile::baseName(path).c_str(),
               reason.c_str());
    error = failure(GameCenterError::StoreFailed, "the record cannot be written: " + reason);
    return false;
  }
  return true;
}

// Leaves error untouched on success; canReport() relies on that.
bool LocalGameKit::checkSignedIn(GameCenterError& error) const {
  if (authenticated) return true;
  error = failure(GameCenterError::NotAuthenticated, "the local player has not signed in");
  return false;
}

void LocalGameKit::authenticate(const Completion& done) {
  if (!present) {
    GameCenterError error = failure(GameCenterError::NotAuthenticated, "Game Center is turned off");
    if (done) done(&error);
    return;
  }
  if (!authenticated) Log::plain("Game Center: signed in as %s", player.alias.c_str());
  authenticated = true;
  if (done) done(nullptr);
}

bool LocalGameKit::canReport(const std::string& identifier, const char* what,
                             const Completion& done) const {
  GameCenterError error;
  // Sign-in is tested first, so a signed-out player with a bad identifier hears NotAuthenticated.
  // A message that is still empty means that the identifier was at fault.
  if (checkSignedIn(error) && isValidIdentifier(identifier)) return true;
  if (error.message.empty())
    error = failure(GameCenterError::InvalidParameter, std::string(what) + " needs an identifier");
  if (done) done(&error);
  return false;
}

void LocalGameKit::reportScore(const GameCenterScore& score, const Completion& done) {
  // canReport() has already run the completion on refusal, so calling it here as well would report
  // twice.
  if (!canReport(score.category, "a score's leaderboard", done)) return;
  GameCenterError error;
  Store store = load();
  auto best = store.scores.find(score.category);
  // A score that does not beat the best counts as success and writes nothing: with a best of 500,
  // reporting 500 changes nothing and 501 is saved.
  if (best != store.scores.end() && best->second >= score.value) {
    if (done) done(nullptr);
    return;
  }
  store.scores[score.category] = score.value;
  bool saved = save(store, error);
  // The error is a local, so its pointer is good only while the completion runs.
  if (done) done(saved ? nullptr : &error);
}

void LocalGameKit::loadAchievements(
    const std::function<void(const std::vector<GameCenterAchievement>&, const GameCenterError*)>&
        done) {
  std::vector<GameCenterAchievement> list;
  GameCenterError error;
  if (!checkSignedIn(error)) {
    // Unlike the Completion arguments, this callback is not tested first; an empty std::function
    // would throw std::bad_function_call.
    done(list, &error);
    return;
  }
  // The loop binds directly to a member of the temporary Store, which keeps the whole Store alive
  // until the loop ends.
  for (const auto& entry : load().achievements) {
    GameCenterAchievement achievement;
    achievement.identifier = entry.first;
    achievement.percentComplete = entry.second;
    list.push_back(achievement);
  }
  done(list, nullptr);
}

void LocalGameKit::reportAchievement(const GameCenterAchievement& achievement,
                                     const Completion& done) {
  if (!canReport(achievement.identifier, "an achievement", done)) return;
  GameCenterError error;
  Store store = load();
  // A new achievement starts at 0 here, and the reference changes the entry that save() writes.
  double& percent = store.achievements[achievement.identifier];
  if (achievement.percentComplete > percent) percent = achievement.percentComplete;
  // The cap keeps the record readable, as load() refuses percentages above 100. With 40 stored,
  // reporting 30 leaves 40 and reporting 120 stores 100.
  if (percent > 100.0) percent = 100.0;
  bool saved = save(store, error);
  if (saved && achievement.showsCompletionBanner && achievement.percentComplete >= 100.0)
    Log::plain("Game Center: achievement completed: %s", achievement.identifier.c_str());
  if (done) done(saved ? nullptr : &error);
}

void LocalGameKit::resetAchievements(const Completion& done) {
  GameCenterError error;
  if (!checkSignedIn(error)) {
    if (done) done(&error);
    return;
  }
  Store store = load();
  // The scores stay in the Store and are written back unchanged.
  store.achievements.clear();
  bool saved = save(store, error);
  if (done) done(saved ? nullptr : &error);
}

void LocalGameKit::loadScores(
    const std::string& category, int first, int last,
    const std::function<void(const GameCenterLeaderboard&, const GameCenterError*)>& done) {
  GameCenterLeaderboard leaderboard;
  leaderboard.category = category;
  GameCenterError error;
  if (!checkSignedIn(error)) {
    done(leaderboard, &error);
    return;
  }
  Store store = load();
  auto best = store.scores.find(category);
  // There is one score at most, at rank 1, so a range such as 2 to 10 gives an empty list without
  // an error.
  if (best != store.scores.end() && first <= 1 && last >= 1) {
    GameCenterScore score;
    score.category = category;
    score.value = best->second;
    score.playerID = player.playerID;
    score.rank = 1;
    leaderboard.scores.push_back(score);
  }
  done(leaderboard, nullptr);
}

void LocalGameKit::loadPlayers(
    const std::vector<std::string>& playerIDs,
    const std::function<void(const std::vector<GameCenterPlayer>&, const GameCenterError*)>& done) {
  std::vector<GameCenterPlayer> players;
  for (const std::string& id : playerIDs) {
    // Unknown IDs are left out without an error, so the result can be shorter than the request.
    if (id == player.playerID) players.push_back(player);
  }
  done(players, nullptr);
}

std::map<std::string, long long> LocalGameKit::bestScores() const { return load().scores; }

std::map<std::string, double> LocalGameKit::achievements() const { return load().achievements; }
