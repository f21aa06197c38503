// The request signature and the form encoding it sits on.
#include <gtest/gtest.h>

#include "Net/KVFormEncoding.h"
#include "Net/KVRequestSigner.h"

TEST(KestrovaSignature, MatchesTheServiceVectors) {
  kv::KVParams simple{{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(kv::signer::signedText(simple, "secret"), "a&1&b&2&secret");
  EXPECT_EQ(kv::signer::signature(simple, "secret"), "9a5784cf08715f7099c35b60f78ba6a3ce2e571b");

  // Upper case sorts first, and values are signed as text, not URL-encoded.
  kv::KVParams mixed{{"Zed", "z"},
                     {"api_key", "KEY1"},
                     {"country", "en_US"},
                     {"device_guid", "0F0E0D0C-0B0A-4908-8706-050403020100"},
                     {"id", "camp 1&x=\xC3\xA9"},
                     {"platform", "ios"},
                     {"sdk_version", "0.9.6"}};
  EXPECT_EQ(kv::signer::signature(mixed, "s3cr3t"), "8b58235dcdd12a00685105972c6b3047602a4950");

  // The signature never covers itself.
  mixed["api_sig"] = "anything";
  EXPECT_EQ(kv::signer::signature(mixed, "s3cr3t"), "8b58235dcdd12a00685105972c6b3047602a4950");
}

TEST(KestrovaFormEncoding, EncodesEveryReservedByteAndDecodesBack) {
  kv::KVParams params{{"id", "camp 1&x=\xC3\xA9"}, {"plus", "a+b"}, {"pct", "100%"}, {"k y", "~._-"}};
  std::string encoded = kv::form::encode(params);
  EXPECT_EQ(encoded, "id=camp%201%26x%3D%C3%A9&k%20y=~._-&pct=100%25&plus=a%2Bb");
  EXPECT_EQ(kv::form::decode(encoded), params);
  // What other clients send: '+' for a space, lower-case hex.
  EXPECT_EQ(kv::form::decode("a=x+y&b=%c3%a9&c&=v")["a"], "x y");
  EXPECT_EQ(kv::form::decode("b=%c3%a9")["b"], "\xC3\xA9");
  EXPECT_EQ(kv::form::decode("c")["c"], "");
  EXPECT_EQ(kv::form::percentDecode("bad%zz%4"), "bad%zz%4");
}
