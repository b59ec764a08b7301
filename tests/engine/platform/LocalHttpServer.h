#pragma once
// A tiny HTTP server for tests: one thread on 127.0.0.1 with an ephemeral port. Paths:
//   /hello          200 "hello world"
//   /status/N       status N with a short body
//   /stall          sends the headers and part of the body, then holds the line until stopped
//   /delay/MS       waits MS milliseconds, then 200 "late"
//   /big/N          200 with N bytes
//   /redirect       302 to /hello
// Paths given to the constructor answer 200 with their body before any of the above.
// It serves each connection in turn, checks for a stop every 20 ms and stops by itself after a
// minute whatever happens.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::map<std::string, std::string> bodies = {}) : bodies_(std::move(bodies)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int served() const { return served_.load(); }

private:
    bool Wait(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    bool Expired() const { return stop_ || std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60); }

    void Serve() {
        while (!Expired()) {
            if (!Wait(fd_, 20)) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::thread([this, c] { Handle(c); }).detach();
        }
        // Give detached handlers their stop signal time to end.
        while (handlers_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void Send(int c, const std::string& s) { (void)!write(c, s.data(), s.size()); }
    void Reply(int c, int status, const std::string& body, const std::string& extra = "") {
        Send(c, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n" + extra + "\r\n" + body);
    }

    void Handle(int c) {
        ++handlers_;
        std::string req;
        char buf[2048];
        while (req.find("\r\n\r\n") == std::string::npos && !Expired() && req.size() < 16384) {
            if (!Wait(c, 20)) continue;
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, static_cast<std::size_t>(n));
        }
        auto sp = req.find(' ');
        std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
        ++served_;
        if (auto it = bodies_.find(path); it != bodies_.end()) Reply(c, 200, it->second);
        else if (path == "/hello") Reply(c, 200, "hello world");
        else if (path.rfind("/status/", 0) == 0) Reply(c, std::stoi(path.substr(8)), "status body");
        else if (path == "/redirect") Reply(c, 302, "", "Location: /hello\r\n");
        else if (path.rfind("/big/", 0) == 0) Reply(c, 200, std::string(std::stoul(path.substr(5)), 'b'));
        else if (path.rfind("/delay/", 0) == 0) {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stoi(path.substr(7)));
            while (std::chrono::steady_clock::now() < until && !Expired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Reply(c, 200, "late");
        } else if (path == "/stall") {
            Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
            while (!Expired()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else Reply(c, 404, "not found");
        close(c);
        --handlers_;
    }

    std::map<std::string, std::string> bodies_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::atomic<int> handlers_{0};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::thread thread_;
};

} // namespace test
