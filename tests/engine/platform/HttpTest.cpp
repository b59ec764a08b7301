/*
 * Runs Http against real traffic: a server on loopback inside the test process, and files in a
 * temporary folder. A request started with Http::Get is worked on by a worker away from the main
 * thread, and its result and callback appear when a later frame is stepped, so the tests alternate
 * short sleeps with Frames until the handle reads done. The worker and the limit on concurrent
 * requests are static state shared between tests, which is why the fixture shuts one down and
 * resets the other after each test.
 */
#include "engine/base/SharedLib.h"
#include "engine/event/MainThread.h"
#include "engine/platform/Http.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <thread>

using eng::Http;
using eng::HttpError;

namespace {

class HttpTest : public test::EngineTest {
protected:
    // Shutdown aborts whatever a test left unfinished, and the frame after it delivers those
    // results while the engine is still up. The limit goes back to 4 because some tests lower it
    // to 1.
    void TearDown() override {
        Http::Shutdown();
        Http::SetMaxConcurrent(4);
        Frames(1);
        EngineTest::TearDown();
    }
    // Steps frames (a few ms apart in wall time) until the request is done or 10 s passed.
    bool RunUntilDone(const eng::HttpHandle& h, double limit = 10) {
        auto start = std::chrono::steady_clock::now();
        // The handle is checked before the clock, so a request that is already done returns true
        // without stepping another frame.
        while (!h->done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limit)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        return true;
    }
    // A fixture member, so each test gets its own port and the server still answers while TearDown
    // runs. Its destructor is what releases handlers parked in /stall.
    test::LocalHttpServer server;
};

TEST_F(HttpTest, GetHandsTheResultBackOnALaterFrame) {
    int calls = 0;
    std::string body;
    auto h = Http::Get(server.Url("/hello"), {}, [&](const eng::HttpResult& r) {
        ++calls;
        body = r.body;
    });
    // Even when the worker finishes at once, nothing is visible before a frame ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(h->done());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(RunUntilDone(h));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "hello world");
    EXPECT_TRUE(h->result().ok());
    EXPECT_EQ(h->result().status, 200);
    // "hello world" is 11 bytes, and the server sends a Content-Length, so the progress can reach
    // exactly 1.
    EXPECT_EQ(h->downloadedBytes(), 11u);
    EXPECT_FLOAT_EQ(h->progress(), 1.0f);
}

TEST_F(HttpTest, ErrorKinds) {
    struct Case { std::string url; HttpError kind; bool retryable; };
    // Any HTTP error status counts as a ProtocolError worth retrying, 404 included, and so does a
    // refused connection as a ConnectionError. An unsupported scheme or a malformed address is a
    // ConnectionError too, but trying again cannot help, so retryable is false.
    const std::vector<Case> cases = {
        {server.Url("/status/404"), HttpError::ProtocolError, true},
        {server.Url("/status/503"), HttpError::ProtocolError, true},
        {"http://127.0.0.1:1/nothing-listens", HttpError::ConnectionError, true},
        {"gopher://127.0.0.1/", HttpError::ConnectionError, false},
        {"http://[::1", HttpError::ConnectionError, false},
    };
    for (auto& c : cases) {
        auto h = Http::Get(c.url);
        ASSERT_TRUE(RunUntilDone(h)) << c.url;
        EXPECT_EQ(h->result().error, c.kind) << c.url << " " << h->result().errorText;
        EXPECT_EQ(h->result().retryable, c.retryable) << c.url;
        EXPECT_FALSE(h->result().errorText.empty());
    }
    // The 302 has an empty body and the relative location /hello. The body must therefore come
    // from the second response, and finalUrl must be the resolved absolute address.
    auto r = Http::Get(server.Url("/redirect"));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->result().body, "hello world");
    EXPECT_EQ(r->result().finalUrl, server.Url("/hello"));
}

