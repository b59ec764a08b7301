/*
 * Serves catalogue assets out of scrambled JSON bundles fetched through a web queue. Provide
 * parses the entry's location, puts a new resource in a live set and starts it. The resource
 * queues a GET, is watched for stalls when it has a time-out, and retries failures that may pass.
 * On success it takes the bundle from a static cache keyed by URL, or decrypts and parses the
 * bytes and caches the result. The completion callback then looks up the entry's key in that
 * bundle. Evicting a bundle also unloads it, so a resource still holding it drops it at its next
 * GetAssetBundle.
 */
#include "core/EncryptedBundleProvider.h"

#include "core/EncryptedBundleUtils.h"
#include "core/TextParse.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/event/MainThread.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

namespace game {
namespace fs = std::filesystem;

// --- bundles ---

std::uint32_t AssetBundle::Crc32(const std::vector<std::uint8_t>& bytes) {
    // Bitwise reflected CRC-32 without a lookup table. The register starts as all ones and is
    // inverted at the end, so empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        // If the low bit is 1, 0u - 1 is a mask of all ones and the polynomial is XOR-ed in; if it
        // is 0, the mask is 0 and the step is a plain shift.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::vector<std::uint8_t>& bytes, std::uint32_t crc) {
    if (crc != 0 && Crc32(bytes) != crc) {
        eng::Log::Error("bundle: CRC mismatch");
        return nullptr;
    }
    // The final false turns parse exceptions off: bad JSON comes back as a discarded value, which
    // the next test catches.
    Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // The order matters: contains comes before j["assets"], because operator[] on a non-const
    // object would insert a null member for a missing key.
    if (j.is_discarded() || !j.is_object() || !j.contains("assets") || !j["assets"].is_object()) {
        eng::Log::Error("bundle: the data is not a bundle (wrong key or damaged)");
        return nullptr;
    }
    auto b = std::make_shared<AssetBundle>();
    if (j.contains("bundle") && j["bundle"].is_string()) b->name_ = j["bundle"].get<std::string>();
    // Values are moved out of the parsed tree to spare deep copies. Each asset gets its own shared
    // pointer, so one can outlive the bundle without holding the others.
    for (auto it = j["assets"].begin(); it != j["assets"].end(); ++it)
        b->assets_[it.key()] = std::make_shared<const Json>(std::move(it.value()));
    return b;
}

std::shared_ptr<const Json> AssetBundle::SharedAsset(const std::string& key) const {
    if (!loaded_) return nullptr;
    auto it = assets_.find(key);
    return it == assets_.end() ? nullptr : it->second;
}

std::vector<std::string> AssetBundle::Keys() const {
    std::vector<std::string> r;
    for (auto& [k, v] : assets_) r.push_back(k);
    return r;
}

// Drops the bundle's own references only; a template already handed out by SharedAsset lives on
// with its holder. The cleared flag is what tells GetAssetBundle to let go of this bundle.
void AssetBundle::Unload() {
    loaded_ = false;
    assets_.clear();
}

// --- web request helpers ---

std::string WebRequestResult::ToString() const {
    return fmt::format("{} : {} : {} : {} : {}", error, responseCode, result, method, url);
}

bool WebRequestUtilities::RequestHasErrors(const BundleWebRequest* req, WebRequestResult& out) {
    // An unfinished request gives false just as a successful one does, so false means success only
    // when the caller knows that the request is done.
    if (!req || !req->isDone()) return false;
    const int r = req->result();
    switch (r) {
        case static_cast<int>(WebRequestStatus::InProgress):
        case static_cast<int>(WebRequestStatus::Success):
            return false;
        case static_cast<int>(WebRequestStatus::ConnectionError):
        case static_cast<int>(WebRequestStatus::ProtocolError):
        case static_cast<int>(WebRequestStatus::DataProcessingError):
            out = WebRequestResult{req->error(), req->responseCode(), r, "GET", req->url()};
            return true;
        default:
            // A result nobody knows cannot be taken for success: report it as a failure.
            out = WebRequestResult{fmt::format("unknown request result {}", r), req->responseCode(), r, "GET", req->url()};
            return true;
    }
}

bool WebRequestUtilities::ShouldRetry(const std::string& error) {
    if (error.empty()) return true;
    std::string e = error;
    // The fragments below are lower case, so the text is lowered first: "SSL Certificate problem"
    // then matches "certificate" and is not retried. The unsigned char parameter matters because
    // tolower is undefined for most negative values.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* permanent[] = {
        "malformed",         "bad/illegal format",   "unsupported protocol", "certificate",
        "cipher",            "invalid method",       "invalid header",       "already sent",
        "modified too late", "aborted",              "failed writing",       "write data",
        "out of memory",     "redirect",             "content encoding",     "unrecognized content",
    };
    for (const char* p : permanent)
        if (e.find(p) != std::string::npos) return false;
    return true;
}

