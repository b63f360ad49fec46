#include <engine/services/GoogleSignIn.h>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/services/AuthBackend.h>
#include <engine/services/detail/Worker.h>

namespace engine::services {

struct LocalGoogleSignIn::Worker {
    detail::Worker thread{"google sign-in"};
};

LocalGoogleSignIn::LocalGoogleSignIn(std::shared_ptr<AuthBackend> issuer, std::string account)
    : issuer_(std::move(issuer)), account_(std::move(account)), worker_(std::make_unique<Worker>()) {}

LocalGoogleSignIn::~LocalGoogleSignIn() = default;

void LocalGoogleSignIn::WaitForPendingWork() {
    worker_->thread.WaitIdle();
}

void LocalGoogleSignIn::SetConfiguration(const GoogleSignInConfiguration& configuration) {
    configuration_ = configuration;
}

void LocalGoogleSignIn::SignInAsync(GoogleSignInCallback done) {
    if (!announced_) {
        announced_ = true;
        if (account_.empty()) {
            Log::Info(
                "Google sign-in is local: no account is set (--google-account NAME or \"googleAccount\" in "
                "settings.json), so it is cancelled");
        } else {
            Log::Infof("Google sign-in is local: signing in as the account '{}' from the settings", account_);
        }
    }
    if (account_.empty() || !configuration_.requestIdToken) {
        const std::string why =
            account_.empty() ? "no local Google account is set" : "the configuration asks for no id token";
        MainThreadQueue::Post([done = std::move(done), why] {
            if (done) done(TaskValue<GoogleSignInAccount>::Cancel(why));
        });
        return;
    }
    worker_->thread.Post([issuer = issuer_, account = account_, done = std::move(done),
                          wantEmail = configuration_.requestEmail]() mutable {
        auto token = issuer ? issuer->IssueLocalGoogleIdToken(account)
                            : TaskValue<std::string>::Failure("no sign-in service to issue an id token");
        TaskValue<GoogleSignInAccount> result;
        if (token.IsCompleted()) {
            GoogleSignInAccount acc;
            acc.idToken = token.value;
            acc.displayName = account;
            if (wantEmail && account.find('@') != std::string::npos) acc.email = account;
            result = TaskValue<GoogleSignInAccount>::Success(std::move(acc));
        } else {
            result = TaskValue<GoogleSignInAccount>::Failure(token.error);
        }
        MainThreadQueue::Post([done = std::move(done), result = std::move(result)] {
            if (done) done(result);
        });
    });
}

}  // namespace engine::services