TEST_F(HttpTest, TimeOutAgainstAStalledServer) {
    eng::HttpOptions o;
    o.timeoutSeconds = 0.3;
    auto start = std::chrono::steady_clock::now();
    auto h = Http::Get(server.Url("/stall"), o);
    ASSERT_TRUE(RunUntilDone(h));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(h->result().error, HttpError::Timeout);
    EXPECT_EQ(h->result().errorText, "Request timeout");
    EXPECT_TRUE(h->result().retryable);
    // The lower bound sits a little under the 0.3 s timeout to allow for timer slack. The upper
    // one stays well below the 10 s of RunUntilDone, so it shows that the timeout ended the
    // request.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 5.0);
    // Bytes received before the timeout stay counted although the request failed.
    EXPECT_EQ(h->downloadedBytes(), 7u);  // "partial"
}

TEST_F(HttpTest, AbortEndsAStalledRequestOnce) {
    int calls = 0;
    auto h = Http::Get(server.Url("/stall"), {}, [&](const eng::HttpResult& r) {
        ++calls;
        EXPECT_EQ(r.error, HttpError::Aborted);
    });
    // Waits up to a second (200 times 5 ms) for the first bytes, so the abort hits a running
    // transfer. No frame is stepped here: the byte count moves without one.
    for (int i = 0; i < 200 && h->downloadedBytes() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    h->Abort();
    ASSERT_TRUE(RunUntilDone(h));
    // Aborting a finished request must change nothing. The three frames after it give a second
    // callback the chance to show up.
    h->Abort();
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h->result().retryable);
}

