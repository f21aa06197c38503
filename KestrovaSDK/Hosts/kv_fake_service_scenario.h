#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/FakeKvService.h"

// A scenario of the fake promotion service, read from JSON:
//
//   { "secret": "…", "base_path": "/api/v1/", "port": 8765,
//     "routes": [ { "method": "GET", "path": "campaigns",
//                   "when": { "password": "right" },         (optional)
//                   "answer": { "status": 200, "json": {…} }  or "answers": [ … ] } ],
//     "fallback": { … } }
//
// An answer has "status" (200), "content_type" ("application/json"), either
// "json" (any JSON value) or "body" (text), "delay" (seconds), "close" (true:
// the connection closes before the body), "location" and "headers" (an
// object of further header names and texts).
struct FakeScenario {
  std::string secret;
  std::string basePath = "/api/v1/";
  int port = 0;
  nlohmann::json routes = nlohmann::json::array();
  nlohmann::json fallback;

  // False with a message naming the faulty part.
  bool load(const nlohmann::json& document, std::string* error);
  // Installs the routes (the service's secret and base path are set at construction).
  void apply(kvtest::FakeKvService& service) const;
  static bool parseAnswer(const nlohmann::json& value, kvtest::FakeAnswer* answer, std::string* error);
};
