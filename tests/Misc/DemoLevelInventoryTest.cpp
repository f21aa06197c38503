// Every kind of level object the game builds, and the variants of them that
// behave differently, stands in some level of the demo game flow, so that a
// player meets it and the play-through plays past it.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Misc/XmlDocument.h"
#include "Shell/ResourcePaths.h"
#include "support/ProgressBundle.h"

namespace {

// Property names to values. A name is held once, so writing it again replaces the earlier value,
// which is how an object overrides its group.
typedef std::map<std::string, std::string> Properties;

// The objects of a TMX map of the demo content (a level at full resolution):
// each object's own properties over its group's.
std::vector<Properties> objectsOf(const std::string& file) {
  std::vector<Properties> objects;
  // Read straight from the full-resolution folder, not through ResourcePaths. A file that does not
  // open leaves the text empty. Without a root element the list comes back empty, and the test
  // reports that under the level's file name.
  std::ifstream in(QUARVL_SOURCE_DIR "/content/Content-hires/" + file);
  std::stringstream text;
  text << in.rdbuf();
  XmlDocument document(text.str(), file);
  if (!document.root()) return objects;
  // Adds an element's properties to those already in the map, replacing the ones of the same name.
  // Only the element's direct children are searched, so calling it on a group does not pick up the
  // properties of the objects inside.
  auto propertiesOf = [](xmlNode* element, Properties& into) {
    for (xmlNode* child = element->children; child; child = child->next) {
      if (!XmlDocument::isElement(child, "properties")) continue;
      for (xmlNode* p = child->children; p; p = p->next) {
        if (XmlDocument::isElement(p, "property")) {
          into[XmlDocument::attribute(p, "name")] = XmlDocument::attribute(p, "value");
        }
      }
    }
  };
  // Only object groups directly under the root are visited. The sibling lists also hold the white
  // space between tags as text nodes, which the isElement tests pass over.
  for (xmlNode* group = document.root()->children; group; group = group->next) {
    if (!XmlDocument::isElement(group, "objectgroup")) continue;
    Properties defaults;
    propertiesOf(group, defaults);
    for (xmlNode* object = group->children; object; object = object->next) {
      if (!XmlDocument::isElement(object, "object")) continue;
      // Starts from a copy of the group's values, so one object's overrides do not reach the next.
      // If the group says twoWayAnim is "true" and an object says "false", that object gets
      // "false" and its neighbours keep "true".
      Properties own = defaults;
      propertiesOf(object, own);
      objects.push_back(own);
    }
  }
  return objects;
}

// A missing property and an empty one both read as "". Tests that must tell them apart, such as
// the one for enabledKey, use count instead.
std::string valueOf(const Properties& p, const std::string& key) {
  auto found = p.find(key);
  return found == p.end() ? "" : found->second;
}

}  // namespace

