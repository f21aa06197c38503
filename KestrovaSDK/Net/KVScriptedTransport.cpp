/*
 * Stands in for the network: send() records the request, picks a result under the mutex and posts
 * the completion to the queue.
 */
#include "Net/KVScriptedTransport.h"

#include "Platform/KVMainQueue.h"

namespace kv {

void ScriptedTransport::send(const HttpRequest& request, Completion completion) {
  HttpResult result;
  {
    std::lock_guard<std::mutex> lock(mutex);
    sent.push_back(request);
    if (answerer) {
      // Runs with the mutex held, so an answerer must not call requests(), answer() or fail().
      // While it is set, the script is left untouched.
      result = answerer(request);
    } else if (!script.empty()) {
      result = script.front();
      script.pop_front();
    } else {
      result.error = Error{kTransportErrorDomain, 7, "Couldn't connect to server"};
    }
  }
  // Both are captured by copy, as the locals are gone when the task runs.
  queue.post([completion, result] { completion(result); });
}

void ScriptedTransport::answer(long status, const std::string& body, const std::string& contentType) {
  HttpResult result;
  result.response = HttpResponse{status, contentType, body};
  std::lock_guard<std::mutex> lock(mutex);
  script.push_back(result);
}

void ScriptedTransport::fail(const Error& error) {
  HttpResult result;
  result.error = error;
  std::lock_guard<std::mutex> lock(mutex);
  script.push_back(result);
}

std::vector<HttpRequest> ScriptedTransport::requests() const {
  std::lock_guard<std::mutex> lock(mutex);
  return sent;
}

}  // namespace kv
