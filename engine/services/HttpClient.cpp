#include <engine/services/HttpClient.h>

#include <curl/curl.h>

#include <engine/core/MainThreadQueue.h>
#include <engine/services/ServiceSettings.h>
#include <engine/services/detail/Worker.h>

namespace engine::services {

namespace {

constexpr long kMaxBodyBytes = 4 * 1024 * 1024;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Returning less than given aborts the transfer: nobody needs a body this large.
    if (body->size() + bytes > static_cast<size_t>(kMaxBodyBytes)) return 0;
    body->append(data, bytes);
    return bytes;
}

HttpResponse Fetch(const std::string& url, int timeoutSeconds) {
    static CurlGlobal global;
    HttpResponse response;
    if (!IsHttpAddress(url)) {
        response.error = "refusing to fetch '" + url + "': only http and https addresses";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Starwake");
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc != CURLE_OK) {
        response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(rc));
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

struct HttpClient::Impl {
    detail::Worker worker{"http"};
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::WaitForPendingWork() {
    impl_->worker.WaitIdle();
}

void HttpClient::GetAsync(std::string url, int timeoutSeconds, HttpCallback done) {
    impl_->worker.Post([url = std::move(url), timeoutSeconds, done = std::move(done)]() mutable {
        HttpResponse response = Fetch(url, timeoutSeconds);
        if (!done) return;
        MainThreadQueue::Post([done = std::move(done), response = std::move(response)] { done(response); });
    });
}

void HttpClient::IsInternetReachableAsync(std::vector<std::string> servers, int timeoutSeconds,
                                          std::function<void(bool)> done) {
    if (servers.empty()) {
        // Nothing to ask: answered in the next frame on the main thread, never at a moment a worker thread
        // happens to pick, so a run without configured servers repeats frame for frame.
        MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    impl_->worker.Post([servers = std::move(servers), timeoutSeconds, done = std::move(done)]() mutable {
        bool reachable = servers.empty();
        for (const auto& server : servers) {
            const HttpResponse r = Fetch(server, timeoutSeconds);
            if (r.error.empty() && r.status > 0) {
                reachable = true;
                break;
            }
        }
        if (!done) return;
        MainThreadQueue::Post([done = std::move(done), reachable] { done(reachable); });
    });
}

}  // namespace engine::services
