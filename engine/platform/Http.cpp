/*
 * Runs downloads on one worker thread and hands each result back through the main thread's queue.
 * Get puts a request in a queue and wakes the worker, which starts as many as the limit allows,
 * reads plain local files itself and drives the others through one libcurl multi handle. A mutex
 * guards the queue, the counters and the stop flag, while progress and abort requests travel
 * through atomics in the request. Shutdown joins the worker after it has posted an aborted result
 * for whatever was unfinished.
 */
#include "engine/platform/Http.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLib.h"
#include "engine/event/MainThread.h"

#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace eng {

const char* HttpErrorName(HttpError e) {
    switch (e) {
    case HttpError::None: return "None";
    case HttpError::ConnectionError: return "ConnectionError";
    case HttpError::ProtocolError: return "ProtocolError";
    case HttpError::DataProcessingError: return "DataProcessingError";
    case HttpError::Timeout: return "Timeout";
    case HttpError::Aborted: return "Aborted";
    }
    return "?";
}

// Stays at 0 while the size is unknown and reaches 1 for certain once the result is delivered. The
// cap covers a file that grows while it is being read.
float HttpRequest::progress() const {
    if (done_) return 1.0f;
    auto t = total_.load();
    if (t <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(downloaded_.load()) / static_cast<float>(t));
}

// libcurl and the thirty libraries it pulls in are loaded at the first network request, not at
// start-up: most runs (headless play, the tests) never make one.
#define CURL_FUNCTIONS(X)                                                                           \
    X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_cleanup)   \
    X(slist_append) X(slist_free_all) X(multi_init) X(multi_add_handle) X(multi_remove_handle)    \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_wakeup) X(multi_cleanup)
// One function pointer per entry of the list above. The same list drives the lookup in Curl, so a
// new libcurl call needs just one more entry there.
struct CurlLib {
// decltype does not evaluate its operand, so naming the function here takes its type without
// linking against libcurl.
#define CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    CURL_FUNCTIONS(CURL_POINTER)
#undef CURL_POINTER
    bool ok = false;
};

static const CurlLib& Curl() {
    // A local static is initialised once even when several threads arrive together, so the library
    // is opened, and a failure logged, a single time.
    static const CurlLib lib = [] {
        CurlLib t = SharedLib::OpenTable<CurlLib>("libcurl.so.4", [](SharedLib& lib, CurlLib& c) {
#define CURL_GET(name) lib.Get(c.name, "curl_" #name);
            CURL_FUNCTIONS(CURL_GET)
#undef CURL_GET
        });
        if (!t.ok) Log::Error("Http: every request fails without libcurl");
        return t;
    }();
    return lib;
}

// The path of a file:// address that libcurl would read as the plain text after "file://": no
// host, and nothing its address parser would decode, cut off or normalise (escapes, a query or
// fragment, dot segments, spaces and other bytes it refuses). Such a file the worker reads
// itself, without libcurl; any other file:// address still goes to libcurl.
static bool PlainFilePath(const std::string& url, std::string& path) {
    constexpr std::string_view kScheme = "file://";
    if (url.size() <= kScheme.size() + 1 || url.compare(0, kScheme.size(), kScheme) != 0 || url[kScheme.size()] != '/')
        return false;
    std::string_view p(url);
    p.remove_prefix(kScheme.size());
    for (char c : p) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '%' || c == '?' || c == '#' || c == '\\') return false;
    }
    // Each round starts on a slash and compares the whole segment after it, so "/a/../b" is
    // refused but "/a/..b" is not.
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t end = std::min(p.find('/', i + 1), p.size());
        const std::string_view seg = p.substr(i + 1, end - i - 1);
        if (seg == "." || seg == "..") return false;
        i = end;
    }
    path.assign(p);
    return true;
}

// Hold the mutex to touch pending, activeCount, maxConcurrent or stop. Callers create the multi
// handle under the same mutex, but transfers on it are driven by the worker thread alone. The
// table of running transfers is local to Run and needs no lock.
struct HttpWorker {
    std::mutex mutex;
    std::condition_variable woken;  // waited on while no network transfer exists
    std::deque<HttpHandle> pending;
    std::size_t activeCount = 0;
    int maxConcurrent = 4;
    bool stop = false;
    std::thread thread;
    CURLM* multi = nullptr;  // made at the first network request; the worker waits in its poll then