// --- per-frame watch ---

namespace {
// Drives Update on resources whose download has a time-out. It holds weak pointers, so being
// watched does not keep a resource alive.
class BundleWatch final : public eng::FrameSystem {
public:
    static BundleWatch& Get() {
        static BundleWatch w;
        return w;
    }
    void Add(const std::shared_ptr<EncryptedBundleResource>& r) {
        // Registration waits for the first resource to watch and happens once; the system stays
        // registered even when the list runs empty.
        if (!registered_) {
            eng::Runtime::AddSystem(this);
            registered_ = true;
        }
        list_.push_back(r);
    }
    void Remove(const EncryptedBundleResource* r) {
        // Entries whose resource is already gone are swept out in the same pass.
        std::erase_if(list_, [r](const std::weak_ptr<EncryptedBundleResource>& w) {
            auto s = w.lock();
            return !s || s.get() == r;
        });
    }
    void Animate(float, float unscaledDt) override {
        // Iterates a copy because Update may abort a request; if that completes it at once, Remove
        // or a retry's Add changes list_ and would invalidate the iterators.
        auto copy = list_;
        for (auto& w : copy)
            if (auto r = w.lock()) r->Update(unscaledDt);
    }

private:
    bool registered_ = false;
    std::vector<std::weak_ptr<EncryptedBundleResource>> list_;
};

// Resources with a provide request in flight; they stay alive until their handle completes.
std::set<std::shared_ptr<EncryptedBundleResource>>& Live() {
    static std::set<std::shared_ptr<EncryptedBundleResource>> s;
    return s;
}

std::shared_ptr<BundleWebQueue>& Queue() {
    // Made on first use, not during static initialisation. SetWebQueue assigns through this
    // reference.
    static std::shared_ptr<BundleWebQueue> q = MakeHttpBundleQueue();
    return q;
}

bool IsUrl(const std::string& p) { return p.find("://") != std::string::npos; }

// Bounds of a location's options: a day without progress, a hundred tries.
constexpr double kLongestTimeout = 86400;
constexpr int kMostRetries = 100;
} // namespace

// --- resource ---

// Never destroyed: the bundles hold only their parsed templates, which the exit need not take apart.
std::vector<std::pair<std::string, std::shared_ptr<AssetBundle>>>& EncryptedBundleResource::Cache() {
    // A vector keeps the order in which bundles were added, and that order decides which one
    // ClearLevelBundle evicts when several names match.
    static auto* cache = new std::vector<std::pair<std::string, std::shared_ptr<AssetBundle>>>();
    return *cache;
}

std::vector<std::string> EncryptedBundleResource::CachedUrls() {
    std::vector<std::string> r;
    for (auto& [k, v] : Cache()) r.push_back(k);
    return r;
}

void EncryptedBundleResource::ClearCache() {
    // Unloading comes before clearing because resources may still share these bundles; dropping
    // the cache's pointers alone would leave them loaded there.
    for (auto& [k, b] : Cache())
        if (b) b->Unload();
    Cache().clear();
}

// Stores the handle and queue, clears what belongs to an earlier request and makes the first
// attempt. The handle can complete before this returns, for instance when there are no options or
// no queue.
void EncryptedBundleResource::Start(BundleProvideHandle handle, std::shared_ptr<BundleWebQueue> queue) {
    m_Retries = 0;
    m_AssetBundle.reset();
    m_downloadHandler.reset();
    m_RequestOperation.reset();
    m_WebRequestCompletedCallbackCalled = false;
    m_ProvideHandle = std::move(handle);
    m_queue = std::move(queue);
    m_Options = m_ProvideHandle.options;
    m_BytesToDownload = -1;
    BeginOperation();
}

