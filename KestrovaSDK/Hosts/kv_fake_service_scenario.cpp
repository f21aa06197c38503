/*
 * Checks a JSON scenario and turns it into the routes of the fake service. The work has two
 * passes: load() validates the whole document and keeps the routes and the fallback as JSON, then
 * apply() parses them again and registers them. Both passes use parseAnswer(), the first for its
 * verdict and the second for its result. apply() does no checking of its own, so it must follow a
 * load() that returned true. Unknown fields of the document and of answers are refused, which
 * brings a misspelt name to light.
 */
#include "kv_fake_service_scenario.h"

#include <set>

namespace {

// The comparison is case-sensitive, so "get" is refused.
const std::set<std::string> METHODS = {"GET", "PUT", "POST", "DELETE", "PATCH"};

}  // namespace

// Fills a local answer and copies it out at the end, so a failure leaves *answer as it was. Fields
// that the JSON omits keep the defaults of FakeAnswer.
bool FakeScenario::parseAnswer(const nlohmann::json& value, kvtest::FakeAnswer* answer,
                               std::string* error) {
  if (!value.is_object()) {
    *error = "an answer must be an object";
    return false;
  }
  static const std::set<std::string> known = {"status", "content_type", "json", "body",
                                              "delay", "close", "location", "headers"};
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!known.count(it.key())) {
      *error = "unknown answer field \"" + it.key() + "\"";
      return false;
    }
  }
  kvtest::FakeAnswer out;
  if (value.contains("status")) {
    const auto& status = value["status"];
    // The type is tested before get<int>(), which would throw on text. A status of 200 passes,
    // while "200" and 200.0 do not.
    if (!status.is_number_integer() || status.get<int>() < 100 || status.get<int>() > 599) {
      *error = "\"status\" must be an HTTP status (100 to 599)";
      return false;
    }
    out.status = status.get<int>();
  }
  if (value.contains("content_type")) {
    if (!value["content_type"].is_string()) {
      *error = "\"content_type\" must be text";
      return false;
    }
    out.contentType = value["content_type"].get<std::string>();
  }
  // Presence decides, not the value: "json": null counts as given and yields the body "null".
  if (value.contains("json") && value.contains("body")) {
    *error = "an answer has either \"json\" or \"body\", not both";
    return false;
  }
  // The value is serialised, so "json": "hi" sends the text with its quotation marks, whereas
  // "body": "hi" sends the two letters alone. The content type is not changed by either.
  if (value.contains("json")) out.body = value["json"].dump();
  if (value.contains("body")) {
    if (!value["body"].is_string()) {
      *error = "\"body\" must be text (use \"json\" for a JSON value)";
      return false;
    }
    out.body = value["body"].get<std::string>();
  }
  if (value.contains("delay")) {
    // Whole and fractional seconds are accepted, with 0 and 600 included.
    if (!value["delay"].is_number() || value["delay"].get<double>() < 0 ||
        value["delay"].get<double>() > 600) {
      *error = "\"delay\" must be a number of seconds from 0 to 600";
      return false;
    }
    out.delaySeconds = value["delay"].get<double>();
  }
  if (value.contains("close")) {
    if (!value["close"].is_boolean()) {
      *error = "\"close\" must be true or false";
      return false;
    }
    out.closeConnection = value["close"].get<bool>();
  }
  if (value.contains("location")) {
    if (!value["location"].is_string()) {
      *error = "\"location\" must be text";
      return false;
    }
    out.location = value["location"].get<std::string>();
  }
  if (value.contains("headers")) {
    const auto& headers = value["headers"];
    if (!headers.is_object()) {
      *error = "\"headers\" must be an object of texts";
      return false;
    }
    for (auto it = headers.begin(); it != headers.end(); ++it) {
      if (!it.value().is_string()) {
        *error = "\"headers\" must be an object of texts";
        return false;
      }
      // A JSON object holds a name once here, so a scenario cannot send the same header twice.
      out.headers.push_back({it.key(), it.value().get<std::string>()});
    }
  }
  *answer = out;
  return true;
}

