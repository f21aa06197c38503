#pragma once

#include <string>

#include "Net/KVFormEncoding.h"

namespace kv {

// The service's request signature: the keys in ascending byte order, each
// key and its (decoded) value followed by '&', then the secret; the SHA-1 of
// those UTF-8 bytes as 40 lower-case hex digits. "api_sig" itself is never
// signed. The service fixes this scheme: it is not an HMAC, and since '&' is
// not escaped, {a:"1&b&2"} and {a:"1", b:"2"} sign alike.
namespace signer {

std::string signedText(const KVParams& params, const std::string& secret);
std::string signature(const KVParams& params, const std::string& secret);
// SHA-1 (OpenSSL EVP) as lower-case hex.
std::string sha1Hex(const std::string& bytes);

}  // namespace signer
}  // namespace kv
