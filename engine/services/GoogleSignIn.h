#pragma once

#include <functional>
#include <memory>
#include <string>

#include <engine/services/TaskResult.h>

namespace engine::services {

class AuthBackend;

// What the game asks of a Google sign-in.
struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestIdToken = true;
    bool requestEmail = true;
    bool useGameSignIn = false;
};

// The account a Google sign-in yielded: the id token the sign-in client takes as a credential.
struct GoogleSignInAccount {
    std::string idToken;
    std::string displayName;
    std::string email;
};

using GoogleSignInCallback = std::function<void(const TaskValue<GoogleSignInAccount>&)>;

// The platform's Google account sign-in. The game sets a configuration, then signs in; the result comes
// on the main thread in a later frame: completed with the account, cancelled, or failed with a text.
class GoogleSignInBridge {
public:
    virtual ~GoogleSignInBridge() = default;
    virtual void SetConfiguration(const GoogleSignInConfiguration& configuration) = 0;
    virtual const GoogleSignInConfiguration& configuration() const = 0;
    virtual void SignInAsync(GoogleSignInCallback done) = 0;
    virtual void SignOut() = 0;
};

// Google's own sign-in cannot be reached from this build: this local form takes the account from a
// setting (--google-account NAME or "googleAccount" in settings.json) and has the sign-in service issue
// a one-time id token for it, which that service alone accepts. Without an account set the sign-in is
// cancelled, as when the player closes Google's account picker.
class LocalGoogleSignIn : public GoogleSignInBridge {
public:
    LocalGoogleSignIn(std::shared_ptr<AuthBackend> issuer, std::string account);
    ~LocalGoogleSignIn() override;

    void SetConfiguration(const GoogleSignInConfiguration& configuration) override;
    const GoogleSignInConfiguration& configuration() const override { return configuration_; }
    void SignInAsync(GoogleSignInCallback done) override;
    void SignOut() override {}

    const std::string& account() const { return account_; }
    // Blocks until the sign-ins asked so far have their answer queued (tests).
    void WaitForPendingWork();

private:
    struct Worker;
    std::shared_ptr<AuthBackend> issuer_;
    std::string account_;
    GoogleSignInConfiguration configuration_;
    bool announced_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine::services
