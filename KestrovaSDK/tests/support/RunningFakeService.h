#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/KVFiles.h"
#include "support/KvProgram.h"

#ifdef KV_FAKE_SERVICE_PATH

namespace kvtest {

// kv_fake_service running on a scenario file, with its base address and its
// record of the requests it saw (one JSON object each).
class RunningFakeService {
 public:
  explicit RunningFakeService(const std::string& scenarioFile)
      : program(KV_FAKE_SERVICE_PATH, {"--scenario", scenarioFile, "--ready-file", dir.file("ready"),
                                       "--record", dir.file("record.jsonl")}) {
    if (!program.start()) return;
    for (int i = 0; i < 1000 && url.empty(); ++i) {
      auto text = kv::files::read(dir.file("ready"));
      if (text && !text->empty()) url = text->substr(0, text->find('\n'));
      if (url.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::vector<nlohmann::json> records() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir.file("record.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  std::string recordText() const { return KvProgram::slurp(dir.file("record.jsonl")); }

  static std::string scenario(const std::string& name) {
    return std::string(KV_SOURCE_DIR) + "/Hosts/scenarios/" + name;
  }

  TempDir dir;
  KvProgram program;
  std::string url;  // "" when it did not start
};

}  // namespace kvtest

#endif
