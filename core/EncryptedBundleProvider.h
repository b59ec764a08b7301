#pragma once
// Scrambled bundles served to the asset loader: the raw bytes are fetched with a web request (also
// for files on the device), unscrambled in memory, loaded as a bundle and kept in a cache by URL,
// so a bundle is never loaded twice. The level loader evicts a level's bundle on a scene switch.
//
// Unscrambled, a bundle is JSON: {"bundle": "<name>", "assets": {"<catalogue key>": <template>, ...}}.
// A catalogue entry served from a bundle names the provider "bundle" and the bundle's location:
// a URL, or a path under the assets folder, optionally followed by "#timeout=10&retries=2&crc=0".
#include "core/BundleWebRequest.h"
#include "engine/assets/Catalogue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {
using eng::Json;

struct AssetBundleRequestOptions {
    float timeout = 0;      // seconds without download progress before the request is aborted; 0: none
    int retryCount = 0;
    std::uint32_t crc = 0;  // CRC-32 of the unscrambled bytes; 0: no check
    std::string hash;
    std::string bundleName;
    bool useWebRequestForLocalBundles = true;
};

class AssetBundle {
public:
    // Nullptr when the bytes are not a bundle (wrong key, damaged data, CRC mismatch).
    static std::shared_ptr<AssetBundle> LoadFromMemory(const std::vector<std::uint8_t>& bytes, std::uint32_t crc);
    static std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes);

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    bool Contains(const std::string& key) const { return assets_.count(key) != 0; }
    // The asset's template, or nullptr.
    const Json* Asset(const std::string& key) const { return SharedAsset(key).get(); }
    // The same, kept alive past an unload (the asset loader holds it as it was parsed).
    std::shared_ptr<const Json> SharedAsset(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // Unloads the bundle and what was loaded from it.
    void Unload();

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<const Json>> assets_;
    bool loaded_ = true;
};

struct WebRequestResult {
    std::string error;
    long responseCode = 0;
    int result = 0;
    std::string method = "GET";
    std::string url;
    std::string ToString() const;
};

class WebRequestUtilities {
public:
    // False for a missing or unfinished request and for in-progress and success; true with the
    // result filled for every failure, including a result value this code does not know.
    static bool RequestHasErrors(const BundleWebRequest* request, WebRequestResult& result);
    static bool IsAssetBundleDownloaded(const BundleWebRequest* request) { return request && request->isDone(); }
    // Whether a failed request may be tried again (permanent failures may not).
    static bool ShouldRetry(const std::string& error);
};

class EncryptedBundleResource;

// How a provide request reports back.
struct BundleProvideHandle {
    eng::CatalogueEntry location;
    std::string internalId;  // the location's path or URL (already transformed)
    std::optional<AssetBundleRequestOptions> options;
    // ok, the resource, error text.
    std::function<void(bool, EncryptedBundleResource*, const std::string&)> complete;
};

class EncryptedBundleResource : public std::enable_shared_from_this<EncryptedBundleResource> {
public:
    enum class LoadType { None = 0, Local = 1, Web = 2 };
    struct DownloadStatus {
        std::int64_t totalBytes = 0;
        std::int64_t downloadedBytes = 0;
        bool isDone = false;
    };
    static constexpr int k_WaitForWebRequestMainThreadSleep = 1;

    void Start(BundleProvideHandle handle, std::shared_ptr<BundleWebQueue> queue);
    std::shared_ptr<AssetBundle> GetAssetBundle();
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus();
    // Finishes the load now: waits, sleeping 1 ms at a time, at most as long as the download
    // time-out (or a default bound), so a dead server cannot hang the frame.
    bool WaitForCompletionHandler();
    // Per-frame watch of download progress (unscaled seconds); registered only with a time-out.
    void Update(float unscaledDeltaTime);

    // Evicts the first cached bundle whose file name without extension ends with levelName.
    static void ClearLevelBundle(const std::string& levelName);
    static std::vector<std::string> CachedUrls();
    static void ClearCache();
    static constexpr float kDefaultWaitBound = 30.0f;

    int retries() const { return m_Retries; }
    bool completed() const { return m_Completed; }
    const std::string& bundleUrl() const { return m_bundleUrl; }

private:
    std::pair<LoadType, std::string> GetLoadInfo() const;
    void BeginOperation();
    void BeginWebRequestOperation(std::shared_ptr<BundleWebRequest> op);
    void WebRequestOperationCompleted();
    void CompleteHandle(bool ok, const std::string& error);
    std::string UnreadableBundleError() const;
    bool TimedOut() const;
    float TimeoutSeconds() const { return m_Options ? m_Options->timeout : 0; }

    static std::vector<std::pair<std::string, std::shared_ptr<AssetBundle>>>& Cache();

    std::string m_bundleUrl;
    std::shared_ptr<AssetBundle> m_AssetBundle;
    std::shared_ptr<std::vector<std::uint8_t>> m_downloadHandler;
    std::shared_ptr<BundleWebRequest> m_RequestOperation;
    bool m_queued = false;
    BundleProvideHandle m_ProvideHandle;
    std::shared_ptr<BundleWebQueue> m_queue;
    std::optional<AssetBundleRequestOptions> m_Options;
    bool m_WebRequestCompletedCallbackCalled = false;
    int m_Retries = 0;
    std::int64_t m_BytesToDownload = -1;
    std::int64_t m_DownloadedBytes = 0;
    bool m_Completed = false;
    std::string m_TransformedInternalId;
    std::uint64_t m_LastDownloadedByteCount = 0;
    float m_TimeoutTimer = 0;
    int m_TimeoutOverFrames = 0;
    bool m_updating = false;
};

class EncryptedBundleProvider : public eng::ResourceProvider {
public:
    std::string Id() const override { return "bundle"; }
    void Provide(const eng::CatalogueEntry& entry, Done done) override;

    // The web layer that fetches the bytes.
    static void SetWebQueue(std::shared_ptr<BundleWebQueue> queue);
    static std::shared_ptr<BundleWebQueue> webQueue();
    // Options for locations that give none of their own; none means such locations fail.
    static std::optional<AssetBundleRequestOptions> defaultOptions;
    // Where relative locations live.
    static std::string baseDirectory;

    // The path (or URL) and the options of a location "path#timeout=..&retries=..&crc=..".
    static std::pair<std::string, std::optional<AssetBundleRequestOptions>> ParseLocation(const std::string& location);
    // Registers the provider with the catalogue.
    static void Install();
};

} // namespace game