// Fields are assigned as they pass, so a failure can leave the secret, base path or port of the
// refused document behind; the object should then not be used. Optional fields that are absent
// keep their earlier values.
bool FakeScenario::load(const nlohmann::json& document, std::string* error) {
  if (!document.is_object()) {
    *error = "the scenario must be a JSON object";
    return false;
  }
  // "description" is accepted so that a scenario can explain itself; nothing is read from it.
  static const std::set<std::string> known = {"secret", "base_path", "port", "routes", "fallback",
                                              "description"};
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (!known.count(it.key())) {
      *error = "unknown field \"" + it.key() + "\"";
      return false;
    }
  }
  if (document.contains("secret")) {
    // An empty secret is an error rather than the same as none; leaving the field out is the way
    // to supply the secret elsewhere.
    if (!document["secret"].is_string() || document["secret"].get<std::string>().empty()) {
      *error = "\"secret\" must be non-empty text";
      return false;
    }
    secret = document["secret"].get<std::string>();
  }
  if (document.contains("base_path")) {
    // The order of the tests matters: get needs text, and front() needs at least one character.
    if (!document["base_path"].is_string() || document["base_path"].get<std::string>().empty() ||
        document["base_path"].get<std::string>().front() != '/') {
      *error = "\"base_path\" must be text beginning with \"/\"";
      return false;
    }
    basePath = document["base_path"].get<std::string>();
  }
  if (document.contains("port")) {
    if (!document["port"].is_number_integer() || document["port"].get<int>() < 0 ||
        document["port"].get<int>() > 65535) {
      *error = "\"port\" must be a port number (0 for any free one)";
      return false;
    }
    port = document["port"].get<int>();
  }
  // The array must be present but may be empty.
  if (!document.contains("routes") || !document["routes"].is_array()) {
    *error = "\"routes\" must be an array";
    return false;
  }
  // Receives the parsed answers during validation, where only success or failure counts.
  kvtest::FakeAnswer ignored;
  size_t index = 0;
  for (const auto& route : document["routes"]) {
    // Prefixes each message with the route's position, counted from 0, so the second route's
    // errors begin with "routes[1]: ".
    std::string where = "routes[" + std::to_string(index++) + "]: ";
    if (!route.is_object()) {
      *error = where + "a route must be an object";
      return false;
    }
    if (!route.contains("method") || !route["method"].is_string() ||
        !METHODS.count(route["method"].get<std::string>())) {
      *error = where + "\"method\" must be one of GET, PUT, POST, DELETE, PATCH";
      return false;
    }
    if (!route.contains("path") || !route["path"].is_string() ||
        route["path"].get<std::string>().empty() || route["path"].get<std::string>().front() == '/') {
      *error = where + "\"path\" must be text relative to the base path (no leading \"/\")";
      return false;
    }
    if (route.contains("when")) {
      if (!route["when"].is_object()) {
        *error = where + "\"when\" must be an object of parameter texts";
        return false;
      }
      // Parameter values are compared as text, so {"page": "2"} is accepted and {"page": 2} is
      // refused. apply() relies on this when it reads each value as a string.
      for (const auto& condition : route["when"]) {
        if (!condition.is_string()) {
          *error = where + "\"when\" must be an object of parameter texts";
          return false;
        }
      }
    }
    bool single = route.contains("answer");
    bool several = route.contains("answers");
    // The two flags are equal when both fields are present or both are missing, and either case is
    // an error.
    if (single == several) {
      *error = where + "a route has either \"answer\" or \"answers\"";
      return false;
    }
    // A single answer becomes an array of one, so both forms go through the same checks below.
    nlohmann::json answers = single ? nlohmann::json::array({route["answer"]}) : route["answers"];
    if (!answers.is_array() || answers.empty()) {
      *error = where + "\"answers\" must be a non-empty array";
      return false;
    }
    for (const auto& answer : answers) {
      std::string why;
      if (!parseAnswer(answer, &ignored, &why)) {
        *error = where + why;
        return false;
      }
    }
  }
  // Stored only after every route has passed, so apply() can read the fields without testing them.
  routes = document["routes"];
  if (document.contains("fallback")) {
    std::string why;
    if (!parseAnswer(document["fallback"], &ignored, &why)) {
      *error = "fallback: " + why;
      return false;
    }
    fallback = document["fallback"];
  }
  return true;
}

// Registers the routes in document order; a scenario whose load() failed must not reach this
// point.
void FakeScenario::apply(kvtest::FakeKvService& service) const {
  for (const auto& route : routes) {
    std::vector<kvtest::FakeAnswer> answers;
    // The same wrapping as in load(), which stored the routes in their original form.
    nlohmann::json list = route.contains("answer") ? nlohmann::json::array({route["answer"]})
                                                   : route["answers"];
    for (const auto& value : list) {
      kvtest::FakeAnswer answer;
      std::string ignored;
      // The outcome is not tested because load() has already accepted this same value.
      parseAnswer(value, &answer, &ignored);
      answers.push_back(answer);
    }
    std::string method = route["method"].get<std::string>();
    std::string path = route["path"].get<std::string>();
    // The presence of "when" picks the call, so an empty object still registers a conditional
    // route, with no conditions.
    if (route.contains("when")) {
      kv::KVParams when;
      for (auto it = route["when"].begin(); it != route["when"].end(); ++it) {
        when[it.key()] = it.value().get<std::string>();
      }
      service.routeWhen(method, path, when, answers);
    } else {
      service.routeSequence(method, path, answers);
    }
  }
  // load() refuses an explicit null as a fallback, so null here means that the document gave none
  // and the service keeps its own behaviour.
  if (!fallback.is_null()) {
    kvtest::FakeAnswer answer;
    std::string ignored;
    parseAnswer(fallback, &answer, &ignored);
    service.setFallback(answer);
  }
}
