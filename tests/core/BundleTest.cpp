/*
 * Drives EncryptedBundleResource with scripted requests instead of a network, and checks the XOR
 * scramble and the location parser on their own. Start gives a resource the FakeQueue, which
 * records a request and hands it over at once; the test then calls Finish, whose callbacks run the
 * resource and, through the handle's complete function, fill an Outcome. A retry shows up as one
 * more entry in the queue's started list. A request ends only by Finish or Abort, so timeouts are
 * reached by stepping frames or by the synchronous wait. The bundle cache is shared between
 * resources, which is why the fixture clears it around each test.
 */
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "tests/support/EngineFixture.h"

#include <deque>

using namespace eng;
using namespace game;

namespace {

using Bytes = EncryptedBundleUtils::Bytes;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The key is the 32 text characters of the digest, not its 16 raw bytes, so the case of the
// letters changes the scramble.
TEST(BundleScramble, KeyIsTheUpperCaseHexDigestOfTheApplicationIdentifier) {
    // MD5("") = d41d8cd98f00b204e9800998ecf8427e
    auto key = EncryptedBundleUtils::MakeKey("");
    EXPECT_EQ(std::string(key.begin(), key.end()), "D41D8CD98F00B204E9800998ECF8427E");
    key = EncryptedBundleUtils::MakeKey("abc");  // 900150983cd24fb0d6963f7d28e17f72
    EXPECT_EQ(std::string(key.begin(), key.end()), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(BundleScramble, RoundTripsAtEveryLength) {
    const std::string id = "com.example.app";
    const auto key = EncryptedBundleUtils::MakeKey(id);
    // The lengths sit around the 32-byte key: empty, shorter, one below, exact, one past (where
    // the key starts again), two full rounds, and 100, which is three rounds and 4 bytes.
    for (std::size_t n : {0u, 1u, 5u, 31u, 32u, 33u, 64u, 100u}) {
        Bytes plain(n);
        // Bytes 32 places apart differ, so a slip in the key position cannot hide. The cast wraps:
        // i = 37 gives 262, stored as 6.
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        Bytes data = plain;
        EncryptedBundleUtils::DecryptXOR(data, id);
        ASSERT_EQ(data.size(), n);
        // The round trip below would also pass if nothing were scrambled, so the scrambled bytes
        // are compared with the expected XOR first.
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(data[i], plain[i] ^ key[i % 32]) << "n=" << n << " i=" << i;
        EncryptedBundleUtils::DecryptXOR(data, id);
        EXPECT_EQ(data, plain) << "n=" << n;
    }
}

// Scripted web requests: each request ends when the test says so.
class FakeRequest : public BundleWebRequest {
public:
    std::string requested;
    bool done = false;
    // Finish sets this: 1 is success, and the tests use 2 for connection errors and 3 for HTTP
    // errors. It stays 0 while the request is open.
    int status = 0;
    std::string err;
    // A test raises this by hand to imitate a download that makes progress.
    std::uint64_t bytes = 0;
    bool aborted = false;
    // Finish fills this buffer in place, so a pointer taken from data() before the end sees the
    // bytes too.
    std::shared_ptr<Bytes> body = std::make_shared<Bytes>();
    std::vector<std::function<void()>> callbacks;

    bool isDone() const override { return done; }
    int result() const override { return status; }
    std::string error() const override { return err; }
    long responseCode() const override { return status == 1 ? 200 : 0; }
    std::string url() const override { return requested; }
    std::uint64_t downloadedBytes() const override { return bytes; }
    float downloadProgress() const override { return done ? 1.0f : 0.5f; }
    // Does nothing once the request has ended, so the callbacks cannot run a second time.
    // Otherwise it ends the request as a connection error, and the callbacks run before Abort
    // returns.
    void Abort() override {
        if (done) return;
        aborted = true;
        Finish(static_cast<int>(WebRequestStatus::ConnectionError), "Request aborted");
    }
    std::shared_ptr<Bytes> data() override { return body; }
    // A callback registered after the end runs at once, since no later Finish would be there to
    // call it.
    void OnCompleted(std::function<void()> fn) override {
        if (done) fn();
        else callbacks.push_back(std::move(fn));
    }
    // The state is complete before the first callback runs, because the callbacks read the result,
    // the error and the bytes, and may start a retry from inside this call.
    void Finish(int s, std::string e = {}, Bytes b = {}) {
        done = true;
        status = s;
        err = std::move(e);
        *body = std::move(b);
        // The loop runs over a list of its own. As done is already set, a callback added meanwhile
        // runs at once and does not touch the list.
        auto cbs = std::move(callbacks);
        for (auto& c : cbs) c();
    }
};

class FakeQueue : public BundleWebQueue {
public:
    // Requests in the order they were asked for, so for a single load started[n] is attempt n,
    // counted from 0. Shared ownership keeps an ended request here for the test to look at.
    std::deque<std::shared_ptr<FakeRequest>> started;
    void QueueGet(const std::string& url, std::function<void(std::shared_ptr<BundleWebRequest>)> cb) override {
        auto r = std::make_shared<FakeRequest>();
        r->requested = url;
        // Recorded before the callback receives it, so the test finds the request as soon as Start
        // returns.
        started.push_back(r);
        cb(r);
    }
};

// The bundle JSON scrambled with the default key. DecryptXOR works both ways, so the resource gets
// the plain JSON back.
Bytes ScrambledBundle(const std::string& name, const Json& assets) {
    Json j = {{"bundle", name}, {"assets", assets}};
    Bytes b = ToBytes(j.dump());
    EncryptedBundleUtils::DecryptXOR(b);
    return b;
}

class BundleResourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EncryptedBundleResource::ClearCache();
        // A new queue for each test makes started[0] the test's own first request. It goes
        // straight to Start, so no provider is installed here.
        queue = std::make_shared<FakeQueue>();
    }
    void TearDown() override {
        EncryptedBundleResource::ClearCache();
        EngineTest::TearDown();
    }
    // called is kept apart from ok, so a load still running can be told from one that failed.
    struct Outcome {
        bool called = false, ok = false;
        std::string error;
    };
    // Starts a load and returns its resource. The complete function writes to out by reference, so
    // out has to live until the load has ended. Passing nullopt leaves the handle without options.
    std::shared_ptr<EncryptedBundleResource> Start(const std::string& path, std::optional<AssetBundleRequestOptions> opt,
                                                   Outcome& out) {
        auto r = std::make_shared<EncryptedBundleResource>();
        BundleProvideHandle h;
        h.internalId = path;
        h.options = opt;
        h.complete = [&out](bool ok, EncryptedBundleResource*, const std::string& e) {
            out.called = true;
            out.ok = ok;
            out.error = e;
        };
        r->Start(std::move(h), queue);
        return r;
    }
    std::shared_ptr<FakeQueue> queue;
};

TEST_F(BundleResourceTest, LoadsAndCachesABundleByUrl) {
    AssetBundleRequestOptions opt;
    Outcome o1, o2;
    auto r1 = Start("http://host/b/level-1.bundle", opt, o1);
    ASSERT_EQ(queue->started.size(), 1u);
    queue->started[0]->Finish(1, {}, ScrambledBundle("level-1", {{"level-1", {{"name", "L1"}}}}));
    ASSERT_TRUE(o1.called);
    EXPECT_TRUE(o1.ok);
    auto b1 = r1->GetAssetBundle();
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ((*b1->Asset("level-1"))["name"], "L1");

    auto r2 = Start("http://host/b/level-1.bundle", opt, o2);
    // A second load of the same URL still sends its own request. The cache decides when the bytes
    // arrive.
    queue->started[1]->Finish(1, {}, ScrambledBundle("level-1", {{"level-1", {{"name", "other bytes"}}}}));
    EXPECT_EQ(r2->GetAssetBundle(), b1);  // same URL: the cached bundle, the new bytes discarded
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);
}

