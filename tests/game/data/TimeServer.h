#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>

// A time server on the loopback address: "/date" answers with the status and body the test sets, and
// every other path with 404, which still counts as the internet being reachable.
class TimeServer {
public:
    TimeServer() {
        server_.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            res.status = status_;
            res.set_content(body_, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the server is listening is lost, and the join would wait for ever.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TimeServer() {
        server_.stop();
        thread_.join();
    }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    int status_ = 503;
    std::string body_;
    int requests_ = 0;
};

// The address of a loopback port with nothing listening on it: requests there fail at once.
inline std::string ClosedLoopbackAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}
