/*
 * Runs an HTTP server on loopback that answers from a table of scripted routes and keeps a record
 * of what it receives. A listener thread serves the requests: each is parsed, has its signature
 * checked, gets its answer and is recorded under one mutex, and only then come the hook and any
 * delay. Tests script the routes and read the records from their own thread under the same mutex.
 * One condition variable wakes those who wait for requests and, on stopping, those who sit in a
 * delay. The address is known only once the server has started.
 */
#include "support/FakeKvService.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "Net/KVRequestSigner.h"

namespace kvtest {

namespace {

// The unsigned char matters: std::tolower is undefined for the negative values a plain char can
// hold.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Works because handle stores the names in lower case. The first of several equal names wins, and
// an absent header gives the same empty string as an empty one.
std::string RecordedRequest::header(const std::string& name) const {
  std::string wanted = lower(name);
  for (const auto& h : headers) {
    if (h.first == wanted) return h.second;
  }
  return "";
}

// Brings the base path into the form "/.../", which handle relies on when it cuts it off: "api"
// becomes "/api/" and an empty one "/". The first step makes sure that back() has a character to
// read.
FakeKvService::FakeKvService(std::string secret, std::string basePath)
    : secretText(std::move(secret)), base(std::move(basePath)) {
  if (base.empty() || base.front() != '/') base = "/" + base;
  if (base.back() != '/') base += '/';
  fallback.status = 404;
  fallback.body = R"({"error":"no such route"})";
}

// The listener thread has to be joined before the members it works with are destroyed.
FakeKvService::~FakeKvService() { stop(); }

// Port 0 lets the system choose. The port is bound before the thread starts, so baseURL is right
// once this returns true; a failed bind returns false and starts no thread.
bool FakeKvService::start(int port) {
  server = std::make_unique<httplib::Server>();
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(&req, &res); };
  server->Get(".*", handler);
  server->Put(".*", handler);
  server->Post(".*", handler);
  server->Delete(".*", handler);
  server->Patch(".*", handler);
  // One request per connection: stopping then never waits for an idle
  // kept-alive connection of the client to time out.
  server->set_keep_alive_max_count(1);
  if (port == 0) {
    boundPort = server->bind_to_any_port("127.0.0.1");
    if (boundPort <= 0) return false;
  } else {
    if (!server->bind_to_port("127.0.0.1", port)) return false;
    boundPort = port;
  }
  listener = std::thread([this] { server->listen_after_bind(); });
  // Waits until the thread is really listening, for about a second at most (500 times 2 ms).
  for (int i = 0; i < 500 && !server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return server->is_running();
}

void FakeKvService::stop() {
  {
    // Set under the lock, so a delayed answer either sees the flag when it checks or is already
    // waiting when the notification comes.
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  changed.notify_all();
  if (server) server->stop();
  // The thread uses the server object, so the object may go only after the join. A second call
  // finds neither a server nor a thread to join.
  if (listener.joinable()) listener.join();
  server.reset();
}

std::string FakeKvService::baseURL() const {
  return "http://127.0.0.1:" + std::to_string(boundPort) + base;
}

void FakeKvService::route(const std::string& method, const std::string& path,
                          const FakeAnswer& answer) {
  routeSequence(method, path, {answer});
}

// Routes are keyed by method and path without the base, as in "PUT campaigns/T1/enroll". A new
// script replaces the old one and starts from its first answer; conditional answers added to the
// same route stay.
void FakeKvService::routeSequence(const std::string& method, const std::string& path,
                                  const std::vector<FakeAnswer>& answers) {
  std::lock_guard<std::mutex> lock(mutex);
  Route& route = routes[method + " " + path];
  route.answers = answers;
  route.next = 0;
}

// Adds to the route and replaces nothing. Conditional answers are tried before the plain ones, in
// the order in which they were added.
void FakeKvService::routeWhen(const std::string& method, const std::string& path,
                              const kv::KVParams& when, const std::vector<FakeAnswer>& answers) {
  std::lock_guard<std::mutex> lock(mutex);
  routes[method + " " + path].conditional.push_back(Variant{when, answers, 0});
}

void FakeKvService::setRequestHook(std::function<void(const RecordedRequest&)> hook) {
  std::lock_guard<std::mutex> lock(mutex);
  requestHook = std::move(hook);
}

void FakeKvService::setFallback(const FakeAnswer& answer) {
  std::lock_guard<std::mutex> lock(mutex);
  fallback = answer;
}

void FakeKvService::setSecret(const std::string& secret) {
  std::lock_guard<std::mutex> lock(mutex);
  secretText = secret;
}

// Tries the exact route, then the longest matching wildcard, then the fallback. A route whose
// conditions all fail and that has no plain answers counts as not found, so the search goes on.
FakeAnswer FakeKvService::answerFor(const RecordedRequest& request) {
  // Called with the lock held.
  auto pick = [](std::vector<FakeAnswer>& answers, size_t& next) {
    if (answers.empty()) return FakeAnswer();
    // The last answer repeats for good. With three answers next runs 0, 1, 2, 3 and stays there,
    // and min(3, 2) keeps picking the third.
    FakeAnswer answer = answers[std::min(next, answers.size() - 1)];
    if (next < answers.size()) ++next;
    return answer;
  };
  auto answerOf = [&](Route& route, bool& found) {
    const kv::KVParams& params = request.params();
    for (auto& variant : route.conditional) {
      bool matches = true;
      // Every listed parameter has to be present with the same value; a variant without conditions
      // matches any request.
      for (const auto& condition : variant.when) {
        auto it = params.find(condition.first);
        if (it == params.end() || it->second != condition.second) matches = false;
      }
      if (matches) {
        found = true;
        return pick(variant.answers, variant.next);
      }
    }
    found = !route.answers.empty();
    return found ? pick(route.answers, route.next) : FakeAnswer();
  };
  const std::string& method = request.method;
  const std::string& path = request.path;
  bool found = false;
  auto exact = routes.find(method + " " + path);
  if (exact != routes.end()) {
    FakeAnswer answer = answerOf(exact->second, found);
    if (found) return answer;
  }
  std::string prefix = method + " ";
  // The longest matching wildcard wins.
  Route* best = nullptr;
  size_t bestLength = 0;
  for (auto& entry : routes) {
    const std::string& key = entry.first;
    if (key.empty() || key.back() != '*' || key.compare(0, prefix.size(), prefix) != 0) continue;
    std::string stem = key.substr(prefix.size(), key.size() - prefix.size() - 1);
    if (path.compare(0, stem.size(), stem) == 0 && stem.size() + 1 > bestLength) {
      best = &entry.second;
      bestLength = stem.size() + 1;
    }
  }
  if (best) {
    FakeAnswer answer = answerOf(*best, found);
    if (found) return answer;
  }
  return fallback;
}

void FakeKvService::handle(const void* requestPointer, void* responsePointer) {
  const auto& req = *static_cast<const httplib::Request*>(requestPointer);
  auto& res = *static_cast<httplib::Response*>(responsePointer);
  RecordedRequest record;
  record.method = req.method;
  std::string target = req.target;
  size_t question = target.find('?');
  std::string path = target.substr(0, question);
  record.query = question == std::string::npos ? "" : target.substr(question + 1);
  // Stored without the base, so that it fits the route keys. A path outside the base is kept whole
  // and gets the fallback below.
  record.path = path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
  record.body = req.body;
  record.queryParams = kv::form::decode(record.query);
  std::string contentType = lower(req.get_header_value("Content-Type"));
  if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    record.bodyParams = kv::form::decode(record.body);
  }
  for (const auto& h : req.headers) record.headers.push_back({lower(h.first), h.second});

  FakeAnswer answer;
  std::function<void(const RecordedRequest&)> hook;
  {
    // Choosing the answer and recording the request happen under one lock, so requests arriving
    // together each take their own step of a sequence and the counts agree with the records.
    std::lock_guard<std::mutex> lock(mutex);
    kv::KVParams signedParams = record.params();
    auto sig = signedParams.find("api_sig");
    record.signatureValid =
        sig != signedParams.end() && sig->second == kv::signer::signature(signedParams, secretText);
    // A refused request uses up no scripted answer, but it is still counted and recorded. With
    // checking off, signatureValid is filled in all the same.
    if (checkSignatures && !record.signatureValid) {
      answer.status = 401;
      answer.body = R"({"error":"bad signature"})";
    } else if (path.compare(0, base.size(), base) != 0) {
      answer = fallback;
    } else {
      answer = answerFor(record);
    }
    hitCounts[record.method + " " + record.path]++;
    recorded.push_back(record);
    hook = requestHook;
  }
  changed.notify_all();
  // Runs on a copy with the lock released, so a hook may call the service's own methods without
  // blocking on the mutex.
  if (hook) hook(record);

  // Waits on the condition and not in a plain sleep, so that stop can cut the delay short.
  // Wake-ups caused by other requests only check the flag and go on waiting.
  if (answer.delaySeconds > 0) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds),
                     [this] { return stopping; });
  }
  res.status = answer.status;
  if (!answer.location.empty()) res.set_header("Location", answer.location);
  for (const auto& header : answer.headers) res.set_header(header.first, header.second);
  if (answer.closeConnection) {
    // Promises a body, then gives up: the client sees the connection close.
    res.set_content_provider(
        1024, answer.contentType.c_str(),
        [](size_t, size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.set_content(answer.body, answer.contentType.c_str());
}

// Returns a copy, since the server may add records as soon as the lock is gone.
std::vector<RecordedRequest> FakeKvService::requests() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded;
}

RecordedRequest FakeKvService::lastRequest() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded.empty() ? RecordedRequest() : recorded.back();
}

// Takes the path without the base. Requests refused for their signature count too.
size_t FakeKvService::hits(const std::string& method, const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = hitCounts.find(method + " " + path);
  return it == hitCounts.end() ? 0 : it->second;
}

size_t FakeKvService::totalHits() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded.size();
}

void FakeKvService::clearRecords() {
  std::lock_guard<std::mutex> lock(mutex);
  recorded.clear();
  hitCounts.clear();
}

// Counts from the last clearRecords, so requests that came in before the call are included and may
// satisfy it at once. False means that the time ran out.
bool FakeKvService::waitForRequests(size_t count, double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [&] { return recorded.size() >= count; });
}

int FakeKvService::closedPort() {
  // Bind a socket to a free loopback port, note it, close it: nothing listens there.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the system pick a free one, which getsockname then reads back. If the bind fails,
  // the result stays 0.
  address.sin_port = 0;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace kvtest
