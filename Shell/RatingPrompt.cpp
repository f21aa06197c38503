#include "Shell/RatingPrompt.h"

#include <cstdlib>
#include <map>
#include <string>

#include "Misc/DataFile.h"
#include "Misc/Log.h"
#include "Shell/BuildSettings.h"
#include "Shell/Platform.h"
#include "Shell/ResourcePaths.h"
#include "Shell/UrlOpener.h"

const char* RatingPrompt::TITLE = "Rate Quarvl";

namespace {

typedef std::map<std::string, std::string> Values;

const long long SECONDS_PER_DAY = 86400;

std::string recordPath() {
  if (ResourcePaths::instance()->getDocumentsPath().empty()) return std::string();
  return ResourcePaths::instance()->documentPath("rating");
}

Values readRecord() {
  Values values;
  std::string path = recordPath();
  if (!path.empty()) DataFile::readKeyValues(path, values);
  return values;
}

void writeRecord(const Values& values) {
  std::string path = recordPath();
  std::string error = "there is no data folder";
  if (path.empty() ||
      !DataFile::writeKeyValues(path, "When the rating prompt may ask.", values, error))
    Log::plain("Could not write the rating record: %s", error.c_str());
}

long long number(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
}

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
  Values values = readRecord();
  if (!values.count("firstUse")) {
    startCounting(values, now, 1);
  } else {
    values["uses"] = std::to_string(number(values, "uses") + 1);
  }
  writeRecord(values);
}

bool RatingPrompt::isDue(long long now) const {
  Values values = readRecord();
  if (!values.count("firstUse") || number(values, "rated") || number(values, "declined")) return false;
  long long days = (now - number(values, "firstUse")) / SECONDS_PER_DAY;
  return days >= daysUntilPrompt && number(values, "uses") >= usesUntilPrompt;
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
  Values values = readRecord();
  if (answer == 2) {
    values["rated"] = "1";
    UrlOpener::instance()->open(BuildSettings::storeUrl());
  } else if (answer == 0) {
    values["declined"] = "1";
  } else {
    startCounting(values, now, 0);
  }
  writeRecord(values);
}