std::pair<EncryptedBundleResource::LoadType, std::string> EncryptedBundleResource::GetLoadInfo() const {
    if (!m_Options) return {LoadType::None, {}};
    std::string path = m_ProvideHandle.internalId;
    if (!IsUrl(path) && m_Options->useWebRequestForLocalBundles) {
        std::error_code ec;
        fs::path full = fs::absolute(path, ec);
        path = "file://" + (ec ? path : full.generic_string());
    }
    return {LoadType::Web, path};
}

// Runs one attempt: Start calls it for the first and WebRequestOperationCompleted for each retry,
// so it must leave m_Retries alone.
void EncryptedBundleResource::BeginOperation() {
    m_DownloadedBytes = 0;
    auto [type, path] = GetLoadInfo();
    m_TransformedInternalId = path;
    if (type != LoadType::Web) {
        m_RequestOperation.reset();
        CompleteHandle(false, fmt::format("Invalid path in EncryptedBundleProvider : '{}'.", m_TransformedInternalId));
        return;
    }
    if (!m_queue) {
        CompleteHandle(false, fmt::format("Unable to load asset bundle from : {} (no web layer)", path));
        return;
    }
    // Cleared for each attempt; otherwise the completion of a retry would be ignored as a repeat.
    m_WebRequestCompletedCallbackCalled = false;
    // Set before QueueGet, since the callback clears it and might run inside that call.
    // WaitForCompletionHandler reads it to know that a request is still to come.
    m_queued = true;
    std::weak_ptr<EncryptedBundleResource> weak = weak_from_this();
    m_queue->QueueGet(path, [weak](std::shared_ptr<BundleWebRequest> op) {
        if (auto self = weak.lock()) {
            self->m_queued = false;
            self->BeginWebRequestOperation(std::move(op));
        }
    });
}

// Receives the request once the queue starts it. The stall counters restart here, so a retry gets
// its full time-out. A null or already finished request goes straight to completion.
void EncryptedBundleResource::BeginWebRequestOperation(std::shared_ptr<BundleWebRequest> op) {
    m_RequestOperation = op;
    m_LastDownloadedByteCount = 0;
    m_TimeoutTimer = 0;
    m_TimeoutOverFrames = 0;
    if (!op || op->isDone()) {
        WebRequestOperationCompleted();
        return;
    }
    // m_updating keeps the resource from entering the watch list twice.
    if (TimeoutSeconds() > 0 && !m_updating) {
        m_updating = true;
        BundleWatch::Get().Add(shared_from_this());
    }
    std::weak_ptr<EncryptedBundleResource> weak = weak_from_this();
    std::weak_ptr<BundleWebRequest> wop = op;
    // Both captures are weak: a strong one to the request would make its own callback keep it
    // alive. The comparison drops a late completion from an attempt that has since been replaced.
    op->OnCompleted([weak, wop] {
        auto self = weak.lock();
        auto o = wop.lock();
        if (self && o && self->m_RequestOperation == o) self->WebRequestOperationCompleted();
    });
}

// Counts time without new bytes, not total download time, so a slow but steady download is never
// aborted here. Waiting for the first byte counts as a stall.
void EncryptedBundleResource::Update(float dt) {
    auto req = m_RequestOperation;
    if (!req || req->isDone()) return;
    const std::uint64_t bytes = req->downloadedBytes();
    if (bytes == m_LastDownloadedByteCount) {
        m_TimeoutTimer += dt;
        // Time alone is not enough: the counter rises after the test, so the abort comes at the
        // seventh stalled frame at the earliest. One 12 s hitch with a 10 s time-out therefore
        // aborts nothing.
        if (m_TimeoutTimer >= TimeoutSeconds() && m_TimeoutOverFrames > 5) req->Abort();
        ++m_TimeoutOverFrames;
    } else {
        m_TimeoutTimer = 0;
        m_TimeoutOverFrames = 0;
        m_LastDownloadedByteCount = bytes;
    }
}

// Repeats the abort condition of Update. The counters keep their values after the abort, which
// lets the completion code tell a stall from other failures.
bool EncryptedBundleResource::TimedOut() const {
    return TimeoutSeconds() > 0 && m_TimeoutTimer >= TimeoutSeconds() && m_TimeoutOverFrames > 5;
}

