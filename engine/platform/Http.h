#pragma once
// HTTP GET on libcurl, and file:// (a plain local path is read by the worker itself, so reading
// the game's own bundles never loads libcurl). Requests wait in a queue that runs at most
// maxConcurrent() at once on one worker thread; every result is handed back to the main thread
// through MainThread::Post, so callbacks and the request's done state change only on a later frame.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpError {
    None,
    ConnectionError,      // no connection, DNS, TLS, refused, reset
    ProtocolError,        // the server answered with a status of 400 or above
    DataProcessingError,  // the body could not be received or decoded
    Timeout,              // the request's time-out passed
    Aborted,              // Abort() was called
};
const char* HttpErrorName(HttpError e);

struct HttpResult {
    HttpError error = HttpError::None;
    std::string errorText;  // empty on success
    long status = 0;        // HTTP status (0 for file:// and when nothing was answered)
    std::string url;        // as asked
    std::string finalUrl;   // after redirects
    std::string body;
    bool ok() const { return error == HttpError::None; }
    // Whether asking again may help: false for malformed addresses, unsupported schemes, TLS
    // certificate and cipher failures, aborts, write failures, out of memory, bad redirects and
    // unknown content encodings.
    bool retryable = true;
};

struct HttpOptions {
    double timeoutSeconds = 0;         // whole request; 0 = none
    double connectTimeoutSeconds = 15;
    std::vector<std::pair<std::string, std::string>> headers;
    bool followRedirects = true;
};

class HttpRequest {
public:
    const std::string& url() const { return url_; }
    // Thread-safe reads of the transfer's progress.
    std::uint64_t downloadedBytes() const { return downloaded_.load(); }
    std::int64_t totalBytes() const { return total_.load(); }  // -1 while unknown
    float progress() const;
    bool started() const { return started_.load(); }
    // Main thread: true from the frame the result was handed back.
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    // Stops the transfer; the result (Aborted) arrives on a later frame like any other. Harmless
    // after the end.
    void Abort() { abort_ = true; }
    bool abortRequested() const { return abort_.load(); }

private:
    friend class Http;
    friend struct HttpWorker;
    std::string url_;
    HttpOptions options_;
    std::function<void(const HttpResult&)> onDone_;
    std::atomic<std::uint64_t> downloaded_{0};
    std::atomic<std::int64_t> total_{-1};
    std::atomic<bool> started_{false};
    std::atomic<bool> abort_{false};
    bool done_ = false;
    HttpResult result_;
};

using HttpHandle = std::shared_ptr<HttpRequest>;

class Http {
public:
    static HttpHandle Get(const std::string& url, HttpOptions options = {},
                          std::function<void(const HttpResult&)> onDone = nullptr);
    static void SetMaxConcurrent(int n);
    static int maxConcurrent();
    static std::size_t queued();  // waiting to start
    static std::size_t active();  // running on the worker
    // Aborts everything and stops the worker (it starts again with the next Get).
    static void Shutdown();
};

} // namespace eng
