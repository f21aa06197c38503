/*
 * Computes the request signature in two steps: signedText() joins the raw parameters and the
 * secret, and sha1Hex() hashes the result.
 */
#include "Net/KVRequestSigner.h"

#include <openssl/evp.h>

namespace kv {
namespace signer {

std::string signedText(const KVParams& params, const std::string& secret) {
  std::string text;
  for (const auto& entry : params) {  // std::map: ascending byte order
    // Skipped so that signing an already signed set gives the same signature again.
    if (entry.first == "api_sig") continue;
    text += entry.first;
    text += '&';
    text += entry.second;
    text += '&';
  }
  // No '&' follows the secret: {a:"1", b:"2"} with secret "s" gives "a&1&b&2&s".
  text += secret;
  return text;
}

std::string sha1Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives "", not an exception.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) return "";
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string signature(const KVParams& params, const std::string& secret) {
  return sha1Hex(signedText(params, secret));
}

}  // namespace signer
}  // namespace kv