    // State of one libcurl transfer. libcurl keeps raw pointers to this object and its error
    // buffer, so it lives on the heap at a fixed address from Run, which creates it, until Finish
    // deletes it.
    struct Live {
        HttpHandle req;
        std::string body;
        curl_slist* headers = nullptr;
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    static HttpWorker& I() {
        static HttpWorker w;
        return w;
    }
    // A std::thread destroyed while still joinable terminates the program, so the worker is joined
    // first.
    ~HttpWorker() { Stop(); }

    void EnsureRunning(bool network) {
        // Called with the mutex held.
        if (network && !multi) {
            static std::once_flag init;
            // Global set-up happens once per process, even though a new multi handle is made after
            // each Stop.
            std::call_once(init, [] { Curl().global_init(CURL_GLOBAL_DEFAULT); });
            multi = Curl().multi_init();
        }
        // Stop joins the thread, which makes it no longer joinable, so a later request starts a
        // fresh worker here.
        if (thread.joinable()) return;
        stop = false;
        thread = std::thread([this] { Run(); });
    }

    // The worker sleeps in one of two places: on the condition variable while there is no multi
    // handle, in multi_poll afterwards. Both are signalled, and a wakeup sent between two polls
    // makes the next one return early.
    void Wake() {
        if (multi) Curl().multi_wakeup(multi);
        woken.notify_all();
    }