void EncryptedBundleResource::WebRequestOperationCompleted() {
    // The request's callback and WaitForCompletionHandler can both arrive here for the same
    // attempt; the flag lets just the first one through.
    if (m_WebRequestCompletedCallbackCalled) return;
    if (m_updating) {
        m_updating = false;
        BundleWatch::Get().Remove(this);
    }
    m_WebRequestCompletedCallbackCalled = true;

    // A local reference keeps this attempt's request alive to the end: a retry below may already
    // replace m_RequestOperation before the old request is disposed.
    auto req = m_RequestOperation;
    WebRequestResult result;
    bool haveResult = false;
    if (req) {
        // The URL must be set before GetAssetBundle, which uses it as the cache key.
        m_bundleUrl = req->url();
        m_downloadHandler = req->data();
        if (!WebRequestUtilities::RequestHasErrors(req.get(), result)) {
            // The bundle is made before the handle completes: bytes that are no bundle (a wrong
            // key, damaged data, a CRC mismatch) fail the load instead of passing it with nothing.
            // Retrying would fetch the same bytes, so this failure is final.
            if (!m_Completed) {
                const bool made = GetAssetBundle() != nullptr;
                CompleteHandle(made, made ? "" : UnreadableBundleError());
            }
            req->Dispose();
            return;
        }
        haveResult = true;
    }
    // Replaces the request's own error text, since a message containing "aborted" would count as
    // permanent in ShouldRetry.
    if (TimedOut()) result.error = "Request timeout";
    if (!haveResult) {
        result.url = m_TransformedInternalId;
        if (result.error.empty()) result.error = "the request could not be started";
    }
    m_downloadHandler.reset();

    const int retryCount = m_Options ? m_Options->retryCount : 0;
    std::string message = fmt::format("Web request failed, retrying ({0}/{1})...\n{2}", m_Retries, retryCount, result.ToString());
    // A stall is retried whatever the request says about itself. Other failures need both the
    // request's consent, if there is a request, and an error text that is not permanent.
    const bool retryable = TimedOut() || ((!req || req->retryable()) && WebRequestUtilities::ShouldRetry(result.error));
    // retryCount counts extra attempts: with 2, m_Retries goes 0, 1, 2 and the third failure is
    // final. The message was built before the increment, so the first warning reads 0/2.
    if (m_Retries < retryCount && retryable) {
        ++m_Retries;
        eng::Log::Warning("{}", message);
        BeginOperation();
    } else {
        CompleteHandle(false, "Unable to load asset bundle from : " + (result.url.empty() ? m_TransformedInternalId : result.url) +
                                  "\n" + result.ToString());
    }
    if (req) req->Dispose();
}

std::string EncryptedBundleResource::UnreadableBundleError() const {
    return "the bytes of '" + m_bundleUrl + "' are not a bundle (wrong key, damaged data or CRC mismatch)";
}

void EncryptedBundleResource::CompleteHandle(bool ok, const std::string& error) {
    m_Completed = true;
    // The callback is copied out and cleared before the call, so code it runs cannot trigger a
    // second report, and the callable stays alive while it executes.
    if (auto cb = m_ProvideHandle.complete) {
        m_ProvideHandle.complete = nullptr;  // once
        cb(ok, this, error);
    }
}

// Returns the bundle already held if it is still loaded, else turns the downloaded bytes into one.
// With neither, as after an eviction, the result is null; nothing is fetched again.
std::shared_ptr<AssetBundle> EncryptedBundleResource::GetAssetBundle() {
    if (m_AssetBundle && m_AssetBundle->loaded()) return m_AssetBundle;
    m_AssetBundle.reset();
    if (!m_downloadHandler || m_downloadHandler->empty()) return nullptr;
    auto& cache = Cache();
    auto it = std::find_if(cache.begin(), cache.end(), [&](auto& e) { return e.first == m_bundleUrl; });
    // A hit skips decryption, the CRC check and parsing. An unloaded entry does not count as a hit
    // and is erased below, which keeps one entry per URL.
    if (it != cache.end() && it->second && it->second->loaded()) m_AssetBundle = it->second;
    if (!m_AssetBundle) {
        if (it != cache.end()) cache.erase(it);
        // Works in place, and a second pass would scramble the bytes again. Releasing the buffer
        // below, on failure too, prevents that.
        EncryptedBundleUtils::DecryptXOR(*m_downloadHandler);
        m_AssetBundle = AssetBundle::LoadFromMemory(*m_downloadHandler, m_Options ? m_Options->crc : 0);
        if (m_AssetBundle) cache.emplace_back(m_bundleUrl, m_AssetBundle);
        else eng::Log::Error("bundle '{}' could not be loaded from its bytes", m_bundleUrl);
    }
    m_downloadHandler.reset();
    return m_AssetBundle;
}

