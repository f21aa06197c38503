// The promotion client's records as a service or its own stores hand them
// over: the first byte chooses the reader (a JSON answer read as a campaign,
// a reward feature and a user, a stored campaign, or a property list such as
// kestrova.plist and the theme files); the rest is the document.
#include <cstdint>
#include <string>

#include "Model/KVFeature.h"
#include "Model/KVPromo.h"
#include "Model/KVUser.h"
#include "Net/KVJson.h"
#include "Platform/KVPlist.h"
#include "Platform/KVTestPlatform.h"

namespace {

void readRecords(const kv::Json& attributes) {
  if (auto promo = kv::KVPromo::initWithAttributes(attributes)) {
    promo->toDictionary();
    promo->humanTimeLeft();
    if (auto again = kv::KVPromo::decode(promo->encode())) again->toDictionary();
  }
  if (auto feature = kv::KVFeature::initWithAttributes(attributes)) feature->toDictionary();
  if (auto user = kv::KVUser::initWithAttributes(attributes)) user->toDictionary();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static kv::TestPlatform& platform = kv::TestPlatform::installFresh();
  (void)platform;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: {
      auto parsed = kv::parseJson(text);
      if (!parsed) break;
      const kv::Json& answer = *parsed;
      // The answer itself, the items of a list answer, and the items of the
      // lists an answer holds ("campaigns", "features").
      readRecords(answer);
      if (answer.is_structured()) {
        for (const kv::Json& item : answer) {
          readRecords(item);
          if (item.is_array()) {
            for (const kv::Json& inner : item) readRecords(inner);
          }
        }
      }
      break;
    }
    case 1: {
      // As the cache reads it back.
      if (auto stored = kv::parseJson(text)) {
        if (auto promo = kv::KVPromo::decode(*stored)) promo->toDictionary();
      }
      break;
    }
    default:
      kv::plist::parse(text);
      break;
  }
  return 0;
}