    // Call with the mutex held.
    bool CanStart() const { return !pending.empty() && activeCount < static_cast<std::size_t>(std::max(1, maxConcurrent)); }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) return;
            stop = true;
            Wake();
        }
        // Joined without the mutex, because the worker takes it while it finishes its transfers.
        // The multi handle goes last, when no transfer is attached to it any more.
        thread.join();
        if (multi) Curl().multi_cleanup(multi);
        multi = nullptr;
    }

    static size_t OnWrite(char* data, size_t size, size_t n, void* user) {
        auto* live = static_cast<Live*>(user);
        live->body.append(data, size * n);
        // Any other count would tell libcurl that the write failed and end the transfer.
        return size * n;
    }
    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* live = static_cast<Live*>(user);
        live->req->downloaded_ = static_cast<std::uint64_t>(dlnow);
        // libcurl reports 0 while it does not know the size; the total then keeps its earlier
        // value.
        if (dltotal > 0) live->req->total_ = static_cast<std::int64_t>(dltotal);
        // A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which Finish turns
        // into Aborted.
        return live->req->abort_.load() ? 1 : 0;
    }

    // Failures that the same request would be expected to meet again. Codes not listed, such as a
    // timeout or an unresolved host, count as worth a retry.
    static bool Permanent(CURLcode c) {
        switch (c) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_WRITE_ERROR:
        case CURLE_OUT_OF_MEMORY:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_BAD_FUNCTION_ARGUMENT: return true;
        default: return false;
        }
    }

    CURL* Start(Live* live) {
        CURL* e = Curl().easy_init();
        const auto& o = live->req->options_;
        Curl().easy_setopt(e, CURLOPT_URL, live->req->url_.c_str());
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the line above: a redirect may not lead from the network to a local file.
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Keeps libcurl from using signals for its timeouts, which would not suit a worker thread.
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, live);
        // The progress callback, and with it the abort check, runs only when this is 0.
        Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Curl().easy_setopt(e, CURLOPT_XFERINFODATA, live);
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, live->errbuf);
        // Lets Finish get from the bare handle back to its Live.
        Curl().easy_setopt(e, CURLOPT_PRIVATE, live);
        // Zero or less leaves libcurl's default in place; 2 seconds become 2000 ms.
        if (o.timeoutSeconds > 0) Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000));
        if (o.connectTimeoutSeconds > 0)
            Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutSeconds * 1000));
        // libcurl copies each string but not the list, so the list has to outlast the transfer and
        // is freed in Finish.
        for (auto& [k, v] : o.headers) live->headers = Curl().slist_append(live->headers, (k + ": " + v).c_str());
        if (live->headers) Curl().easy_setopt(e, CURLOPT_HTTPHEADER, live->headers);
        live->req->started_ = true;
        return e;
    }

    // Turns a finished or aborted transfer into a result and frees everything it owned. Callers
    // take the handle out of the running table first, since the Live behind it is gone afterwards.
    void Finish(CURL* e, CURLcode code) {
        Live* live = nullptr;
        Curl().easy_getinfo(e, CURLINFO_PRIVATE, &live);
        HttpResult r;
        r.url = live->req->url_;
        long status = 0;
        Curl().easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        char* eff = nullptr;
        Curl().easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &eff);
        // The address belongs to the easy handle, so it is copied before the clean-up below.
        r.finalUrl = eff ? eff : r.url;
        if (code == CURLE_OK) {
            // The transfer itself succeeded, so a 404 becomes ProtocolError and still delivers the
            // body the server sent.
            if (status >= 400) {
                r.error = HttpError::ProtocolError;
                r.errorText = "HTTP/1.1 " + std::to_string(status);
            }
        } else {
            r.retryable = !Permanent(code);
            // The buffer holds the detailed message when libcurl wrote one; the general text for
            // the code fills in otherwise.
            r.errorText = live->errbuf[0] ? live->errbuf : Curl().easy_strerror(code);
            if (code == CURLE_ABORTED_BY_CALLBACK) r.error = HttpError::Aborted, r.errorText = "Request aborted";
            else if (code == CURLE_OPERATION_TIMEDOUT) r.error = HttpError::Timeout, r.errorText = "Request timeout";
            else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_RECV_ERROR ||
                     code == CURLE_PARTIAL_FILE)
                r.error = HttpError::DataProcessingError;
            else r.error = HttpError::ConnectionError;
        }
        r.body = std::move(live->body);
        // Keeps the request alive past the delete of its Live.
        HttpHandle req = live->req;
        // The easy handle must leave the multi handle before its clean-up, and the headers go
        // after the handle that refers to them.
        Curl().multi_remove_handle(multi, e);
        Curl().easy_cleanup(e);
        Curl().slist_free_all(live->headers);
        delete live;
        // Handed back before it stops counting as active: once the worker reads idle, every
        // result is already waiting for the main thread.
        Deliver(req, std::move(r));
        {
            std::lock_guard lock(mutex);
            --activeCount;
        }
    }

    // A plain local file, read here as libcurl's file:// would: the same bytes, and for a file that
    // cannot be opened the same error (a folder reads as nothing, as libcurl answers it).
    void ReadFile(const HttpHandle& req, const std::string& path) {
        req->started_ = true;
        HttpResult r;
        r.url = r.finalUrl = req->url_;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0) {
            r.error = HttpError::ConnectionError;
            r.errorText = "Couldn't open file " + path;
        } else if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            // nothing to read
        } else {
            // Only a regular file has a size that tells how much will be read; for others progress
            // stays at 0 until delivery.
            if (S_ISREG(st.st_mode)) {
                req->total_ = static_cast<std::int64_t>(st.st_size);
                r.body.reserve(static_cast<std::size_t>(st.st_size));
            }
            char chunk[1 << 16];
            for (;;) {
                // Checked before each chunk of 65536 bytes, so an abort does not wait for the rest
                // of a large file.
                if (req->abort_.load()) {
                    r.error = HttpError::Aborted;
                    r.errorText = "Request aborted";
                    r.retryable = false;
                    break;
                }
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n == 0) break;
                if (n < 0) {
                    r.error = HttpError::ConnectionError;
                    r.errorText = "Failed to open/read local data from file/application";
                    break;
                }
                r.body.append(chunk, static_cast<std::size_t>(n));
                req->downloaded_ = r.body.size();
            }
        }
        if (fd >= 0) ::close(fd);
        // A failed or aborted read hands over no partial bytes.
        if (!r.ok()) r.body.clear();
        Deliver(req, std::move(r));
        std::lock_guard lock(mutex);
        --activeCount;
    }

    static void Deliver(const HttpHandle& req, HttpResult r) {
        // The lambda's copy of the handle keeps the request alive until the main thread has run
        // it, even if the caller dropped its own.
        MainThread::Post([req, r = std::move(r)]() mutable {
            req->result_ = std::move(r);
            req->done_ = true;
            if (req->onDone_) {
                // Moved out before the call, so the callback runs once and its captures are
                // released afterwards, even when they hold this same request.
                auto cb = std::move(req->onDone_);
                req->onDone_ = nullptr;
                cb(req->result_);
            }
        });
    }

    void Run() {
        std::map<CURL*, Live*> running;
        for (;;) {
            std::vector<HttpHandle> starting;
            CURLM* m = nullptr;
            {
                std::unique_lock lock(mutex);
                // Without libcurl (only local files asked for so far) nothing else wakes the worker.
                if (!multi) woken.wait(lock, [this] { return stop || multi || CanStart(); });
                if (stop) break;
                // The batch is counted as active in the same locked step that takes it from the
                // queue, so no request is missing from both numbers. The slow work follows without
                // the lock.
                while (CanStart()) {
                    starting.push_back(pending.front());
                    pending.pop_front();
                    ++activeCount;
                }
                m = multi;  // set before any network request was queued
            }
            std::string path;
            for (auto& req : starting) {
                if (PlainFilePath(req->url_, path)) {
                    // The file is read to its end before the worker turns to the next request.
                    ReadFile(req, path);
                    continue;
                }
                auto* live = new Live{req, {}, nullptr, {}};
                CURL* e = Start(live);
                running[e] = live;
                Curl().multi_add_handle(m, e);
            }
            // Without a multi handle there is nothing to poll, so the worker goes back to wait on
            // the condition variable.
            if (!m) continue;
            int still = 0;
            Curl().multi_perform(m, &still);
            int left = 0;
            while (CURLMsg* msg = Curl().multi_info_read(m, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // The message becomes invalid once Finish removes the handle, so the handle and
                // the code are passed on as values.
                running.erase(msg->easy_handle);
                Finish(msg->easy_handle, msg->data.result);
            }
            // Aborts of requests that are not receiving anything (no progress callback runs).
            for (auto it = running.begin(); it != running.end();) {
                if (it->second->req->abort_.load()) {
                    CURL* e = it->first;
                    // Erased first, as Finish frees what the entry points to; erase returns the
                    // next valid position.
                    it = running.erase(it);
                    Finish(e, CURLE_ABORTED_BY_CALLBACK);
                } else ++it;
            }
            // The 50 ms limit bounds how long an abort flag set without a wakeup goes unnoticed on
            // an idle transfer.
            Curl().multi_poll(m, nullptr, 0, 50, nullptr);
        }
        // Finish does not touch the running table, so it can be called while looping over it.
        for (auto& [e, live] : running) {
            live->req->abort_ = true;
            Finish(e, CURLE_ABORTED_BY_CALLBACK);
        }
        std::deque<HttpHandle> left;
        {
            std::lock_guard lock(mutex);
            // Emptied in one step under the lock and answered outside it, so requests that never
            // started get an aborted result too.
            left.swap(pending);
        }
        for (auto& req : left) {
            HttpResult r;
            r.url = r.finalUrl = req->url_;
            r.error = HttpError::Aborted;
            r.errorText = "Request aborted";
            r.retryable = false;
            Deliver(req, std::move(r));
        }
    }
};

