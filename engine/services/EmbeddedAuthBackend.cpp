#include <engine/services/EmbeddedAuthBackend.h>

#include <algorithm>
#include <cctype>

#include <engine/core/Log.h>
#include <engine/services/detail/Crypto.h>
#include <engine/services/detail/Worker.h>

namespace engine::services {

namespace {

constexpr size_t kUserIdBytes = 14;  // 28 hex characters
constexpr size_t kTokenBytes = 32;   // 256 random bits
constexpr size_t kMaxAccountLength = 128;

SessionReply Fail(std::string text) {
    SessionReply r;
    r.error = std::move(text);
    return r;
}

bool ValidAccountName(const std::string& account) {
    return !account.empty() && account.size() <= kMaxAccountLength &&
           std::none_of(account.begin(), account.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u < 0x20 || u == 0x7f;
           });
}

}  // namespace

EmbeddedAuthBackend::EmbeddedAuthBackend(std::filesystem::path storeFile) : file_(std::move(storeFile)) {}

bool EmbeddedAuthBackend::EnsureOpen(SessionReply& reply) {
    if (store_.isOpen() || store_.Open(file_)) return true;
    detail::PostLog(LogType::Error, store_.error());
    reply = Fail(store_.error());
    reply.unavailable = true;
    return false;
}

std::optional<AuthUser> EmbeddedAuthBackend::LoadUser(const std::string& uid) {
    detail::SqliteStatement st(store_.db().handle(),
                               "SELECT display_name, email, anonymous FROM users WHERE uid = ?1");
    st.Bind(1, uid);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    AuthUser user;
    user.userId = uid;
    user.displayName = st.Text(0);
    user.email = st.Text(1);
    user.isAnonymous = st.Int(2) != 0;
    detail::SqliteStatement ps(store_.db().handle(),
                               "SELECT provider_id, provider_uid, display_name, email FROM providers "
                               "WHERE uid = ?1 ORDER BY provider_id");
    ps.Bind(1, uid);
    while (ps.Step() == SQLITE_ROW)
        user.providers.push_back({ps.Text(0), ps.Text(1), ps.Text(2), ps.Text(3)});
    return user;
}

std::optional<std::string> EmbeddedAuthBackend::NewSession(const std::string& uid) {
    const std::string token = detail::RandomHex(kTokenBytes);
    if (token.empty()) return std::nullopt;
    detail::SqliteStatement st(store_.db().handle(), "INSERT INTO sessions(token_hash, uid) VALUES(?1, ?2)");
    st.Bind(1, detail::Sha256Hex(token)).Bind(2, uid);
    if (!st.Run()) return std::nullopt;
    return token;
}

SessionReply EmbeddedAuthBackend::Answer(const std::string& token, const std::string& uid) {
    auto user = LoadUser(uid);
    if (!user) return Fail("the user '" + uid + "' does not exist");
    SessionReply r;
    r.ok = true;
    r.sessionToken = token;
    r.user = std::move(*user);
    return r;
}

std::optional<UserProvider> EmbeddedAuthBackend::RedeemIdToken(const Credential& credential,
                                                               std::string& error) {
    if (credential.providerId != Credential::kGoogleProviderId) {
        error = "sign-in provider '" + credential.providerId + "' is not supported";
        return std::nullopt;
    }
    detail::SqliteStatement find(
        store_.db().handle(), "SELECT account FROM issued_tokens WHERE token_hash = ?1 AND provider_id = ?2");
    const std::string hash = detail::Sha256Hex(credential.idToken);
    find.Bind(1, hash).Bind(2, credential.providerId);
    if (credential.idToken.empty() || find.Step() != SQLITE_ROW) {
        error = "the Google id token was not issued by this sign-in service";
        return std::nullopt;
    }
    const std::string account = find.Text(0);
    detail::SqliteStatement consume(store_.db().handle(), "DELETE FROM issued_tokens WHERE token_hash = ?1");
    consume.Bind(1, hash);
    if (!consume.Run()) {
        error = "cannot redeem the Google id token: " + store_.db().error();
        return std::nullopt;
    }
    std::string lowered = account;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    UserProvider provider;
    provider.providerId = credential.providerId;
    provider.uid = detail::Sha256Hex("google-local:" + lowered).substr(0, 21);
    provider.displayName = account;
    provider.email = account.find('@') != std::string::npos ? account : std::string();
    return provider;
}

