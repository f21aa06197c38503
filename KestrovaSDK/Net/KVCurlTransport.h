#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "Net/KVHttpTransport.h"

namespace kv {

class MainQueue;

// HTTP over libcurl on one worker thread (a curl multi handle); completions
// are posted to the main queue. Safe defaults: http and https only, https
// required for every address that is not loopback, TLS verification on,
// redirects few and https only, the answer and its headers capped, connect
// and transfer time-outs, no cookie engine, never verbose (queries carry
// tokens). A failure says what happened: too large, no answer in time, no
// connection, a broken secure connection, a connection that broke off.
class CurlTransport : public HttpTransport {
 public:
  struct Options {
    long connectTimeoutMs = 15000;
    long totalTimeoutMs = 60000;
    size_t maxBodyBytes = 4u << 20;
    // All the header lines of one answer together.
    size_t maxHeaderBytes = 64u << 10;
    long maxRedirects = 5;
    std::string userAgent = "Kestrova/0.9.6 (Linux)";
  };

  CurlTransport(MainQueue& queue, Options options);
  ~CurlTransport() override;
  void send(const HttpRequest& request, Completion completion) override;

  // Whether the address may be fetched: http or https with a host, and https
  // unless the host is a loopback address (localhost, 127.0.0.0/8, ::1).
  // Otherwise the reason.
  static bool addressAllowed(const std::string& url, std::string* reason);

  struct Job;

 private:
  void run();
  void finish(Job* job, int curlCode);

  MainQueue& queue;
  Options options;
  std::mutex mutex;
  std::deque<Job*> incoming;
  bool stopping = false;
  void* multi = nullptr;
  std::thread worker;
};

}  // namespace kv