float EncryptedBundleResource::PercentComplete() const {
    return m_RequestOperation ? m_RequestOperation->downloadProgress() : 0.0f;
}

EncryptedBundleResource::DownloadStatus EncryptedBundleResource::GetDownloadStatus() {
    DownloadStatus s;
    if (m_BytesToDownload < 0) m_BytesToDownload = 0;  // sizes are not known ahead on this platform
    s.totalBytes = m_BytesToDownload;
    if (m_RequestOperation && m_BytesToDownload > 0) {
        WebRequestResult r;
        if (!WebRequestUtilities::RequestHasErrors(m_RequestOperation.get(), r))
            m_DownloadedBytes = static_cast<std::int64_t>(m_RequestOperation->downloadedBytes());
    }
    s.downloadedBytes = m_DownloadedBytes;
    s.isDone = m_RequestOperation && m_RequestOperation->downloadProgress() >= 1.0f;
    return s;
}

// Blocks in two stages under one shared deadline: first until the queue delivers the request, then
// until the request is done. True means that the handle has completed, even with a failure.
bool EncryptedBundleResource::WaitForCompletionHandler() {
    // Bounded: never longer than the download's own time-out.
    const float bound = TimeoutSeconds() > 0 ? TimeoutSeconds() : kDefaultWaitBound;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(bound);
    const auto sleep = std::chrono::milliseconds(k_WaitForWebRequestMainThreadSleep);
    if (!m_RequestOperation) {
        // Nothing is running and nothing is queued, so waiting could not end in a result.
        if (!m_queued) return false;
        while (!m_RequestOperation && m_queue && std::chrono::steady_clock::now() < deadline) {
            if (!m_queue->StartNow()) std::this_thread::sleep_for(sleep);
        }
    }
    auto req = m_RequestOperation;
    if (req) {
        while (!req->isDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(sleep);
        if (!req->isDone()) {
            eng::Log::Warning("bundle '{}': gave up waiting after {} s", m_TransformedInternalId, bound);
            req->Abort();
        }
        // Finishes the attempt directly if the completion callback has not run yet; should it come
        // later, the called flag makes it a no-op.
        if (!m_WebRequestCompletedCallbackCalled && req->isDone()) WebRequestOperationCompleted();
    }
    auto bundle = GetAssetBundle();
    if (m_Completed) return true;
    if (!req || !req->isDone()) return false;
    CompleteHandle(bundle != nullptr, bundle ? "" : UnreadableBundleError());
    return true;
}

// Matches by suffix: "world/level1" becomes "world_level1" and fits "pack_world_level1.bundle",
// but not "pack_world_level12.bundle". Case matters.
void EncryptedBundleResource::ClearLevelBundle(const std::string& levelName) {
    // File names cannot hold '/', so a level path's separators are matched as '_'.
    std::string want = levelName;
    std::replace(want.begin(), want.end(), '/', '_');
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        std::string url = it->first;
        // A query or fragment is cut first, or its text would become part of the file name and
        // spoil the match.
        if (auto q = url.find_first_of("?#"); q != std::string::npos) url.resize(q);
        std::string stem = fs::path(url).stem().string();
        if (stem.size() >= want.size() && stem.compare(stem.size() - want.size(), want.size(), want) == 0) {
            if (it->second) it->second->Unload();
            cache.erase(it);
            // Stops at the first match; the erase has also invalidated the iterator.
            return;
        }
    }
}

// --- provider ---

std::optional<AssetBundleRequestOptions> EncryptedBundleProvider::defaultOptions = [] {
    AssetBundleRequestOptions o;
    o.timeout = 10;
    o.retryCount = 2;
    return o;
}();
std::string EncryptedBundleProvider::baseDirectory =
#ifdef GAME_ASSETS_DIR
    GAME_ASSETS_DIR;
#else
    "assets";
#endif

// Affects later Provide calls only; a resource already started keeps the queue it was given.
void EncryptedBundleProvider::SetWebQueue(std::shared_ptr<BundleWebQueue> queue) { Queue() = std::move(queue); }
std::shared_ptr<BundleWebQueue> EncryptedBundleProvider::webQueue() { return Queue(); }

