/*
 * Runs HTTP requests on one worker thread that drives a libcurl multi handle, and posts each
 * outcome to the main queue. send wraps a request in a Job and puts it on the incoming list; run
 * takes it over, checks its address, configures an easy handle and performs the transfer, and
 * finish turns the result into a response or an error. The mutex guards just the incoming list and
 * the stop flag, since the jobs under way belong to the worker alone. Destruction stops the
 * worker, which answers the jobs it holds with a cancellation error.
 */
#include "Net/KVCurlTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "Platform/KVMainQueue.h"

namespace kv {

// One request from send to its answer, owned by whichever list or function holds the pointer at
// the time. While a transfer runs, libcurl keeps pointers into the job (the request body, the
// error buffer and the job itself), so it must neither move nor be deleted before its easy handle
// has left the multi handle.
struct CurlTransport::Job {
  HttpRequest request;
  Completion completion;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  size_t maxBody = 0;
  bool tooLarge = false;
  size_t headerBytes = 0;
  size_t maxHeader = 0;
  bool headersTooLarge = false;
  bool headersDone = false;
  char errorText[CURL_ERROR_SIZE] = {0};

  // The easy handle goes first because it refers to the header list, which libcurl does not copy.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

// Counts the bytes as they arrive, since an answer need not announce its length beforehand. The
// test comes before the append, so the body never grows beyond maxBody.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlTransport::Job*>(user);
  size_t n = size * count;
  if (job->body.size() + n > job->maxBody) {
    job->tooLarge = true;
    // A count other than n makes libcurl end the transfer with a write error; tooLarge is what
    // lets finish report the real reason.
    return 0;  // stops the transfer
  }
  job->body.append(data, n);
  return n;
}

size_t countHeader(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlTransport::Job*>(user);
  size_t n = size * count;
  // Each answer of a redirect chain starts with its status line.
  if (n >= 5 && std::string(data, 5) == "HTTP/") {
    // The limit applies to each answer on its own, so a chain of redirects does not add up to a
    // refusal.
    job->headerBytes = 0;
    job->headersDone = false;
  }
  job->headerBytes += n;
  if (job->headerBytes > job->maxHeader) {
    job->headersTooLarge = true;
    return 0;  // stops the transfer
  }
  // A bare line end closes the header block. finish uses this flag to tell a failure within the
  // headers from a later one.
  if (n <= 2 && (n == 1 ? data[0] == '\n' : std::string(data, 2) == "\r\n")) job->headersDone = true;
  return n;
}

bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// What happened, in words, with libcurl's own account after it.
std::string describe(CURLcode code, long osError, const std::string& detail) {
  std::string what;
  if (code == CURLE_OPERATION_TIMEDOUT) {
    what = "The service did not answer in time";
  } else if (code == CURLE_COULDNT_CONNECT) {
    // The system's error number separates a host that answered with a refusal from one that could
    // not be reached at all.
    what = osError == ECONNREFUSED ? "The service refused the connection"
                                   : "The service could not be reached";
  } else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY) {
    what = "The service's host name is unknown";
  } else if (isTlsFailure(code)) {
    what = "The secure (TLS) connection to the service failed";
  } else if (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
             code == CURLE_PARTIAL_FILE) {
    what = "The connection to the service broke off";
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    what = "The service redirected too many times";
  } else {
    // Codes without a wording of their own pass on libcurl's text alone.
    return detail;
  }
  return detail.empty() ? what : what + ": " + detail;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isLoopbackHost(const std::string& host) {
  std::string h = lower(host);
  if (h == "localhost" || h == "[::1]" || h == "::1") return true;
  in_addr address;
  if (inet_pton(AF_INET, h.c_str(), &address) == 1) {
    return (ntohl(address.s_addr) >> 24) == 127;
  }
  return false;
}

Error transportError(long code, const std::string& description) {
  return Error{kTransportErrorDomain, code, description};
}

}  // namespace

// Accepts https to any host and plain http to this machine only. The reason is written only on a
// refusal, and the pointer may be null.
bool CurlTransport::addressAllowed(const std::string& url, std::string* reason) {
  CURLU* parsed = curl_url();
  bool ok = false;
  std::string why = "The address is not a valid http or https address";
  // With no flags set, libcurl guesses no scheme, so an address without one is refused here.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    // The strings are allocated by libcurl and must go back through curl_free; a part that cannot
    // be read leaves its pointer null.
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed, CURLUPART_HOST, &host, 0);
    std::string s = scheme ? lower(scheme) : "";
    std::string h = host ? host : "";
    if (h.empty() || (s != "http" && s != "https")) {
      // keeps the reason above
    } else if (s == "http" && !isLoopbackHost(h)) {
      why = "An address that is not on this machine must use https";
    } else {
      ok = true;
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  if (!ok && reason) *reason = why;
  return ok;
}

CurlTransport::CurlTransport(MainQueue& queue, Options options) : queue(queue), options(options) {
  // libcurl's global setup belongs to the process, so it runs once however many transports are
  // made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi = curl_multi_init();
  // Started last, because run uses the multi handle and the options at once.
  worker = std::thread([this] { run(); });
}

// The order matters: set the flag, wake the worker out of its poll, wait for it to end, and only
// then free the multi handle it was using. After the join no other thread works on the list, so
// the loop below reads it without the lock.
CurlTransport::~CurlTransport() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi));
  worker.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi));
  // Sent while stopping: never started, and nobody is left to answer.
  for (Job* job : incoming) delete job;
}

