/*
 * Decides from a stored record when to ask the player for a rating. A launch raises the use count,
 * isDue compares the record with the two thresholds, and promptIfDue turns the player's answer
 * into the next state of the record. The thresholds live only in memory and start at 0, so they
 * have to be set before the first check.
 */
#include "Shell/RatingPrompt.h"

#include <string>

#include "Shell/BuildSettings.h"
#include "Shell/DataRecord.h"
#include "Shell/Platform.h"
#include "Shell/UrlOpener.h"

const char* RatingPrompt::TITLE = "Rate Quarvl";

namespace {

typedef DataRecord::Values Values;

const long long SECONDS_PER_DAY = 86400;
// The end of the year 9999, and more launches than anyone makes.
const long long LATEST_TIME = 253402300799LL;
const long long MAX_USES = 1000000000LL;

const DataRecord record("rating", "When the rating prompt may ask.",
                        {{"firstUse", 0, LATEST_TIME}, {"uses", 0, MAX_USES}, {"rated", 0, 1},
                         {"declined", 0, 1}});

void startCounting(Values& values, long long now, long long uses) {
  values["firstUse"] = std::to_string(now);
  values["uses"] = std::to_string(uses);
}

}  // namespace

RatingPrompt* RatingPrompt::instance() {
  static RatingPrompt* prompt = new RatingPrompt();
  return prompt;
}

void RatingPrompt::appLaunched(long long now) {
  Values values = record.read();
  if (!values.count("firstUse")) {
    startCounting(values, now, 1);
  } else {
    long long uses = DataRecord::number(values, "uses");
    // Stops at the top of the range the record declares for this field.
    values["uses"] = std::to_string(uses < MAX_USES ? uses + 1 : MAX_USES);
  }
  record.write(values);
}

bool RatingPrompt::isDue(long long now) const {
  Values values = record.read();
  if (!values.count("firstUse") || DataRecord::number(values, "rated") ||
      DataRecord::number(values, "declined"))
    return false;
  // Whole days only: 259199 seconds after the first use gives 2, and 259200 gives 3.
  long long days = (now - DataRecord::number(values, "firstUse")) / SECONDS_PER_DAY;
  return days >= daysUntilPrompt && DataRecord::number(values, "uses") >= usesUntilPrompt;
}

void RatingPrompt::promptIfDue(long long now) {
  if (!isDue(now)) return;
  Platform::MessageBox box;
  box.title = TITLE;
  box.message =
      "If you enjoy playing Quarvl, would you mind taking a moment to rate it? "
      "It won't take more than a minute. Thanks for your support!";
  box.buttons = {"No, Thanks", "Remind Me Later", "Rate Quarvl"};
  // A box answered without being shown counts as "Remind Me Later", so it neither rates nor
  // declines for the player.
  box.defaultButton = 1;
  box.cancelButton = 1;
  int answer = Platform::instance()->showMessageBox(box);
  Values values = record.read();
  if (answer == 2) {
    values["rated"] = "1";
    UrlOpener::instance()->open(BuildSettings::storeUrl());
  } else if (answer == 0) {
    values["declined"] = "1";
  } else {
    // Starts from 0, not 1 as a first launch does, because the current launch was already counted;
    // a threshold of 5 then takes five more launches.
    startCounting(values, now, 0);
  }
  record.write(values);
}