// Bytes that arrive but make no bundle fail the handle itself, at once and without a retry (the
// same bytes would come again); nothing is cached.
TEST_F(BundleResourceTest, BytesThatMakeNoBundleFailTheHandle) {
    Bytes wrongKey = ToBytes(Json{{"bundle", "x"}, {"assets", Json::object()}}.dump());
    // A well-formed bundle apart from its key: unscrambling with the default key gives noise.
    EncryptedBundleUtils::DecryptXOR(wrongKey, "com.someone.else");
    Bytes damaged = ScrambledBundle("x", {{"level-1", {{"name", "L1"}}}});
    // XOR works byte by byte, so the first half still unscrambles correctly but stops in the
    // middle of the JSON.
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t crc;
    };
    // The last row is a sound bundle that fails only on its CRC. The other rows leave the CRC at
    // 0, which asks for no check.
    const Case cases[] = {
        {"not scrambled", ToBytes("not scrambled at all"), 0},
        {"wrong key", wrongKey, 0},
        {"damaged", damaged, 0},
        {"CRC mismatch", ScrambledBundle("x", Json::object()), 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts from an empty list, so a size of 1 below shows that no retry was made
        // although two were allowed.
        queue->started.clear();
        Outcome o;
        AssetBundleRequestOptions opt;
        opt.crc = c.crc;
        opt.retryCount = 2;
        // The case name in the URL gives each case its own cache key.
        auto r = Start(std::string("http://host/") + c.what + ".bundle", opt, o);
        queue->started[0]->Finish(1, {}, c.bytes);
        ASSERT_TRUE(o.called);
        EXPECT_FALSE(o.ok);
        EXPECT_NE(o.error.find("not a bundle"), std::string::npos) << o.error;
        EXPECT_EQ(queue->started.size(), 1u);
        EXPECT_EQ(r->GetAssetBundle(), nullptr);
    }
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
}

