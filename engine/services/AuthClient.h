#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <engine/core/Event.h>
#include <engine/services/AuthBackend.h>
#include <engine/services/TaskResult.h>

namespace engine::services {

namespace detail {
class Worker;
}

using UserCallback = std::function<void(const TaskValue<AuthUser>&)>;

// The sign-in client: the current user, anonymous sign-in, sign-in and linking with a provider's
// credential, unlinking and signing out. Calls return at once; their callbacks and StateChanged run on
// the main thread in a later frame. The sign-in is kept across starts in a credential file of the data
// folder that only its owner may read (mode 0600): it holds the random sign-in token and the user's
// profile, never a password.
class AuthClient {
public:
    struct Options {
        std::filesystem::path credentialFile;
        std::shared_ptr<AuthBackend> backend;
    };

    explicit AuthClient(Options options);
    ~AuthClient();
    AuthClient(const AuthClient&) = delete;
    AuthClient& operator=(const AuthClient&) = delete;

    // Raised once in a later frame after start (the kept sign-in checked with the service, even when
    // nobody is signed in), and whenever the current user changes: signs in, out, links or unlinks.
    // For a call that changes the user it is raised before that call's own callback runs.
    Event<> StateChanged;

    // The signed-in user, or none. A kept sign-in is known from construction on.
    const std::optional<AuthUser>& CurrentUser() const { return currentUser_; }
    // The current sign-in token for the document store (empty when nobody is signed in).
    std::string SessionToken() const { return token_; }

    void SignInAnonymouslyAsync(UserCallback done = {});
    void SignInWithCredentialAsync(Credential credential, UserCallback done = {});
    // Links to the current user; fails when nobody is signed in.
    void LinkWithCredentialAsync(Credential credential, UserCallback done = {});
    void UnlinkAsync(std::string providerId, UserCallback done = {});
    // The current user is none at once; the service forgets the session and StateChanged follows.
    void SignOut();

    // Blocks until the worker has done everything asked so far (tests and shutdown).
    void WaitForPendingWork();

private:
    struct Shared;
    void StartSession(std::function<SessionReply(AuthBackend&)> call, UserCallback done, const char* what);
    void Adopt(const std::string& token, const std::optional<AuthUser>& user);

    std::optional<AuthUser> currentUser_;
    std::string token_;
    std::shared_ptr<Shared> shared_;
    std::filesystem::path credentialFile_;
    std::shared_ptr<AuthBackend> backend_;
    std::unique_ptr<detail::Worker> worker_;  // last: stops first
};

}  // namespace engine::services