void CurlTransport::send(const HttpRequest& request, Completion completion) {
  auto* job = new Job();
  job->request = request;
  job->completion = std::move(completion);
  job->maxBody = options.maxBodyBytes;
  job->maxHeader = options.maxHeaderBytes;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // From here on the worker may take, finish and delete the job at any moment, so it is not
    // touched again.
    incoming.push_back(job);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi));
}

// Expects a job whose easy handle has already left the multi handle, and deletes it. Everything
// wanted from the handle is read before that. An HTTP error status such as 404 still counts as a
// response; result.error is for transfers that failed.
void CurlTransport::finish(Job* job, int curlCode) {
  HttpResult result;
  if (curlCode == CURLE_OK) {
    HttpResponse response;
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    curl_easy_getinfo(job->easy, CURLINFO_CONTENT_TYPE, &type);
    // The text belongs to the easy handle, so it is copied before the job goes.
    if (type) response.contentType = type;
    response.body = std::move(job->body);
    result.response = std::move(response);
  } else if (job->tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
    result.error = transportError(CURLE_FILESIZE_EXCEEDED,
                                  "The answer is larger than " +
                                      std::to_string(options.maxBodyBytes) + " bytes");
  } else if (job->headersTooLarge || (curlCode == CURLE_OUT_OF_MEMORY && job->headerBytes > 0 &&
                                    !job->headersDone)) {
    // libcurl refuses one header line over its own limit (100 KiB) before
    // the line reaches us, and calls that running out of memory.
    result.error = transportError(CURLE_RECV_ERROR,
                                  "The answer's headers are larger than " +
                                      std::to_string(options.maxHeaderBytes) + " bytes");
  } else {
    const auto code = static_cast<CURLcode>(curlCode);
    long osError = 0;
    curl_easy_getinfo(job->easy, CURLINFO_OS_ERRNO, &osError);
    // The error buffer holds the more specific text but may be left empty; the fixed text for the
    // code stands in then.
    std::string detail = job->errorText[0] ? job->errorText : curl_easy_strerror(code);
    result.error = transportError(curlCode, describe(code, osError, detail));
  }
  auto completion = std::move(job->completion);
  delete job;
  // Posted rather than called, so the caller's code does not run on the worker thread and cannot
  // hold up other transfers.
  queue.post([completion, result] { completion(result); });
}

void CurlTransport::run() {
  auto* m = static_cast<CURLM*>(multi);
  std::vector<Job*> active;
  while (true) {
    std::deque<Job*> fresh;
    bool stop;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Swapping empties the shared list in one step, so senders wait only briefly and the setup
      // below runs without the lock.
      fresh.swap(incoming);
      stop = stopping;
    }
    if (stop) {
      // These have no easy handle yet; they join the active ones so that the loop at the end
      // answers them too.
      for (Job* job : fresh) active.push_back(job);
      break;
    }
    for (Job* job : fresh) {
      std::string reason;
      // Refused before a handle exists, so nothing goes out on the network, and the caller gets
      // the reason through the queue like any other failure.
      if (!addressAllowed(job->request.url, &reason)) {
        HttpResult result;
        result.error = transportError(CURLE_UNSUPPORTED_PROTOCOL, reason);
        auto completion = std::move(job->completion);
        delete job;
        queue.post([completion, result] { completion(result); });
        continue;
      }
      CURL* e = curl_easy_init();
      job->easy = e;
      const HttpRequest& r = job->request;
      curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // Redirects may lead to https only, even when the first address was plain http on this
      // machine; addressAllowed sees just the first address.
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
      // Keeps libcurl from using signals for timeouts, which does not go together with several
      // threads.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
      curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
      curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
      curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorText);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, job);
      curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, countHeader);
      curl_easy_setopt(e, CURLOPT_HEADERDATA, job);
      // Lets the loop that reads finished transfers get from the easy handle back to its job.
      curl_easy_setopt(e, CURLOPT_PRIVATE, job);
      for (const auto& header : r.headers) {
        job->headers = curl_slist_append(job->headers, (header.first + ": " + header.second).c_str());
      }
      // A name without a value removes the header. Otherwise libcurl may announce a larger body
      // with "Expect: 100-continue" and wait for the service's go-ahead.
      job->headers = curl_slist_append(job->headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
      if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      } else {
        if (r.method == "POST") {
          curl_easy_setopt(e, CURLOPT_POST, 1L);
        } else {
          curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        // libcurl keeps this pointer without copying the body, which works because the job keeps
        // the request until the transfer is over. The explicit size lets a body with zero bytes in
        // it go out whole.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      }
      curl_multi_add_handle(m, e);
      active.push_back(job);
    }
    int running = 0;
    // Does what can be done without waiting and returns; the waiting happens in the poll below.
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
      // The message is no longer valid once its handle is removed, so the result is copied first.
      CURLcode code = message->data.result;
      curl_multi_remove_handle(m, message->easy_handle);
      active.erase(std::remove(active.begin(), active.end(), job), active.end());
      finish(job, code);
    }
    // Sleeps until there is network activity, a wakeup from send or the destructor, or at most 200
    // ms have passed.
    curl_multi_poll(m, nullptr, 0, 200, nullptr);
  }
  // Stopping: what is still under way is cancelled.
  for (Job* job : active) {
    // The handle must leave the multi handle before the job's destructor cleans it up; a job that
    // was never started has none.
    if (job->easy) curl_multi_remove_handle(m, job->easy);
    HttpResult result;
    result.error = transportError(CURLE_ABORTED_BY_CALLBACK, "The request was cancelled");
    auto completion = std::move(job->completion);
    delete job;
    queue.post([completion, result] { completion(result); });
  }
}

}  // namespace kv