TEST_F(BundleResourceTest, WithoutOptionsThePathIsInvalid) {
    Outcome o;
    // The load ends inside Start, before a request is queued, so the outcome is there without a
    // frame being stepped.
    auto res = Start("somewhere.bundle", std::nullopt, o);
    EXPECT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find("Invalid path"), std::string::npos);
    EXPECT_TRUE(queue->started.empty());
}

TEST_F(BundleResourceTest, LocalPathsAreReadThroughFileUrls) {
    Outcome o;
    auto res = Start("/data/levels/a.bundle", AssetBundleRequestOptions{}, o);
    ASSERT_EQ(queue->started.size(), 1u);
    // The absolute path brings its own leading slash, which makes the third one after "file:".
    EXPECT_EQ(queue->started[0]->requested, "file:///data/levels/a.bundle");
}

TEST_F(BundleResourceTest, RetriesRetryableErrorsThenFails) {
    AssetBundleRequestOptions opt;
    opt.retryCount = 2;
    Outcome o;
    auto res = Start("http://host/x.bundle", opt, o);
    queue->started[0]->Finish(2, "Cannot connect to destination host");
    // The retry is queued inside the Finish of the request before it, so started[1] already exists
    // here.
    queue->started[1]->Finish(3, "HTTP/1.1 500 Internal Server Error");
    EXPECT_FALSE(o.called);
    queue->started[2]->Finish(2, "Cannot connect to destination host");
    // One first attempt and two retries. The handle hears nothing until the last of them has
    // failed.
    EXPECT_EQ(queue->started.size(), 3u);
    ASSERT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find("Unable to load asset bundle from : http://host/x.bundle"), std::string::npos);
    EXPECT_EQ(log.Count("Web request failed, retrying"), 2u);
    EXPECT_TRUE(log.Contains("retrying (0/2)"));
    EXPECT_TRUE(log.Contains("retrying (1/2)"));
}

TEST_F(BundleResourceTest, PermanentErrorsAreNotRetried) {
    AssetBundleRequestOptions opt;
    opt.retryCount = 3;
    Outcome o;
    auto res = Start("http://host/x.bundle", opt, o);
    // The status is the same 2 as for the connection error that gets retried, so it is the error
    // text that marks this one as permanent.
    queue->started[0]->Finish(2, "Unsupported protocol");
    EXPECT_EQ(queue->started.size(), 1u);
    EXPECT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
}

TEST_F(BundleResourceTest, UnknownResultIsAFailureNotAnException) {
    Outcome o;
    auto res = Start("http://host/x.bundle", AssetBundleRequestOptions{}, o);
    // The number matches no known result. It has to end as an ordinary failure that names it,
    // since an exception would escape through the request's callback.
    EXPECT_NO_THROW(queue->started[0]->Finish(42, ""));
    ASSERT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find("unknown request result 42"), std::string::npos);
}

