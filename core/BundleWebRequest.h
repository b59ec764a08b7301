#pragma once
// The web requests the bundle provider runs, behind a small interface so the HTTP layer can serve
// them (and tests can script them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class WebRequestStatus { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

// One GET. Read on the main thread; `isDone` may also be polled while the main thread waits.
class BundleWebRequest {
public:
    virtual ~BundleWebRequest() = default;
    virtual bool isDone() const = 0;
    virtual int result() const = 0;  // a WebRequestStatus value (others are possible from a bad layer)
    virtual std::string error() const = 0;
    virtual long responseCode() const = 0;
    virtual std::string url() const = 0;  // final URL, after redirects
    virtual std::uint64_t downloadedBytes() const = 0;
    virtual float downloadProgress() const = 0;
    virtual void Abort() = 0;
    // The body; kept after the request itself is disposed.
    virtual std::shared_ptr<std::vector<std::uint8_t>> data() = 0;
    // Runs once on the main thread when the request ends (at once when it already has).
    virtual void OnCompleted(std::function<void()> fn) = 0;
    virtual void Dispose() {}
    // The web layer's own judgement of whether asking again may help.
    virtual bool retryable() const { return true; }
};


// Starts at most a fixed number of requests at once and starts queued ones as others finish.
class BundleWebQueue {
public:
    virtual ~BundleWebQueue() = default;
    // `started` runs when the queue starts the request: inside this call when there is room.
    virtual void QueueGet(const std::string& url, std::function<void(std::shared_ptr<BundleWebRequest>)> started) = 0;
    // Starts queued work now if possible (a synchronous wait asks for it); true when it started.
    virtual bool StartNow() { return false; }
};

// The HTTP layer's queue (libcurl on a worker; results on the main thread).
std::shared_ptr<BundleWebQueue> MakeHttpBundleQueue();

} // namespace game
