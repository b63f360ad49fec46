/*
 * Runs the HTTP client against servers on the loopback interface: a real one with a few fixed
 * routes, one that answers with garbage, and a port where nobody listens. Requests are started on
 * the test's thread and finished by the client's worker, and their callbacks run when frames are
 * pumped. The fixture starts the server before each test and must release its slow route before
 * stopping it. Ports are picked by the system, so no fixed port number is needed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>

#include <engine/core/Runtime.h>
#include <engine/services/HttpClient.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The address is zeroed, so its port is 0 and bind picks a free one, which getsockname then
    // reads back. The socket never listens, and once it is closed a connection to that port is
    // refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and has to be turned into the machine's order
    // before it goes into a URL.
    return ntohs(addr.sin_port);
}

// Answers one connection with bytes that are not HTTP.
class GarbageServer {
public:
    // Binding and listening happen here, before the thread starts. The port is therefore known and
    // takes connections as soon as the constructor returns, even if the thread has not reached
    // accept yet.
    GarbageServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(fd_, 1);
        socklen_t len = sizeof(addr);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            // accept fails when the destructor shuts the socket down before a client has come; the
            // thread then just ends.
            if (client < 0) return;
            char buffer[1024];
            // Reads the request before answering. What it says does not matter, so the result is
            // ignored.
            [[maybe_unused]] auto got = ::recv(client, buffer, sizeof(buffer), 0);
            const char reply[] = "\x01\x02 this is no HTTP \r\n\r\n";
            // The -1 leaves out the terminating zero of the string literal.
            [[maybe_unused]] auto sent = ::send(client, reply, sizeof(reply) - 1, 0);
            ::close(client);
        });
    }
    // On Linux, shutting down a listening socket wakes a thread blocked in accept. Without that,
    // join would wait forever if no client ever connected.
    ~GarbageServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The routes are registered before the server thread starts, so no request can arrive while
    // they are still being added.
    void SetUp() override {
        Runtime::Reset();
        server_.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2026-12-30T11:00:00.0000000Z", "text/plain");
        });
        // Sets a status and no body, to tell an HTTP error answer from a request that got no
        // answer at all.
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Holds the answer until the test lets it go, so the client's timeout is what ends the request.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens from bind on; connections made before the accept loop runs wait in its backlog.
        // A stop that comes before the loop runs is lost, so the test starts once it runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    void TearDown() override {
        {
            // Releasing comes before stopping: the server waits for its running handlers, so one
            // still held in "/slow" would keep the join below from returning. The flag is set
            // under the mutex so the handler cannot miss the change between checking it and going
            // to sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
        Runtime::Reset();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Turns the asynchronous request into a blocking one for the tests, and on the way checks for
    // each request that the callback does not run inside the call.
    HttpResponse Get(const std::string& url, int timeout = 5) {
        std::optional<HttpResponse> response;
        client_.GetAsync(url, timeout, [&](const HttpResponse& r) { response = r; });
        EXPECT_FALSE(response.has_value()) << "answered inside the call";
        EXPECT_TRUE(
            testing::PumpUntil([&] { return response.has_value(); }, [&] { client_.WaitForPendingWork(); }));
        // Without an answer the caller gets status 0 and an error text, so its own checks fail
        // readably instead of reading an empty optional.
        return response.value_or(HttpResponse{0, {}, "no answer"});
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_. The wait checks this flag, so a spurious wakeup does not let the handler
    // go, and a request that arrives after the release does not wait at all.
    bool release_ = false;
    HttpClient client_;
};

TEST_F(HttpClientTest, AnAnswerBringsStatusAndBody) {
    const auto ok = Get(Url("/date"));
    EXPECT_TRUE(ok.succeeded()) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "2026-12-30T11:00:00.0000000Z");

    // A 404 is an answer: the request did not succeed, but the status is there and the error text
    // stays empty, since that is kept for requests that failed on the way.
    const auto missing = Get(Url("/missing"));
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.error.empty());
}

TEST_F(HttpClientTest, FailuresEndWithATextAndNoStatus) {
    struct Case {
        const char* what;
        std::string url;
        int timeout;
    };
    // Serves a single connection, which is enough because just one case uses it.
    GarbageServer garbage;
    const Case cases[] = {
        {"a refused port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/date", 5},
        {"a malformed answer", "http://127.0.0.1:" + std::to_string(garbage.port()) + "/date", 5},
        {"a timeout", Url("/slow"), 1},
        {"not an http address", "file:///etc/passwd", 5},
    };
    for (const auto& c : cases) {
        // The slow route never answers by itself during the test, so its case ends through the
        // one-second limit. The others fail on their own and keep the usual five seconds.
        const auto r = Get(c.url, c.timeout);
        EXPECT_FALSE(r.succeeded()) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_TRUE(r.body.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, ReachabilityAsksTheConfiguredServersAndCountsNoServerAsReachable) {
    struct Case {
        const char* what;
        std::vector<std::string> servers;
        bool reachable;
    };
    // Any HTTP answer counts as reachable, even a 404, because it proves the network works. An
    // empty list counts as reachable since there is nothing to ask.
    const Case cases[] = {
        {"no server configured", {}, true},
        {"a server that answers", {Url("/date")}, true},
        {"a server that answers 404 is still there", {Url("/missing")}, true},
        {"nothing listening", {"http://127.0.0.1:" + std::to_string(ClosedPort())}, false},
    };
    for (const auto& c : cases) {
        // The optional keeps "no answer yet" apart from the answer false.
        std::optional<bool> answer;
        client_.IsInternetReachableAsync(c.servers, 5, [&](bool r) { answer = r; });
        EXPECT_FALSE(answer.has_value()) << c.what << ": answered inside the call";
        ASSERT_TRUE(
            testing::PumpUntil([&] { return answer.has_value(); }, [&] { client_.WaitForPendingWork(); }));
        EXPECT_EQ(*answer, c.reachable) << c.what;
    }
}

}  // namespace
}  // namespace engine::services