SessionReply EmbeddedAuthBackend::SignInAnonymously() {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    detail::SqliteTransaction tx(store_.db());
    const std::string uid = detail::RandomHex(kUserIdBytes);
    detail::SqliteStatement st(
        store_.db().handle(), "INSERT INTO users(uid, display_name, email, anonymous) VALUES(?1, '', '', 1)");
    st.Bind(1, uid);
    if (uid.empty() || !tx.active() || !st.Run()) return Fail("cannot create a user: " + store_.db().error());
    const auto token = NewSession(uid);
    if (!token || !tx.Commit()) return Fail("cannot start a session: " + store_.db().error());
    return Answer(*token, uid);
}

SessionReply EmbeddedAuthBackend::SignInWithCredential(const Credential& credential) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    detail::SqliteTransaction tx(store_.db());
    if (!tx.active()) return Fail("cannot sign in: " + store_.db().error());
    std::string error;
    const auto provider = RedeemIdToken(credential, error);
    if (!provider) {
        // The failed attempt still used the token up, if it was one of ours.
        tx.Commit();
        detail::PostLog(LogType::Warning, "sign-in refused: " + error);
        return Fail(error);
    }
    detail::SqliteStatement find(store_.db().handle(),
                                 "SELECT uid FROM providers WHERE provider_id = ?1 AND provider_uid = ?2");
    find.Bind(1, provider->providerId).Bind(2, provider->uid);
    std::string uid;
    if (find.Step() == SQLITE_ROW) {
        uid = find.Text(0);
    } else {
        uid = detail::RandomHex(kUserIdBytes);
        detail::SqliteStatement user(
            store_.db().handle(),
            "INSERT INTO users(uid, display_name, email, anonymous) VALUES(?1, ?2, ?3, 0)");
        user.Bind(1, uid).Bind(2, provider->displayName).Bind(3, provider->email);
        detail::SqliteStatement link(
            store_.db().handle(),
            "INSERT INTO providers(uid, provider_id, provider_uid, display_name, email) "
            "VALUES(?1, ?2, ?3, ?4, ?5)");
        link.Bind(1, uid)
            .Bind(2, provider->providerId)
            .Bind(3, provider->uid)
            .Bind(4, provider->displayName)
            .Bind(5, provider->email);
        if (uid.empty() || !user.Run() || !link.Run())
            return Fail("cannot create a user: " + store_.db().error());
    }
    const auto token = NewSession(uid);
    if (!token || !tx.Commit()) return Fail("cannot start a session: " + store_.db().error());
    return Answer(*token, uid);
}

SessionReply EmbeddedAuthBackend::Link(const std::string& sessionToken, const Credential& credential) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    const auto uid = store_.UserForToken(sessionToken);
    if (!uid) return Fail("not signed in: the sign-in service does not know this session");
    detail::SqliteTransaction tx(store_.db());
    if (!tx.active()) return Fail("cannot link: " + store_.db().error());
    std::string error;
    const auto provider = RedeemIdToken(credential, error);
    if (!provider) {
        tx.Commit();
        detail::PostLog(LogType::Warning, "link refused: " + error);
        return Fail(error);
    }
    detail::SqliteStatement owner(store_.db().handle(),
                                  "SELECT uid FROM providers WHERE provider_id = ?1 AND provider_uid = ?2");
    owner.Bind(1, provider->providerId).Bind(2, provider->uid);
    if (owner.Step() == SQLITE_ROW) {
        tx.Commit();
        return Fail(owner.Text(0) == *uid ? "this Google account is already linked to the user"
                                          : "this Google account is already linked to another user");
    }
    detail::SqliteStatement has(store_.db().handle(),
                                "SELECT 1 FROM providers WHERE uid = ?1 AND provider_id = ?2");
    has.Bind(1, *uid).Bind(2, provider->providerId);
    if (has.Step() == SQLITE_ROW) {
        tx.Commit();
        return Fail("the user already has a " + provider->providerId + " account linked");
    }
    detail::SqliteStatement link(store_.db().handle(),
                                 "INSERT INTO providers(uid, provider_id, provider_uid, display_name, email) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5)");
    link.Bind(1, *uid)
        .Bind(2, provider->providerId)
        .Bind(3, provider->uid)
        .Bind(4, provider->displayName)
        .Bind(5, provider->email);
    detail::SqliteStatement update(
        store_.db().handle(),
        "UPDATE users SET anonymous = 0, "
        "display_name = CASE WHEN display_name = '' THEN ?2 ELSE display_name END, "
        "email = CASE WHEN email = '' THEN ?3 ELSE email END WHERE uid = ?1");
    update.Bind(1, *uid).Bind(2, provider->displayName).Bind(3, provider->email);
    if (!link.Run() || !update.Run() || !tx.Commit()) return Fail("cannot link: " + store_.db().error());
    return Answer(sessionToken, *uid);
}

