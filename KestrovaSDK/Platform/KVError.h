#pragma once

#include <string>

namespace kv {

// The domain of the errors the client makes itself.
inline const char* const kErrorDomain = "kestrovaErrDomain";
// The domain of the transport's own errors (no connection, time-out, an
// answer refused without a body). Their codes are libcurl's, or the HTTP
// status of a refused answer.
inline const char* const kTransportErrorDomain = "kvTransportErrDomain";

// An error as callers see it: a domain, a code and a readable description.
struct Error {
  std::string domain;
  long code = 0;
  std::string description;

  static Error client(long code, const std::string& description) {
    return Error{kErrorDomain, code, description};
  }
  bool isClientError() const { return domain == kErrorDomain; }
};

}  // namespace kv