TEST_F(BundleResourceTest, StalledDownloadTimesOutAndIsRetried) {
    AssetBundleRequestOptions opt;
    opt.timeout = 0.5f;
    opt.retryCount = 1;
    Outcome o;
    auto res = Start("http://host/slow.bundle", opt, o);
    Seconds(0.3f);
    EXPECT_FALSE(queue->started[0]->aborted);
    queue->started[0]->bytes = 10;  // progress resets the watch
    // The watch counts from the last progress, not from the start: 0.7 s have passed by the end of
    // this step, but only 0.4 s since the bytes grew. The next 0.3 s take it past the 0.5 s limit.
    Seconds(0.4f);
    EXPECT_FALSE(queue->started[0]->aborted);
    Seconds(0.3f);
    EXPECT_TRUE(queue->started[0]->aborted);
    EXPECT_TRUE(log.Contains("Request timeout"));
    ASSERT_EQ(queue->started.size(), 2u);  // retried
    // The second request gets no bytes either, and with the one retry used its timeout fails the
    // handle.
    Seconds(1.0f);
    ASSERT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find("Request timeout"), std::string::npos);
}

TEST_F(BundleResourceTest, SynchronousWaitIsBoundedByTheTimeout) {
    AssetBundleRequestOptions opt;
    opt.timeout = 0.05f;
    Outcome o;
    auto r = Start("http://host/dead.bundle", opt, o);
    auto t0 = std::chrono::steady_clock::now();
    // No frames are stepped here, so the wait has to watch the real clock itself. It returns true
    // because the load is over, though it failed.
    EXPECT_TRUE(r->WaitForCompletionHandler());
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_TRUE(o.called);
    EXPECT_FALSE(o.ok);
}

TEST_F(BundleResourceTest, ClearLevelBundleMatchesTheEndOfTheFileName) {
    AssetBundleRequestOptions opt;
    const char* urls[] = {"http://h/level-120.bundle", "http://h/pack_level-12.bundle", "http://h/level-12.bundle",
                          "http://h/World1_Level3.bundle"};
    // Sized in advance because each load keeps a reference to its element, and growing the vector
    // would move them.
    std::vector<Outcome> outs(4);
    for (int i = 0; i < 4; ++i) {
        auto r = Start(urls[i], opt, outs[i]);
        queue->started.back()->Finish(1, {}, ScrambledBundle(urls[i], Json::object()));
        ASSERT_NE(r->GetAssetBundle(), nullptr);
    }
    // level-120 does not end in the name, while pack_level-12 does and was loaded before level-12,
    // so it is the first to go. CachedUrls keeps the order of loading.
    EncryptedBundleResource::ClearLevelBundle("level-12");
    auto left = EncryptedBundleResource::CachedUrls();
    EXPECT_EQ(left, (std::vector<std::string>{urls[0], urls[2], urls[3]}));  // only the first match goes
    EncryptedBundleResource::ClearLevelBundle("level-12");
    EXPECT_EQ(EncryptedBundleResource::CachedUrls(), (std::vector<std::string>{urls[0], urls[3]}));
    EncryptedBundleResource::ClearLevelBundle("level-12");
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 2u);  // level-120 never matches
    EncryptedBundleResource::ClearLevelBundle("World1/Level3");   // a level path's '/' matches '_'
    EXPECT_EQ(EncryptedBundleResource::CachedUrls(), (std::vector<std::string>{urls[0]}));
}

TEST(BundleLocation, ParsesOptions) {
    auto [path, opt] = EncryptedBundleProvider::ParseLocation("bundles/a.bundle#timeout=3&retries=1&crc=77");
    EXPECT_EQ(path, "bundles/a.bundle");
    ASSERT_TRUE(opt);
    EXPECT_FLOAT_EQ(opt->timeout, 3);
    EXPECT_EQ(opt->retryCount, 1);
    EXPECT_EQ(opt->crc, 77u);
    // A value that is no number leaves its option at the default. The path is still split off and
    // the options are still there.
    auto [p2, o2] = EncryptedBundleProvider::ParseLocation("http://h/b.bundle#timeout=oops");
    EXPECT_EQ(p2, "http://h/b.bundle");
    ASSERT_TRUE(o2);
    EXPECT_FLOAT_EQ(o2->timeout, EncryptedBundleProvider::defaultOptions->timeout);
    // Numbers out of range keep the defaults rather than wrapping or throwing.
    auto [p3, o3] = EncryptedBundleProvider::ParseLocation("b.bundle#timeout=1e300&retries=99999999999&crc=-1&timeout=inf");
    ASSERT_TRUE(o3);
    EXPECT_FLOAT_EQ(o3->timeout, EncryptedBundleProvider::defaultOptions->timeout);
    EXPECT_EQ(o3->retryCount, EncryptedBundleProvider::defaultOptions->retryCount);
    EXPECT_EQ(o3->crc, 0u);
}

} // namespace
