#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Net/KVFormEncoding.h"

namespace httplib {
class Server;
}

namespace kvtest {

// A scripted answer of the fake service.
struct FakeAnswer {
  int status = 200;
  std::string contentType = "application/json";
  std::string body = "{}";
  double delaySeconds = 0;
  // Sends the headers, then closes the connection before the body.
  bool closeConnection = false;
  // A "Location" header (redirects).
  std::string location;
  // Further headers, as given.
  std::vector<std::pair<std::string, std::string>> headers;
};

// One request as the service saw it, parameters decoded.
struct RecordedRequest {
  std::string method;
  std::string path;   // relative to the base path, as sent ("campaigns/T1/enroll")
  std::string query;  // raw, without "?"
  std::string body;   // raw
  kv::KVParams queryParams;
  kv::KVParams bodyParams;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  bool signatureValid = false;

  // The header's value ("" when absent); the name in any case.
  std::string header(const std::string& name) const;
  // The parameters where the protocol puts them: the query of a GET, else the body.
  const kv::KVParams& params() const { return method == "GET" ? queryParams : bodyParams; }
};

// The promotion service on loopback (127.0.0.1 only), for the tests and the
// offline demo: records every request, checks "api_sig" against its secret
// (a mismatch gets 401 {"error":"bad signature"}), serves scripted answers by
// method and path and counts hits. A path ending in "*" matches every path
// with that beginning.
class FakeKvService {
 public:
  explicit FakeKvService(std::string secret = "test-secret", std::string basePath = "/api/v1/");
  ~FakeKvService();
  FakeKvService(const FakeKvService&) = delete;
  FakeKvService& operator=(const FakeKvService&) = delete;

  // Listens on 127.0.0.1 at the port (0: a free one). False when it cannot.
  bool start(int port = 0);
  void stop();
  int port() const { return boundPort; }
  // "http://127.0.0.1:<port><basePath>"
  std::string baseURL() const;

  // Every request to the route gets the answer.
  void route(const std::string& method, const std::string& path, const FakeAnswer& answer);
  // The answers in turn; the last one repeats.
  void routeSequence(const std::string& method, const std::string& path,
                     const std::vector<FakeAnswer>& answers);
  // Answers only requests whose parameters hold these values; tried before
  // the route's plain answers, in the order they were added.
  void routeWhen(const std::string& method, const std::string& path, const kv::KVParams& when,
                 const std::vector<FakeAnswer>& answers);
  // Called with each request as it arrives (on the service's thread).
  void setRequestHook(std::function<void(const RecordedRequest&)> hook);
  // What a request without a route gets (404 {"error":"no such route"}).
  void setFallback(const FakeAnswer& answer);
  void setSecret(const std::string& secret);
  bool checkSignatures = true;

  std::vector<RecordedRequest> requests() const;
  RecordedRequest lastRequest() const;
  size_t hits(const std::string& method, const std::string& path) const;
  size_t totalHits() const;
  void clearRecords();
  // Waits (real time) until this many requests have arrived.
  bool waitForRequests(size_t count, double timeoutSeconds) const;

  // A loopback port that nothing listens on (for "connection refused").
  static int closedPort();

 private:
  struct Variant {
    kv::KVParams when;
    std::vector<FakeAnswer> answers;
    size_t next = 0;
  };
  struct Route {
    std::vector<Variant> conditional;
    std::vector<FakeAnswer> answers;
    size_t next = 0;
  };
  FakeAnswer answerFor(const RecordedRequest& request);
  std::function<void(const RecordedRequest&)> requestHook;
  void handle(const void* request, void* response);

  std::string secretText;
  std::string base;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  int boundPort = 0;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool stopping = false;
  std::map<std::string, Route> routes;  // "METHOD path"
  FakeAnswer fallback;
  std::vector<RecordedRequest> recorded;
  std::map<std::string, size_t> hitCounts;
};

}  // namespace kvtest
