#pragma once

#include <filesystem>
#include <mutex>

#include <engine/services/AuthBackend.h>
#include <engine/services/detail/EmbeddedStore.h>

namespace engine::services {

// The sign-in service of the embedded store: users, providers and sessions in "store.db" beside the
// documents. Sign-in tokens and issued Google id tokens are kept only as SHA-256 hashes. A Google id
// token is accepted once, and only when this store issued it (IssueLocalGoogleIdToken).
class EmbeddedAuthBackend : public AuthBackend {
public:
    explicit EmbeddedAuthBackend(std::filesystem::path storeFile);

    SessionReply SignInAnonymously() override;
    SessionReply SignInWithCredential(const Credential& credential) override;
    SessionReply Link(const std::string& sessionToken, const Credential& credential) override;
    SessionReply Unlink(const std::string& sessionToken, const std::string& providerId) override;
    SessionReply Lookup(const std::string& sessionToken) override;
    SessionReply SignOut(const std::string& sessionToken) override;
    TaskValue<std::string> IssueLocalGoogleIdToken(const std::string& account) override;

private:
    bool EnsureOpen(SessionReply& reply);
    std::optional<AuthUser> LoadUser(const std::string& uid);
    // The provider account an issued id token stands for, consuming the token; nullopt when unknown.
    std::optional<UserProvider> RedeemIdToken(const Credential& credential, std::string& error);
    std::optional<std::string> NewSession(const std::string& uid);
    SessionReply Answer(const std::string& token, const std::string& uid);

    std::filesystem::path file_;
    std::mutex mutex_;
    detail::EmbeddedStore store_;
};

}  // namespace engine::services
