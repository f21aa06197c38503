#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/KVError.h"

namespace kv {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct HttpResponse {
  long status = 0;
  // The Content-Type header as sent, parameters included ("" when absent).
  std::string contentType;
  std::string body;
};

// Either an answer of the server (whatever its status) or the transport's own
// error (no connection, time-out, refused address, answer too large).
struct HttpResult {
  std::optional<HttpResponse> response;
  std::optional<Error> error;
};

// Sends HTTP requests. The completion runs exactly once, on the platform's
// main queue, never inside send().
class HttpTransport {
 public:
  using Completion = std::function<void(const HttpResult&)>;
  virtual ~HttpTransport() = default;
  virtual void send(const HttpRequest& request, Completion completion) = 0;
};

}  // namespace kv
