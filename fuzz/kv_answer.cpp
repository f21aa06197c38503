// The promotion client's reading of its service's answers, as the REST
// client does it: the first byte chooses the status and the media type of
// the answer (an accepted JSON answer, an error, another media type), the
// rest is its body. An answer that is accepted is then handled as a handler
// would: copied, compared and written back out (all recursive), so that a
// tree deeper than the client reads would show here.
#include <cstdint>
#include <string>

#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static kv::TestPlatform& platform = kv::TestPlatform::installFresh();
  (void)platform;
  static const long statuses[] = {200, 201, 204, 299, 302, 400, 401, 404, 422, 500};
  static const char* const types[] = {"application/json", "text/json; charset=utf-8",
                                      "text/javascript", "text/html", ""};
  kv::HttpResult result;
  kv::HttpResponse response;
  response.status = statuses[data[0] % 10];
  response.contentType = types[(data[0] / 10) % 5];
  response.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  result.response = response;
  auto outcome = kv::KVRestClient::interpret(result);
  if (!outcome.first.is_null()) {
    const kv::Json copy = outcome.first;
    if (!(copy == outcome.first)) __builtin_trap();
    copy.dump();
  } else if (!outcome.second || outcome.second->description.empty()) {
    __builtin_trap();  // every refusal says why
  }
  return 0;
}
