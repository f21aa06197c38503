// The object factory of the repository: one line per TMX "type" value.
// Each kind of level object joins the table when its class is built.
#include <functional>
#include <map>
#include <string>

#include "Core/ObjectRepository.h"
#include "Misc/Log.h"
#include "Objects/Enemies/ArrowMan.h"
#include "Objects/Enemies/ArrowThrower.h"
#include "Objects/Enemies/BouncingObjectSource.h"
#include "Objects/Enemies/FallingBlock.h"
#include "Objects/Enemies/Fire.h"
#include "Objects/Enemies/FlyingEnemy.h"
#include "Objects/Enemies/GroundArrow.h"
#include "Objects/Enemies/JumpingEnemy.h"
#include "Objects/Enemies/Spider.h"
#include "Objects/Enemies/StationaryEnemy.h"
#include "Objects/Enemies/WalkingEnemy.h"
#include "Objects/Others/BackgroundAnimation.h"
#include "Objects/Others/Creek.h"
#include "Objects/Others/Door.h"
#include "Objects/Others/DropletSource.h"
#include "Objects/Others/FakeWall.h"
#include "Objects/Others/Friend.h"
#include "Objects/Others/Gate.h"
#include "Objects/Others/Guard.h"
#include "Objects/Others/GuidedTour.h"
#include "Objects/Others/JumpDevice.h"
#include "Objects/Others/Key.h"
#include "Objects/Others/MagicCheck.h"
#include "Objects/Others/OneUp.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Others/RegionCheck.h"
#include "Objects/Others/ScoreObject.h"
#include "Objects/Others/SmashableObject.h"
#include "Objects/Others/SoundSource.h"
#include "Objects/Others/Switch.h"
#include "Objects/Others/TilesRegionCheck.h"
#include "Objects/Others/Tip.h"
#include "Objects/Others/Treasure.h"
#include "Objects/Others/Waterfall.h"
#include "Objects/Players/FighterPlayer.h"
#include "Objects/Players/MagicianPlayer.h"

