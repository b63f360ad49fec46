#include <engine/services/AuthClient.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/services/DocumentData.h>
#include <engine/services/detail/Worker.h>

namespace engine::services {

namespace {

nlohmann::json UserToJson(const AuthUser& user) {
    nlohmann::json providers = nlohmann::json::array();
    for (const auto& p : user.providers) {
        providers.push_back({{"providerId", p.providerId},
                             {"uid", p.uid},
                             {"displayName", p.displayName},
                             {"email", p.email}});
    }
    return {{"userId", user.userId},
            {"displayName", user.displayName},
            {"email", user.email},
            {"isAnonymous", user.isAnonymous},
            {"providers", providers}};
}

std::optional<AuthUser> UserFromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("userId") || !j["userId"].is_string()) return std::nullopt;
    AuthUser user;
    user.userId = j["userId"].get<std::string>();
    user.displayName = j.value("displayName", std::string());
    user.email = j.value("email", std::string());
    user.isAnonymous = j.value("isAnonymous", true);
    if (j.contains("providers") && j["providers"].is_array()) {
        for (const auto& p : j["providers"]) {
            if (!p.is_object()) continue;
            user.providers.push_back({p.value("providerId", std::string()), p.value("uid", std::string()),
                                      p.value("displayName", std::string()),
                                      p.value("email", std::string())});
        }
    }
    return user;
}

// Written to a temporary file created 0600 and renamed over the old one, so the token is never
// readable by others, not even for a moment, and a crash mid-write leaves the old file.
bool WriteCredentialFile(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            ok = false;
        else
            written += static_cast<size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

// What the worker's posted results need to reach the client safely after it is gone.
struct AuthClient::Shared {
    AuthClient* client = nullptr;  // main thread only; null once the client is destroyed
};

AuthClient::AuthClient(Options options)
    : shared_(std::make_shared<Shared>()),
      credentialFile_(std::move(options.credentialFile)),
      backend_(std::move(options.backend)),
      worker_(std::make_unique<detail::Worker>("sign-in")) {
    shared_->client = this;
    // The kept sign-in is read here, so the user is known before the first frame.
    std::error_code ec;
    if (std::filesystem::exists(credentialFile_, ec)) {
        struct stat info {};
        if (::stat(credentialFile_.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
            Log::Warningf("the credential file {} was readable by others; restricting it to its owner",
                          credentialFile_.string());
            ::chmod(credentialFile_.c_str(), S_IRUSR | S_IWUSR);
        }
        std::ifstream in(credentialFile_);
        std::stringstream text;
        text << in.rdbuf();
        const auto j = ParseDocumentText(text.str());
        auto user = j.is_object() ? UserFromJson(j.value("user", nlohmann::json())) : std::nullopt;
        const std::string token = j.is_object() ? j.value("token", std::string()) : std::string();
        if (user && !token.empty()) {
            currentUser_ = std::move(user);
            token_ = token;
        } else {
            Log::Warningf("the credential file {} is unreadable; nobody is signed in",
                          credentialFile_.string());
        }
    }
    std::weak_ptr<Shared> weak = shared_;
    worker_->Post([this, weak, token = token_] {
        std::optional<SessionReply> reply;
        if (!token.empty() && backend_) reply = backend_->Lookup(token);
        MainThreadQueue::Post([weak, token, reply] {
            auto shared = weak.lock();
            if (!shared || !shared->client) return;
            AuthClient& self = *shared->client;
            if (reply && self.token_ == token) {
                if (reply->ok) {
                    self.currentUser_ = reply->user;
                } else if (!reply->unavailable) {
                    Log::Warningf("the kept sign-in is no longer valid ({}); nobody is signed in",
                                  reply->error);
                    self.Adopt({}, std::nullopt);
                    return;
                }
            }
            self.StateChanged.Raise();
        });
    });
}

AuthClient::~AuthClient() {
    shared_->client = nullptr;
    worker_.reset();
}

void AuthClient::WaitForPendingWork() {
    worker_->WaitIdle();
}

void AuthClient::Adopt(const std::string& token, const std::optional<AuthUser>& user) {
    const bool changed = currentUser_ != user;
    token_ = token;
    currentUser_ = user;
    const std::string text =
        user ? nlohmann::json{{"token", token}, {"user", UserToJson(*user)}}.dump() : std::string();
    worker_->Post([file = credentialFile_, text] {
        std::error_code ec;
        if (text.empty()) {
            std::filesystem::remove(file, ec);
        } else if (!WriteCredentialFile(file, text)) {
            detail::PostLog(LogType::Error,
                            "cannot keep the sign-in in " + file.string() + ": " + std::strerror(errno));
        }
    });
    if (changed) StateChanged.Raise();
}

void AuthClient::StartSession(std::function<SessionReply(AuthBackend&)> call, UserCallback done,
                              const char* what) {
    std::weak_ptr<Shared> weak = shared_;
    worker_->Post([this, weak, call = std::move(call), done = std::move(done), what]() mutable {
        SessionReply reply =
            backend_ ? call(*backend_) : SessionReply{false, true, "no sign-in service", {}, {}};
        MainThreadQueue::Post([weak, reply = std::move(reply), done = std::move(done), what] {
            auto shared = weak.lock();
            if (shared && shared->client && reply.ok) shared->client->Adopt(reply.sessionToken, reply.user);
            if (!done) return;
            if (reply.ok) {
                done(TaskValue<AuthUser>::Success(reply.user));
            } else {
                done(TaskValue<AuthUser>::Failure(std::string(what) + " failed: " + reply.error));
            }
        });
    });
}

void AuthClient::SignInAnonymouslyAsync(UserCallback done) {
    StartSession([](AuthBackend& b) { return b.SignInAnonymously(); }, std::move(done), "anonymous sign-in");
}

void AuthClient::SignInWithCredentialAsync(Credential credential, UserCallback done) {
    StartSession(
        [credential = std::move(credential)](AuthBackend& b) { return b.SignInWithCredential(credential); },
        std::move(done), "sign-in with credential");
}

void AuthClient::LinkWithCredentialAsync(Credential credential, UserCallback done) {
    StartSession(
        [credential = std::move(credential), token = token_](AuthBackend& b) {
            if (token.empty()) return SessionReply{false, false, "nobody is signed in", {}, {}};
            return b.Link(token, credential);
        },
        std::move(done), "link");
}

void AuthClient::UnlinkAsync(std::string providerId, UserCallback done) {
    StartSession(
        [providerId = std::move(providerId), token = token_](AuthBackend& b) {
            if (token.empty()) return SessionReply{false, false, "nobody is signed in", {}, {}};
            return b.Unlink(token, providerId);
        },
        std::move(done), "unlink");
}

void AuthClient::SignOut() {
    const std::string token = token_;
    const bool had = currentUser_.has_value();
    token_.clear();
    currentUser_.reset();
    worker_->Post([this, token, file = credentialFile_] {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (!token.empty() && backend_) backend_->SignOut(token);
    });
    if (had) {
        std::weak_ptr<Shared> weak = shared_;
        MainThreadQueue::Post([weak] {
            if (auto shared = weak.lock(); shared && shared->client) shared->client->StateChanged.Raise();
        });
    }
}

}  // namespace engine::services