// Gathers the objects of every level in the flow into one list, then looks for at least one match
// for each wanted entry. It does not matter which level holds the match. Something new in the game
// is covered only once it has an entry here.
TEST(DemoLevelInventory, EveryObjectKindAndVariantStandsInALevelOfTheFlow) {
  std::string previous = ResourcePaths::instance()->getBundlePath();
  // Must come before the GameManager is built, since that is given bare file names to find in the
  // bundle.
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  RecordingHost host;
  std::vector<Properties> objects;
  {
    // The inner block ends the manager's life before the old bundle path is put back. The host is
    // declared outside the block, so it outlives the manager that holds its address.
    GameManager flow("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml", &host);
    for (const Stage& stage : flow.stages) {
      for (const Level& level : stage.levels) {
        std::vector<Properties> found = objectsOf(level.filename);
        // An expectation and not an assertion, so one unreadable level is reported and the others
        // are still searched.
        EXPECT_FALSE(found.empty()) << level.filename;
        objects.insert(objects.end(), found.begin(), found.end());
      }
    }
  }
  ResourcePaths::instance()->setBundlePath(previous);

  // Builds a test on the type alone. The lambda keeps only the pointer to the name, which is fine
  // for the string literals passed below but not for a temporary string's characters.
  auto type = [](const char* name) {
    return [name](const Properties& p) { return valueOf(p, "type") == name; };
  };
  // The type is compared first, so the extra test runs only on objects of that type and can take
  // the meaning of their properties for granted.
  auto typeWith = [](const char* name, std::function<bool(const Properties&)> test) {
    return [name, test](const Properties& p) { return valueOf(p, "type") == name && test(p); };
  };
  // The first half of each pair is only the label shown on failure; the second decides. Variants
  // of one type are split by tests that exclude each other, so one object cannot stand in for
  // both.
  const std::vector<std::pair<std::string, std::function<bool(const Properties&)>>> wanted = {
      {"fighter", typeWith("player", [](const Properties& p) { return valueOf(p, "playerType") == "fighter"; })},
      {"magician", typeWith("player", [](const Properties& p) { return valueOf(p, "playerType") == "magician"; })},
      {"walking enemy", type("walkingEnemy")},
      {"flying enemy", type("flyingEnemy")},
      {"stationary enemy", type("stationaryEnemy")},
      {"jumping enemy", type("jumpingEnemy")},
      {"arrow thrower", type("arrowThrower")},
      {"archer", type("arrowMan")},
      {"ground spikes", type("groundArrow")},
      {"spider", type("spider")},
      {"fire", type("fire")},
      {"falling block", type("fallingBlock")},
      {"boulders", type("bouncingObjectSource")},
      {"turning coin", typeWith("score", [](const Properties& p) { return valueOf(p, "twoWayAnim") != "true"; })},
      {"there-and-back coin",
       typeWith("score", [](const Properties& p) { return valueOf(p, "twoWayAnim") == "true"; })},
      {"extra life", type("1up")},
      {"key", typeWith("key", [](const Properties& p) { return !p.count("enabledKey"); })},
      {"key that waits for keys", typeWith("key", [](const Properties& p) { return p.count("enabledKey") > 0; })},
      {"treasure", type("treasure")},
      {"timed lever", typeWith("switch", [](const Properties& p) {
         // A switch without triggerByWeight and with a totalOnTime of "5" counts here; with no
         // totalOnTime, or an empty one, it counts as the untimed lever below.
         return valueOf(p, "triggerByWeight") != "true" && !valueOf(p, "totalOnTime").empty();
       })},
      {"untimed lever", typeWith("switch", [](const Properties& p) {
         return valueOf(p, "triggerByWeight") != "true" && valueOf(p, "totalOnTime").empty();
       })},
      {"weight plate", typeWith("switch", [](const Properties& p) { return valueOf(p, "triggerByWeight") == "true"; })},
      {"particle effect", type("particlesEffect")},
      {"door with keys", typeWith("door", [](const Properties& p) { return valueOf(p, "totalOpenTime").empty(); })},
      {"door to push", typeWith("door", [](const Properties& p) { return !valueOf(p, "totalOpenTime").empty(); })},
      {"gate", type("gate")},
      {"guard", type("guard")},
      {"magic orb", type("magicCheck")},
      {"friend", type("friend")},
      {"HUD tip", typeWith("tip", [](const Properties& p) { return p.count("hudTip") > 0; })},
      {"image tip by distance",
       typeWith("tip", [](const Properties& p) { return p.count("image") && valueOf(p, "locationAware") == "true"; })},
      {"image tip by its rectangle",
       typeWith("tip", [](const Properties& p) { return p.count("image") && valueOf(p, "locationAware") != "true"; })},
      {"spring", type("jumpDevice")},
      {"guided-tour stop", type("guidedTour")},
      {"cracked wall", type("fakeWall")},
      {"smashable object", type("smashableObject")},
      {"tile-swapping region", type("tilesRegion")},
  };
  // Regions share one type and differ by name, so they are matched on both. A region named
  // guidedTour is therefore wanted as well as an object whose type is guidedTour.
  std::vector<std::string> regions = {"levelComplete", "teleport", "checkPoint", "savePoint", "guidedTour", "shop"};

  for (const auto& entry : wanted) {
    bool found = false;
    // Once a match is found the || skips the test for the remaining objects.
    for (const Properties& object : objects) found = found || entry.second(object);
    EXPECT_TRUE(found) << entry.first;
  }
  for (const std::string& name : regions) {
    bool found = false;
    for (const Properties& object : objects) {
      found = found || (valueOf(object, "type") == "region" && valueOf(object, "name") == name);
    }
    EXPECT_TRUE(found) << "region " << name;
  }
}