namespace {

typedef Vector2D V;
typedef PropertyMap P;
// One signature for the whole table, so createObject can call each entry the same way. A maker
// whose object needs no size or no properties leaves that argument unnamed. A maker may also
// return null, as makePlayer does.
typedef std::function<GameObject*(const V& position, const V& size, const P& properties)> Maker;

// Chooses the hero class by playerType, since both heroes share the one table entry "player".
// Nobody owns the new hero until createObject queues it, so any return added after the allocation
// must hand the hero back or delete it.
GameObject* makePlayer(const V& position, const V&, const P& properties) {
  std::string playerType = propertyOr(properties, "playerType", "");
  Player* hero = nullptr;
  if (playerType == "fighter") {
    hero = new FighterPlayer(position);
  } else if (playerType == "magician") {
    hero = new MagicianPlayer(position);
  } else {
    // No hero has been allocated on this path, so returning null leaks nothing; createObject then
    // queues nothing and hands the null to its caller.
    Log::game("Unknown playerType \"%s\" of a player, skipped", playerType.c_str());
    return nullptr;
  }
  // The match is exact: "True" or "1" leaves the hero switched out. In that case setActive is not
  // called, so the hero keeps whatever active state its constructor gave it.
  if (propertyOr(properties, "active", "") == "true") {
    hero->setSwitchedOut(false);
    hero->setActive(true);
  } else {
    hero->setSwitchedOut(true);
  }
  return hero;
}

// The table is built on the first call and kept until the program ends. Being local to the
// function, it does not depend on the order in which globals of different files are initialised.
const std::map<std::string, Maker>& makers() {
  // Keys match exactly, case included, and must be unique: a std::map built from a list keeps one
  // entry of a repeated key and drops the others silently. The lambdas return different pointer
  // types, which std::function converts to GameObject*, so a class added here must derive from it.
  // Several keys can share a class and differ in a constant: creek_left and creek_right make a
  // Creek with a horizontal flow of -100 or 100, waterfall and fountain a Waterfall with a
  // vertical flow of 200 or -150.
  static const std::map<std::string, Maker> table = {
      {"player", makePlayer},
      {"walkingEnemy", [](const V& p, const V&, const P& m) { return new WalkingEnemy(p, m); }},
      {"flyingEnemy", [](const V& p, const V& s, const P& m) { return new FlyingEnemy(p, s, m); }},
      {"stationaryEnemy",
       [](const V& p, const V& s, const P& m) { return new StationaryEnemy(p, s, m); }},
      {"jumpingEnemy", [](const V& p, const V& s, const P& m) { return new JumpingEnemy(p, s, m); }},
      {"arrowThrower", [](const V& p, const V&, const P& m) { return new ArrowThrower(p, m); }},
      {"arrowMan", [](const V& p, const V& s, const P& m) { return new ArrowMan(p, s, m); }},
      {"groundArrow", [](const V& p, const V& s, const P& m) { return new GroundArrow(p, s, m); }},
      {"spider", [](const V& p, const V& s, const P& m) { return new Spider(p, s, m); }},
      {"fire", [](const V& p, const V& s, const P&) { return new Fire(p, s); }},
      {"score", [](const V& p, const V&, const P& m) { return new ScoreObject(p, m); }},
      {"1up", [](const V& p, const V&, const P& m) { return new OneUp(p, m); }},
      {"key", [](const V& p, const V&, const P& m) { return new Key(p, m); }},
      {"treasure", [](const V& p, const V&, const P& m) { return new Treasure(p, m); }},
      {"switch", [](const V& p, const V&, const P& m) { return new Switch(p, m); }},
      {"fallingBlock", [](const V& p, const V& s, const P& m) { return new FallingBlock(p, s, m); }},
      {"particlesEffect",
       [](const V& p, const V&, const P& m) { return new ParticlesEffect(p, m); }},
      {"region", [](const V& p, const V& s, const P& m) { return new RegionCheck(p, s, m); }},
      {"bouncingObjectSource",
       [](const V& p, const V&, const P& m) { return new BouncingObjectSource(p, m); }},
      {"door", [](const V& p, const V& s, const P& m) { return new Door(p, s, m); }},
      {"gate", [](const V& p, const V& s, const P& m) { return new Gate(p, s, m); }},
      {"guard", [](const V& p, const V& s, const P& m) { return new Guard(p, s, m); }},
      {"magicCheck", [](const V& p, const V&, const P& m) { return new MagicCheck(p, m); }},
      {"friend", [](const V& p, const V& s, const P& m) { return new Friend(p, s, m); }},
      {"tip", [](const V& p, const V& s, const P& m) { return new Tip(p, s, m); }},
      {"jumpDevice", [](const V& p, const V& s, const P& m) { return new JumpDevice(p, s, m); }},
      {"guidedTour", [](const V& p, const V&, const P& m) { return new GuidedTour(p, m); }},
      {"fakeWall", [](const V& p, const V& s, const P& m) { return new FakeWall(p, s, m); }},
      {"smashableObject",
       [](const V& p, const V& s, const P& m) { return new SmashableObject(p, s, m); }},
      {"tilesRegion", [](const V& p, const V& s, const P& m) { return new TilesRegionCheck(p, s, m); }},
      {"backAnim", [](const V& p, const V& s, const P& m) { return new BackgroundAnimation(p, s, m); }},
      // The water's flow velocities, in texture pixels a second.
      {"creek_left", [](const V& p, const V& s, const P& m) { return new Creek(p, s, V(-100, 0), m); }},
      {"creek_right", [](const V& p, const V& s, const P& m) { return new Creek(p, s, V(100, 0), m); }},
      {"waterfall", [](const V& p, const V& s, const P& m) { return new Waterfall(p, s, V(0, 200), m); }},
      {"fountain", [](const V& p, const V& s, const P& m) { return new Waterfall(p, s, V(0, -150), m); }},
      {"dropletSource", [](const V& p, const V&, const P& m) { return new DropletSource(p, m); }},
      {"soundSource", [](const V& p, const V& s, const P& m) { return new SoundSource(p, s, m); }},
  };
  return table;
}

}  // namespace

// The caller may go on using the returned pointer but must not delete it. Until commit runs,
// getCount and getObject do not show the new object, so code that walks the live list will not
// meet it.
GameObject* ObjectRepository::createObject(const Vector2D& position, const Vector2D& size,
                                           const PropertyMap& properties) {
  std::string type = propertyOr(properties, "type", "");
  // The lookup uses find because the table is const and an unknown type must not add an entry.
  // Calling makers() again for end() is valid, as both calls return the same map.
  auto maker = makers().find(type);
  if (maker == makers().end()) {
    Log::game("Unknown object type \"%s\", skipped", type.c_str());
    return nullptr;
  }
  GameObject* object = maker->second(position, size, properties);
  // A null from the maker needs no check here, because addObject ignores it. From this call on the
  // repository is responsible for deleting the object.
  addObject(object);
  return object;
}
