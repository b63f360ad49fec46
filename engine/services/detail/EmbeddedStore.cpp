#include <engine/services/detail/EmbeddedStore.h>

#include <engine/services/detail/Crypto.h>

namespace engine::services::detail {

namespace {

constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE IF NOT EXISTS documents(
    path TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    update_ticks INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users(
    uid TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    email TEXT NOT NULL,
    anonymous INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS providers(
    uid TEXT NOT NULL REFERENCES users(uid) ON DELETE CASCADE,
    provider_id TEXT NOT NULL,
    provider_uid TEXT NOT NULL,
    display_name TEXT NOT NULL,
    email TEXT NOT NULL,
    PRIMARY KEY(uid, provider_id),
    UNIQUE(provider_id, provider_uid));
CREATE TABLE IF NOT EXISTS sessions(
    token_hash TEXT PRIMARY KEY,
    uid TEXT NOT NULL REFERENCES users(uid) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS issued_tokens(
    token_hash TEXT PRIMARY KEY,
    provider_id TEXT NOT NULL,
    account TEXT NOT NULL);
)sql";

}  // namespace

bool EmbeddedStore::Open(const std::filesystem::path& file) {
    error_.clear();
    if (!db_.Open(file)) {
        error_ = "cannot open the store " + file.string() + ": " + db_.error();
        return false;
    }
    const int version = db_.SchemaVersion();
    if (version > kSchemaVersion) {
        error_ = "the store " + file.string() + " has schema version " + std::to_string(version) +
                 ", newer than this build knows (" + std::to_string(kSchemaVersion) + ")";
        db_.Close();
        return false;
    }
    if (version < kSchemaVersion) {
        SqliteTransaction tx(db_);
        if (!tx.active() || !db_.Exec(kSchemaV1) || !db_.SetSchemaVersion(kSchemaVersion) || !tx.Commit()) {
            error_ = "cannot create the schema of the store " + file.string() + ": " + db_.error();
            db_.Close();
            return false;
        }
    }
    return true;
}

std::optional<std::string> EmbeddedStore::UserForToken(const std::string& token) {
    if (token.empty()) return std::nullopt;
    SqliteStatement st(db_.handle(), "SELECT uid FROM sessions WHERE token_hash = ?1");
    st.Bind(1, Sha256Hex(token));
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    return st.Text(0);
}

}  // namespace engine::services::detail
