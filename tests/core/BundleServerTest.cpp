// Bundles fetched for real: from a loopback server this test runs, from the shipped files, and from
// a server that is gone or never answers.
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/Http.h"
#include "tests/support/EngineFixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace eng;
using namespace game;

namespace {

// Serves fixed bodies by path on 127.0.0.1; "/hang" accepts and never answers. Stops by itself
// after 30 s whatever happens.
class BundleServer {
public:
    explicit BundleServer(std::map<std::string, std::string> bodies) : bodies_(std::move(bodies)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~BundleServer() { Stop(); }
    void Stop() {
        if (!thread_.joinable()) return;
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_.load(); }

private:
    bool Over() const { return stop_ || std::chrono::steady_clock::now() - born_ > std::chrono::seconds(30); }
    void Run() {
        std::vector<int> open;
        while (!Over()) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++requests_;
            std::string req;
            char buf[1024];
            for (int i = 0; i < 100 && req.find("\r\n\r\n") == std::string::npos; ++i) {
                pollfd q{c, POLLIN, 0};
                if (poll(&q, 1, 10) <= 0) continue;
                ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            auto sp = req.find(' ');
            std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
            if (path == "/hang") {
                open.push_back(c);  // held open until the server stops
                continue;
            }
            auto it = bodies_.find(path);
            std::string body = it == bodies_.end() ? "missing" : it->second;
            std::string head = "HTTP/1.1 " + std::string(it == bodies_.end() ? "404 Not Found" : "200 OK") +
                               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
            (void)!write(c, head.data(), head.size());
            (void)!write(c, body.data(), body.size());
            close(c);
        }
        for (int c : open) close(c);
    }
    std::map<std::string, std::string> bodies_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::chrono::steady_clock::time_point born_ = std::chrono::steady_clock::now();
    std::thread thread_;
};

std::string Scrambled(const std::string& name, const Json& assets) {
    std::string text = Json{{"bundle", name}, {"assets", assets}}.dump();
    EncryptedBundleUtils::Bytes b(text.begin(), text.end());
    EncryptedBundleUtils::DecryptXOR(b);
    return std::string(b.begin(), b.end());
}

class BundleServerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Catalogue::Clear();
        EncryptedBundleResource::ClearCache();
        EncryptedBundleProvider::SetWebQueue(MakeHttpBundleQueue());
        EncryptedBundleProvider::Install();
    }
    void TearDown() override {
        Http::Shutdown();
        EncryptedBundleResource::ClearCache();
        Catalogue::Clear();
        EngineTest::TearDown();
    }
    // Steps frames (with real time passing, for the worker) until the handle completes or 10 s pass.
    void Await(LoadHandle& h) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!h.IsDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
    }
};

TEST_F(BundleServerTest, LevelFromALocalServer) {
    BundleServer server({{"/b/level-7.bundle", Scrambled("level-7", {{"level-7", {{"name", "Level Seven"}}}})}});
    Catalogue::Add({"level-7", "bundle", server.Url("/b/level-7.bundle") + "#timeout=2&retries=1"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-7");
    Await(h);
    ASSERT_TRUE(h.Succeeded()) << h.error();
    EXPECT_EQ(h.instance()->name(), "Level Seven");
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);

    // Evicted on leaving: loading again fetches it anew.
    EncryptedBundleResource::ClearLevelBundle("level-7");
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
    LoadHandle again = AssetLoader::InstantiateAsync("level-7");
    Await(again);
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(BundleServerTest, ServerGoneRetriesThenFails) {
    std::string url;
    {
        BundleServer gone({});
        url = gone.Url("/b/level-1.bundle");
    }
    Catalogue::Add({"level-1", "bundle", url + "#timeout=1&retries=2"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-1");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_NE(h.error().find("Unable to load asset bundle from : "), std::string::npos);
    EXPECT_EQ(log.Count("Web request failed, retrying"), 2u);
}

TEST_F(BundleServerTest, SilentServerTimesOutAndIsRetried) {
    BundleServer server({});
    Catalogue::Add({"level-2", "bundle", server.Url("/hang") + "#timeout=0.3&retries=1"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-2");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_NE(h.error().find("Request timeout"), std::string::npos);
    EXPECT_EQ(log.Count("Web request failed, retrying (0/1)"), 1u);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(BundleServerTest, BytesThatAreNotABundleFailTheLoad) {
    BundleServer server(std::map<std::string, std::string>{{"/b/junk.bundle", "plain, never scrambled"}});
    Catalogue::Add({"level-3", "bundle", server.Url("/b/junk.bundle")});
    LoadHandle h = AssetLoader::InstantiateAsync("level-3");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
}

TEST_F(BundleServerTest, ShippedLevelBundleLoadsFromItsFile) {
    ASSERT_TRUE(Catalogue::LoadFile(std::string(GAME_ASSETS_DIR) + "/bundles/catalogue.json"));
    const auto* e = Catalogue::Find("level-World1/Level1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->provider, "bundle");
    LoadHandle h = AssetLoader::InstantiateAsync("level-World1/Level1");
    Await(h);
    ASSERT_TRUE(h.Succeeded()) << h.error();
    ASSERT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);
    EXPECT_EQ(EncryptedBundleResource::CachedUrls()[0].rfind("file:///", 0), 0u);
}

} // namespace