HttpHandle Http::Get(const std::string& url, HttpOptions options, std::function<void(const HttpResult&)> onDone) {
    auto req = std::make_shared<HttpRequest>();
    req->url_ = url;
    req->options_ = std::move(options);
    req->onDone_ = std::move(onDone);
    std::string path;
    const bool network = !PlainFilePath(url, path);
    // libcurl is loaded here only for an address that needs it. Without it the failure takes the
    // same posted route as other results, so the callback does not run inside Get.
    if (network && !Curl().ok) {
        HttpResult r;
        r.url = r.finalUrl = url;
        r.error = HttpError::ConnectionError;
        r.errorText = "libcurl is not available";
        r.retryable = false;
        HttpWorker::Deliver(req, std::move(r));
        return req;
    }
    auto& w = HttpWorker::I();
    std::lock_guard lock(w.mutex);
    // Must come before the push: the worker counts on a multi handle being there when it takes a
    // network request from the queue.
    w.EnsureRunning(network);
    w.pending.push_back(req);
    w.Wake();
    return req;
}

// A higher limit takes effect at once through the wakeup; a lower one lets running transfers
// finish and holds back new ones.
void Http::SetMaxConcurrent(int n) {
    auto& w = HttpWorker::I();
    std::lock_guard lock(w.mutex);
    w.maxConcurrent = std::max(1, n);
    w.Wake();
}
int Http::maxConcurrent() {
    auto& w = HttpWorker::I();
    std::lock_guard lock(w.mutex);
    return w.maxConcurrent;
}
std::size_t Http::queued() {
    auto& w = HttpWorker::I();
    std::lock_guard lock(w.mutex);
    return w.pending.size();
}
std::size_t Http::active() {
    auto& w = HttpWorker::I();
    std::lock_guard lock(w.mutex);
    return w.activeCount;
}
// Returns after the worker has ended. The aborted results are posted by then, but their callbacks
// run when the main thread handles its queue.
void Http::Shutdown() { HttpWorker::I().Stop(); }

} // namespace eng
