// Bundle requests on the engine's HTTP layer.
#include "core/BundleWebRequest.h"
#include "engine/platform/Http.h"

namespace game {
namespace {

// Adapts one engine HTTP transfer to the bundle request interface. Most answers come straight from
// the handle, and result fields are read only once isDone() holds; before that, neutral values are
// returned.
class HttpBundleRequest final : public BundleWebRequest {
public:
    explicit HttpBundleRequest(const std::string& url) : url_(url) {}
    // Called once, after the object is owned by a shared_ptr, which the constructor could not
    // provide. The callback holds a weak pointer: a strong one would let the request own the
    // handle while the handle's callback owned the request.
    void Begin(const std::shared_ptr<HttpBundleRequest>& self) {
        std::weak_ptr<HttpBundleRequest> weak = self;
        handle_ = eng::Http::Get(url_, {}, [weak](const eng::HttpResult&) {
            if (auto s = weak.lock()) s->Ended();
        });
    }
    // Also false before Begin, when there is no handle yet.
    bool isDone() const override { return handle_ && handle_->done(); }
    int result() const override {
        if (!isDone()) return static_cast<int>(WebRequestStatus::InProgress);
        switch (handle_->result().error) {
            case eng::HttpError::None: return static_cast<int>(WebRequestStatus::Success);
            case eng::HttpError::ProtocolError: return static_cast<int>(WebRequestStatus::ProtocolError);
            case eng::HttpError::DataProcessingError: return static_cast<int>(WebRequestStatus::DataProcessingError);
            // Every other transport error is reported as a connection error.
            default: return static_cast<int>(WebRequestStatus::ConnectionError);
        }
    }
    std::string error() const override { return isDone() ? handle_->result().errorText : std::string(); }
    long responseCode() const override { return isDone() ? handle_->result().status : 0; }
    // After a redirect this is the address that finally answered; until then, or when none is
    // given, the requested one.
    std::string url() const override {
        if (isDone() && !handle_->result().finalUrl.empty()) return handle_->result().finalUrl;
        return url_;
    }
    std::uint64_t downloadedBytes() const override { return handle_ ? handle_->downloadedBytes() : 0; }
    float downloadProgress() const override { return isDone() ? 1.0f : handle_ ? handle_->progress() : 0.0f; }
    void Abort() override {
        if (handle_) handle_->Abort();
    }
    // Null until the transfer is done. The first call copies the body into a byte vector and keeps
    // it, so later callers share that vector and see each other's changes to it.
    std::shared_ptr<std::vector<std::uint8_t>> data() override {
        if (!data_ && isDone()) {
            const std::string& b = handle_->result().body;
            data_ = std::make_shared<std::vector<std::uint8_t>>(b.begin(), b.end());
        }
        return data_;
    }
    // Runs fn immediately, inside this call, when the transfer is already done; otherwise it is
    // stored for Ended().
    void OnCompleted(std::function<void()> fn) override {
        if (isDone()) fn();
        else callbacks_.push_back(std::move(fn));
    }
    // An unfinished request counts as retryable; afterwards the HTTP result decides.
    bool retryable() const override { return !isDone() || handle_->result().retryable; }

private:
    void Ended() {
        // The list is moved out first, so a callback that registers another cannot disturb the
        // loop, and no stored callback runs twice.
        auto cbs = std::move(callbacks_);
        for (auto& c : cbs) c();
    }
    std::string url_;
    eng::HttpHandle handle_;
    std::shared_ptr<std::vector<std::uint8_t>> data_;
    std::vector<std::function<void()>> callbacks_;
};

class HttpBundleQueue final : public BundleWebQueue {
public:
    // The HTTP layer keeps its own queue of at most maxConcurrent transfers.
    void QueueGet(const std::string& url, std::function<void(std::shared_ptr<BundleWebRequest>)> started) override {
        auto r = std::make_shared<HttpBundleRequest>(url);
        // The transfer is requested before started() runs, and started() runs before QueueGet
        // returns. The receiver has to keep the pointer, since the queue holds no reference.
        r->Begin(r);
        started(r);
    }
};

} // namespace

// Exposes the queue through its interface, keeping both classes private to this source.
std::shared_ptr<BundleWebQueue> MakeHttpBundleQueue() { return std::make_shared<HttpBundleQueue>(); }

} // namespace game
