#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "Net/KVHttpTransport.h"

namespace kv {

class MainQueue;

// An in-memory transport (tests): records every request and answers each
// from the script (the answerer when set, else the queued results in order,
// else a "could not connect" error), on the main queue.
class ScriptedTransport : public HttpTransport {
 public:
  explicit ScriptedTransport(MainQueue& queue) : queue(queue) {}
  void send(const HttpRequest& request, Completion completion) override;

  // Queues an answer with that status, media type and body.
  void answer(long status, const std::string& body,
              const std::string& contentType = "application/json");
  void fail(const Error& error);
  std::function<HttpResult(const HttpRequest&)> answerer;
  std::vector<HttpRequest> requests() const;

 private:
  MainQueue& queue;
  mutable std::mutex mutex;
  std::deque<HttpResult> script;
  std::vector<HttpRequest> sent;
};

}  // namespace kv
