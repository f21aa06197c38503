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

const DataRecord record("rating", "When the rating prompt may ask.");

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
    values["uses"] = std::to_string(DataRecord::number(values, "uses") + 1);
  }
  record.write(values);
}

bool RatingPrompt::isDue(long long now) const {
  Values values = record.read();
  if (!values.count("firstUse") || DataRecord::number(values, "rated") ||
      DataRecord::number(values, "declined"))
    return false;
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
    startCounting(values, now, 0);
  }
  record.write(values);
}
