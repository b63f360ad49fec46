#pragma once

#include <string>
#include <vector>

#include <engine/services/TaskResult.h>

namespace engine::services {

// One way a user signs in, as listed on the user.
struct UserProvider {
    std::string providerId;  // "google.com"
    std::string uid;         // the user's id at that provider
    std::string displayName;
    std::string email;

    friend bool operator==(const UserProvider&, const UserProvider&) = default;
};

// A signed-in user as the sign-in service describes it.
struct AuthUser {
    std::string userId;
    std::string displayName;
    std::string email;
    bool isAnonymous = true;
    std::vector<UserProvider> providers;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

// What a sign-in provider vouches for: the provider and the id token it issued.
struct Credential {
    static constexpr const char* kGoogleProviderId = "google.com";

    std::string providerId;
    std::string idToken;
    std::string accessToken;

    static Credential Google(std::string idToken, std::string accessToken = {}) {
        return {kGoogleProviderId, std::move(idToken), std::move(accessToken)};
    }
};

// The service's answer: on success a sign-in token (a random secret, kept by the service only as a hash)
// and the user it belongs to. `unavailable` tells a service out of reach from a refusal.
struct SessionReply {
    bool ok = false;
    bool unavailable = false;
    std::string error;
    std::string sessionToken;
    AuthUser user;
};

// Where users and sign-ins are kept: the embedded store by default. Called from the sign-in client's
// worker thread.
class AuthBackend {
public:
    virtual ~AuthBackend() = default;

    virtual SessionReply SignInAnonymously() = 0;
    // Signs in as the provider account's user, creating that user on its first sign-in.
    virtual SessionReply SignInWithCredential(const Credential& credential) = 0;
    // Adds the provider to the session's user (refused when that account already belongs to another user).
    virtual SessionReply Link(const std::string& sessionToken, const Credential& credential) = 0;
    virtual SessionReply Unlink(const std::string& sessionToken, const std::string& providerId) = 0;
    // The session's user, or a refusal when the service no longer knows the token.
    virtual SessionReply Lookup(const std::string& sessionToken) = 0;
    virtual SessionReply SignOut(const std::string& sessionToken) = 0;

    // For the local Google bridge only: issues a one-time id token for a local account name. A backend
    // in front of Google's real sign-in refuses.
    virtual TaskValue<std::string> IssueLocalGoogleIdToken(const std::string& account) {
        (void)account;
        return TaskValue<std::string>::Failure("this sign-in service takes only Google's own id tokens");
    }
};

}  // namespace engine::services