std::pair<std::string, std::optional<AssetBundleRequestOptions>> EncryptedBundleProvider::ParseLocation(
    const std::string& location) {
    std::string path = location;
    std::optional<AssetBundleRequestOptions> opt = defaultOptions;
    auto hash = location.find('#');
    if (hash == std::string::npos) return {path, opt};
    path = location.substr(0, hash);
    // Options in the location override the defaults one by one: "a.bundle#crc=7" still has the
    // default time-out and retries. If there are no defaults, the struct's own values apply.
    AssetBundleRequestOptions o = opt.value_or(AssetBundleRequestOptions{});
    std::string rest = location.substr(hash + 1);
    std::size_t pos = 0;
    // For "timeout=5&crc=7" the first '&' is at 9, so the pieces are "timeout=5" and, from
    // position 10, "crc=7". A repeated key takes its last good value, and an empty piece is
    // skipped silently.
    while (pos <= rest.size()) {
        std::size_t amp = rest.find('&', pos);
        std::string kv = rest.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        auto eq = kv.find('=');
        std::string k = kv.substr(0, eq), v = eq == std::string::npos ? "" : kv.substr(eq + 1);
        // Numbers are read whole and in range; a bad one keeps the option's default.
        bool good = true;
        if (k == "timeout") {
            auto t = text::ParseDouble(v);
            good = t && *t >= 0 && *t <= kLongestTimeout;
            if (good) o.timeout = static_cast<float>(*t);
        } else if (k == "retries") {
            auto n = text::ParseInt(v);
            good = n && *n >= 0 && *n <= kMostRetries;
            if (good) o.retryCount = *n;
        } else if (k == "crc") {
            // Read as a wider integer because a CRC goes up to 4294967295, beyond a 32-bit int.
            auto n = text::ParseLong(v);
            good = n && *n >= 0 && *n <= std::numeric_limits<std::uint32_t>::max();
            if (good) o.crc = static_cast<std::uint32_t>(*n);
        } else if (k == "hash") o.hash = v;
        else if (k == "name") o.bundleName = v;
        else if (!k.empty()) eng::Log::Warning("bundle location '{}': unknown option '{}'", location, k);
        if (!good) eng::Log::Warning("bundle location '{}': bad value for '{}'", location, k);
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return {path, o};
}

void EncryptedBundleProvider::Provide(const eng::CatalogueEntry& entry, Done done) {
    auto [path, options] = ParseLocation(entry.location);
    if (!IsUrl(path)) {
        // A local bundle lies inside the content: a catalogue cannot send the reader elsewhere.
        auto inside = eng::PathInside(baseDirectory, path, "bundle location");
        if (!inside) {
            done(false, {}, "the bundle location '" + path + "' lies outside the content", nullptr);
            return;
        }
        path = *inside;
    }
    auto res = std::make_shared<EncryptedBundleResource>();
    // Inserted before Start, which may complete at once; the local pointer is otherwise the only
    // owner, and the resource would die when this function returns.
    Live().insert(res);
    BundleProvideHandle h;
    h.location = entry;
    h.internalId = path;
    h.options = options;
    std::weak_ptr<EncryptedBundleResource> weak = res;
    const std::string key = entry.key;
    // The resource stores this callback, so a strong capture would be a cycle that keeps it alive.
    // The posted task does hold it strongly, until it has been erased from the live set.
    h.complete = [done, key, weak](bool ok, EncryptedBundleResource* r, const std::string& error) {
        // The resource leaves the live set on a later frame, never inside its own call.
        if (auto s = weak.lock()) eng::MainThread::Post([s] { Live().erase(s); });
        if (!ok) {
            done(false, {}, error, nullptr);
            return;
        }
        // Normally returns the bundle that was made just before the handle completed. Its assets
        // are looked up by the catalogue key, not by the location.
        auto bundle = r->GetAssetBundle();
        if (!bundle) {
            done(false, {}, "the bundle '" + r->bundleUrl() + "' could not be loaded", nullptr);
            return;
        }
        auto asset = bundle->SharedAsset(key);
        if (!asset) {
            done(false, {}, "the bundle '" + r->bundleUrl() + "' has no asset '" + key + "'", nullptr);
            return;
        }
        done(true, {}, {}, std::move(asset));  // shared with the cached bundle, never changed
    };
    res->Start(std::move(h), Queue());
}

void EncryptedBundleProvider::Install() { eng::Catalogue::AddProvider(std::make_shared<EncryptedBundleProvider>()); }

} // namespace game
