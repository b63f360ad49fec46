#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

// The answer to a request: the HTTP status (0 when no answer came) and body, and a text when the request
// failed (refused, timed out, malformed answer). A status other than 2xx is not a transport failure;
// `succeeded` says whether both went well.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;

    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Asynchronous HTTP through libcurl on a thread of its own; answers come on the main thread in a later
// frame. Requests run one after another, each bounded by its timeout.
class HttpClient {
public:
    HttpClient();
    // Waits for the requests already asked (each bounded by its timeout).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https addresses are fetched; anything else fails without a request.
    void GetAsync(std::string url, int timeoutSeconds, HttpCallback done);

    // "Is the internet reachable": asks each server (a GET of its address; any HTTP answer counts) and
    // answers true when one of them answered. With no server configured the game is its own server and
    // counts as reachable; the answer still comes in a later frame.
    void IsInternetReachableAsync(std::vector<std::string> servers, int timeoutSeconds,
                                  std::function<void(bool)> done);

    void WaitForPendingWork();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::services