SessionReply EmbeddedAuthBackend::Unlink(const std::string& sessionToken, const std::string& providerId) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    const auto uid = store_.UserForToken(sessionToken);
    if (!uid) return Fail("not signed in: the sign-in service does not know this session");
    detail::SqliteTransaction tx(store_.db());
    detail::SqliteStatement remove(store_.db().handle(),
                                   "DELETE FROM providers WHERE uid = ?1 AND provider_id = ?2");
    remove.Bind(1, *uid).Bind(2, providerId);
    if (!tx.active() || !remove.Run()) return Fail("cannot unlink: " + store_.db().error());
    if (sqlite3_changes(store_.db().handle()) == 0)
        return Fail("no provider '" + providerId + "' is linked to the user");
    // A user left without providers signs in by this device's token alone again: anonymous.
    detail::SqliteStatement update(
        store_.db().handle(),
        "UPDATE users SET anonymous = NOT EXISTS "
        "(SELECT 1 FROM providers WHERE providers.uid = users.uid) WHERE uid = ?1");
    update.Bind(1, *uid);
    if (!update.Run() || !tx.Commit()) return Fail("cannot unlink: " + store_.db().error());
    return Answer(sessionToken, *uid);
}

SessionReply EmbeddedAuthBackend::Lookup(const std::string& sessionToken) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    const auto uid = store_.UserForToken(sessionToken);
    if (!uid) return Fail("the sign-in service does not know this session");
    return Answer(sessionToken, *uid);
}

SessionReply EmbeddedAuthBackend::SignOut(const std::string& sessionToken) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return reply;
    detail::SqliteStatement st(store_.db().handle(), "DELETE FROM sessions WHERE token_hash = ?1");
    st.Bind(1, detail::Sha256Hex(sessionToken));
    if (!st.Run()) return Fail("cannot sign out: " + store_.db().error());
    reply.ok = true;
    return reply;
}

TaskValue<std::string> EmbeddedAuthBackend::IssueLocalGoogleIdToken(const std::string& account) {
    std::lock_guard lock(mutex_);
    SessionReply reply;
    if (!EnsureOpen(reply)) return TaskValue<std::string>::Failure(reply.error);
    if (!ValidAccountName(account)) {
        return TaskValue<std::string>::Failure(
            "the local Google account name must be 1 to 128 printable characters");
    }
    const std::string token = detail::RandomHex(kTokenBytes);
    detail::SqliteStatement st(
        store_.db().handle(),
        "INSERT INTO issued_tokens(token_hash, provider_id, account) VALUES(?1, ?2, ?3)");
    st.Bind(1, detail::Sha256Hex(token)).Bind(2, Credential::kGoogleProviderId).Bind(3, account);
    if (token.empty() || !st.Run())
        return TaskValue<std::string>::Failure("cannot issue an id token: " + store_.db().error());
    return TaskValue<std::string>::Success(token);
}

}  // namespace engine::services
