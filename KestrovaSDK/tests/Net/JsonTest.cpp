// The reading rules of the service's records: wrong kinds read as empty,
// integers may come as text, truth values as numbers.
#include <gtest/gtest.h>

#include <limits>

#include "Net/KVJson.h"

using kv::Json;

TEST(KestrovaJson, IntegersFromNumbersOrText) {
  struct Case {
    Json value;
    int32_t expected;
  } cases[] = {
      {7, 7},
      {-3, -3},
      {2.9, 2},
      {-2.9, -2},
      {"12", 12},
      {"  -5 left", -5},
      {"+8", 8},
      {"abc", 0},
      {"", 0},
      {true, 1},
      {Json::array(), 0},
      {Json::object(), 0},
      {nullptr, 0},
      {1e12, std::numeric_limits<int32_t>::max()},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  // Each value is wrapped in a one-member record because the reader takes a record and a key.
  // Fractions are cut towards zero (2.9 gives 2, -2.9 gives -2), text gives its leading integer
  // after blanks and a sign, and a value outside 32 bits is clamped to the nearer end.
  for (const auto& c : cases) {
    Json record{{"max_popup", c.value}};
    EXPECT_EQ(kv::jsonInt(record, "max_popup"), c.expected) << c.value.dump();
  }
  EXPECT_EQ(kv::jsonInt(Json{{"other", 1}}, "max_popup"), 0);
  // The third argument is what comes back when nothing can be read: the container here is a list,
  // so there is no member to look up and 4 returns.
  EXPECT_EQ(kv::jsonInt(Json::array(), "max_popup", 4), 4);
}

TEST(KestrovaJson, TruthValuesAndText) {
  struct Case {
    Json value;
    bool expected;
  } cases[] = {
      {true, true}, {false, false}, {1, true},     {0, false},       {0.5, true},
      {"1", true},  {"0", false},   {"true", true}, {"no", false},   {nullptr, false},
      {Json::array({1}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kv::jsonBool(Json{{"popup", c.value}}, "popup"), c.expected) << c.value.dump();
  }
  Json record{{"title", "T"}, {"header", 5}, {"list", Json::array()}};
  EXPECT_EQ(kv::jsonText(record, "title"), "T");
  EXPECT_EQ(kv::jsonText(record, "header"), "");  // a number where text belongs
  EXPECT_EQ(kv::jsonText(record, "missing"), "");
  EXPECT_TRUE(kv::jsonHasText(record, "title"));
  EXPECT_FALSE(kv::jsonHasText(record, "header"));
  EXPECT_EQ(kv::jsonText(Json("not an object"), "title"), "");
}

TEST(KestrovaJson, WrongKindOfContainerReadsAsEmpty) {
  EXPECT_EQ(kv::jsonObject(Json::array({1, 2})), Json::object());
  EXPECT_EQ(kv::jsonArray(Json{{"a", 1}}), Json::array());
  EXPECT_EQ(kv::jsonArray(Json::array({1})).size(), 1u);
  EXPECT_FALSE(kv::parseJson("{broken").has_value());
  // A literal null is a successful read that holds null, so a caller must tell it apart from the
  // empty optional that broken text gives.
  EXPECT_TRUE(kv::parseJson("null")->is_null());
  EXPECT_EQ(*kv::jsonNumber(Json{{"popup_interval", "3.5"}}, "popup_interval"), 3.5);
  EXPECT_EQ(*kv::jsonNumber(Json{{"popup_interval", 2}}, "popup_interval"), 2.0);
  EXPECT_FALSE(kv::jsonNumber(Json{{"popup_interval", "x"}}, "popup_interval").has_value());
  EXPECT_FALSE(kv::jsonNumber(Json::object(), "popup_interval").has_value());
}

TEST(KestrovaJson, NestingIsMeasuredBeforeAnythingIsBuilt) {
  // arrays(3) gives "[[[]]]", so the nesting depth is exactly the argument.
  auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The 257 opening braces have no closing ones, yet the problem reported is depth and not syntax,
  // which shows that depth is checked first. In the case before "broken", the list starts with a
  // text of one escaped backslash, so the quote after it does end the text; a scan that took that
  // quote as escaped would miss the 300 lists that follow.
  struct Case {
    const char* name;
    std::string text;
    const char* problem;  // "" when read
  } cases[] = {
      {"at the limit", arrays(256), ""},
      {"one deeper", arrays(257), "nested deeper than 256 levels"},
      {"objects one deeper", std::string(257, '{'), "nested deeper than 256 levels"},
      {"brackets inside a text", "[\"" + std::string(1000, '[') + "\"]", ""},
      {"an escaped quote does not end the text", "[\"\\\"" + std::string(1000, '{') + "\"]", ""},
      {"a text ends at its quote", "[\"\\\\\"," + arrays(300) + "]", "nested deeper than 256 levels"},
      {"broken", "{\"a\":", "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string problem;
    auto value = kv::parseJson(c.text, &problem);
    // A value and a problem exclude each other: the optional is filled exactly when the problem
    // text stays empty.
    EXPECT_EQ(value.has_value(), std::string(c.problem).empty()) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}
