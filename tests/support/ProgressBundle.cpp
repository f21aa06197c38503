/*
 * Sets up scratch game content for progress tests and points the global resource path at it. The
 * constructor swaps the path and writes the three default texts, a test may then replace any of
 * them, and make builds a manager that reads them by the same names. The destructor puts the old
 * path back.
 */
#include "support/ProgressBundle.h"

#include "Shell/ResourcePaths.h"

// Requirements name a level as stage.level, so intro.l1 is level l1 of stage intro. Neither
// "unlock_pro" nor "nobody" names a level or an achievement in these texts. Level l1 gathers the
// odd input: an empty requirement, two leaderboards and an unknown element.
const char* ProgressBundle::gameFlow = R"(<?xml version="1.0"?>
<game>
  <stage name="intro" title="Intro">
    <level name="l1" title="One" filename="levels/intro_l1.tmx">
      <requirement value=""/>
      <achievement name="speedy" openFeintId="gc_speedy">
        <condition target="time" value="120"/>
        <condition target="lives" value="2"/>
      </achievement>
      <achievement name="hoarder">
        <condition target="levelScore" value="50"/>
      </achievement>
      <leaderboard openFeintId="lb_old"/>
      <leaderboard openFeintId="lb_l1"/>
      <dlc dlcId="pack"/>
      <unknown name="skipped"/>
    </level>
    <level name="l2" title="Two" filename="levels/intro_l2.tmx">
      <requirement value="intro.l1"/>
    </level>
  </stage>
  <stage name="city" title="City">
    <level name="gate" title="Gate" filename="levels/city_gate.tmx"/>
    <level name="pro" title="Pro" filename="levels/city_pro.tmx">
      <requirement value="intro.l2"/>
      <requirement value="unlock_pro"/>
    </level>
    <level name="ghost" title="Ghost" filename="levels/city_ghost.tmx">
      <requirement value="nobody"/>
    </level>
  </stage>
</game>
)";

// Ordinary literals rather than a raw string, so that the tab and the carriage return are written
// as escapes. The last record has spaces around its name and, unlike gem, no fourth field.
const char* ProgressBundle::treasures =
    "ui/treasures.mnu,40,20,3,true,0.5\n"
    "gem,treasures/gem_missing,treasures/gem,5\n"
    "\n"
    "  \t \n"
    "  old coin ,treasures/coin_missing,treasures/coin\r\n";

// "chain" stands before "later", the achievement it needs, so the definitions contain a forward
// reference. The conditions of "finder" are nested inside its treasure condition.
const char* ProgressBundle::definitions = R"(<?xml version="1.0"?>
<achievements>
  <achievement name="gate">
    <condition target="achievement" value="intro.l2"/>
  </achievement>
  <achievement name="chain" openFeintId="gc_chain">
    <condition target="achievement" value="later"/>
  </achievement>
  <achievement name="later">
    <condition target="gameScore" value="100"/>
  </achievement>
  <achievement name="rich" openFeintId="gc_rich">
    <condition target="gameScore" value="200"/>
  </achievement>
  <achievement name="free"/>
  <achievement name="finder" openFeintId="gc_finder">
    <condition target="treasure" value="gem">
      <condition target="time" value="60"/>
      <condition target="lives" value="2"/>
      <condition target="levelScore" value="999"/>
    </condition>
  </achievement>
  <achievement name="final_level">
    <condition target="level" value="city.pro"/>
  </achievement>
  <achievement name="street_l2_complete">
    <condition target="level" value="city.gate"/>
  </achievement>
</achievements>
)";

// The old path is read in the initialiser, before the body replaces it; read later, it would be
// the scratch folder itself.
ProgressBundle::ProgressBundle() : previousBundle(ResourcePaths::instance()->getBundlePath()) {
  ResourcePaths::instance()->setBundlePath(folder.path());
  write("gameFlow.xml", gameFlow);
  write("ui/treasures.dat", treasures);
  write("achievementDefs.xml", definitions);
}

// The body runs before the members are destroyed, so the path has left the scratch folder by the
// time that member goes.
ProgressBundle::~ProgressBundle() { ResourcePaths::instance()->setBundlePath(previousBundle); }

void ProgressBundle::write(const std::string& name, const std::string& text) const {
  // Files land under Content in the bundle folder: ui/treasures.dat becomes
  // Content/ui/treasures.dat.
  folder.write("Content/" + name, text);
}

std::unique_ptr<GameManager> ProgressBundle::make() {
  // Every manager gets the same host, which belongs to this bundle: keep the bundle alive while a
  // manager is in use, and expect the records of several managers to add up.
  return std::make_unique<GameManager>("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml",
                                       &host);
}