TEST_F(HttpTest, QueueRunsAtMostTheLimitAtOnceInOrder) {
    // With one slot, the 150 ms request must finish before the 10 ms one starts. Run side by side,
    // the shorter one would come back first and the order would be 2, 1.
    Http::SetMaxConcurrent(1);
    std::vector<int> order;
    std::size_t maxActive = 0;
    auto a = Http::Get(server.Url("/delay/150"), {}, [&](const eng::HttpResult&) { order.push_back(1); });
    auto b = Http::Get(server.Url("/delay/10"), {}, [&](const eng::HttpResult&) { order.push_back(2); });
    auto start = std::chrono::steady_clock::now();
    while (!(a->done() && b->done()) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        maxActive = std::max(maxActive, Http::active());
        // The second request may start while the first does not read done yet, because a finished
        // result still waits for a frame. Two active at once is what must not happen.
        EXPECT_FALSE(b->started() && !a->done() && Http::active() > 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(maxActive, 1u);
}

// A local file answers as libcurl's file:// did (the same bytes, errors and fields), on a later
// frame, and without loading libcurl: the game reads its own bundles this way at every start.
TEST_F(HttpTest, FileUrlsReadLocalFiles) {
    test::TempDir dir;
    // The explicit length keeps the zero byte in the middle; without it the string would end after
    // two bytes.
    const std::string bytes("\x01\x02\x00\x03", 4);
    { std::ofstream(dir / "bundle.bin", std::ios::binary) << bytes; }
    { std::ofstream(dir / "a b.bin", std::ios::binary) << "spaced"; }
    std::string big(300000, 'x');
    // Every seventh byte is overwritten with its index cut to a char, for example 3 at index 259
    // (259 - 256), so a chunk lost or put in the wrong place changes the comparison.
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
    { std::ofstream(dir / "big.bin", std::ios::binary) << big; }
    std::filesystem::create_directory(dir / "folder");
    // Another test in the same process may have loaded libcurl already, so the check after the
    // loop counts only if it was not open at this point.
    const bool curlBefore = eng::SharedLib::Opened("libcurl.so.4");
    const std::string base = "file://" + dir.str();
    struct Case {
        std::string url;
        HttpError error;
        std::string body;
        std::string errorText;  // exact, when not empty
    };
    const std::vector<Case> cases = {
        {base + "/bundle.bin", HttpError::None, bytes, ""},
        {base + "/big.bin", HttpError::None, big, ""},
        {base + "/folder", HttpError::None, "", ""},  // libcurl answers a folder with nothing
        {base + "/missing.bin", HttpError::ConnectionError, "", "Couldn't open file " + dir.str() + "/missing.bin"},
        {base + "/folder/missing/deeper.bin", HttpError::ConnectionError, "",
         "Couldn't open file " + dir.str() + "/folder/missing/deeper.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        int calls = 0;
        auto h = Http::Get(c.url, {}, [&](const eng::HttpResult&) { ++calls; });
        EXPECT_FALSE(h->done());  // never inside the call
        ASSERT_TRUE(RunUntilDone(h));
        const eng::HttpResult& r = h->result();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_EQ(r.body, c.body);
        // No HTTP exchange takes place, so the status stays 0 for files that were read as well as
        // for missing ones.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.url, c.url);
        EXPECT_EQ(r.finalUrl, c.url);
        EXPECT_TRUE(r.retryable);
        if (!c.errorText.empty()) {
            EXPECT_EQ(r.errorText, c.errorText);
        }
        if (r.ok()) {
            EXPECT_TRUE(r.errorText.empty());
            EXPECT_EQ(h->downloadedBytes(), c.body.size());
            EXPECT_FLOAT_EQ(h->progress(), 1.0f);
        }
    }
    if (!curlBefore) {
        EXPECT_FALSE(eng::SharedLib::Opened("libcurl.so.4")) << "a local file loaded libcurl";
    }
    // What only libcurl reads that way (escapes, a host) still goes to it.
    auto escaped = Http::Get(base + "/a%20b.bin");
    // The name on disk contains a real space, so getting its text back proves that %20 was
    // decoded.
    ASSERT_TRUE(RunUntilDone(escaped));
    EXPECT_EQ(escaped->result().body, "spaced") << escaped->result().errorText;
    auto host = Http::Get("file://localhost" + dir.str() + "/bundle.bin");
    ASSERT_TRUE(RunUntilDone(host));
    EXPECT_EQ(host->result().body, bytes) << host->result().errorText;
}

TEST_F(HttpTest, ShutdownAbortsWhatIsRunningAndQueued) {
    // One slot and a stalled first request keep the second one queued, so Shutdown meets both
    // states.
    Http::SetMaxConcurrent(1);
    auto a = Http::Get(server.Url("/stall"));
    auto b = Http::Get(server.Url("/hello"));
    for (int i = 0; i < 200 && !a->started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Http::Shutdown();
    // Aborted results also arrive through the main thread, so the handles read done only after a
    // frame.
    Frames(2);
    ASSERT_TRUE(a->done()) << eng::MainThread::Pending();
    ASSERT_TRUE(b->done()) << eng::MainThread::Pending();
    EXPECT_EQ(a->result().error, HttpError::Aborted);
    EXPECT_EQ(b->result().error, HttpError::Aborted);
    auto c = Http::Get(server.Url("/hello"));  // the worker comes back
    ASSERT_TRUE(RunUntilDone(c));
    EXPECT_TRUE(c->result().ok());
}

} // namespace

// Once the worker reads idle (nothing queued, nothing active), every result is already waiting
// for the main thread: headless runs wait for that between frames so a load lands on the same
// frame every run.
TEST_F(HttpTest, IdleWorkerHasHandedEveryResultBack) {
    test::TempDir dir;
    std::string path = (dir / "level.bin").string();
    { std::ofstream(path, std::ios::binary) << "level"; }
    for (int round = 0; round < 50; ++round) {
        std::vector<eng::HttpHandle> handles;
        for (int i = 0; i < 3; ++i) handles.push_back(Http::Get("file://" + path));
        auto start = std::chrono::steady_clock::now();
        // No frame is stepped in this loop, so the results pile up for the main thread, where the
        // next check counts them.
        while (Http::queued() + Http::active() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            std::this_thread::yield();
        }
        // At least three tasks must be waiting, one for each handle. The single frame after this
        // has to complete all of them.
        ASSERT_GE(eng::MainThread::Pending(), handles.size()) << "round " << round;
        Frames(1);
        for (auto& h : handles) {
            ASSERT_TRUE(h->done()) << "round " << round;
            EXPECT_EQ(h->result().body, "level");
        }
    }
}
