#include <engine/services/EmbeddedDocumentBackend.h>

#include <engine/core/Log.h>
#include <engine/services/AccessRules.h>
#include <engine/services/CheckedOperations.h>
#include <engine/services/detail/Worker.h>

namespace engine::services {

namespace {

constexpr const char* kUnreachable = "the document store cannot be reached";
constexpr const char* kUnknownToken = "not signed in: the store does not know this sign-in";

BackendReply Refused(std::string text) {
    detail::PostLog(LogType::Warning, "document store: " + text);
    return BackendReply::Failure(std::move(text));
}

}  // namespace

EmbeddedDocumentBackend::EmbeddedDocumentBackend(std::filesystem::path storeFile,
                                                 std::function<DateTime()> now)
    : file_(std::move(storeFile)), now_(std::move(now)) {
    if (!now_) now_ = [] { return SystemClock().UtcNow(); };
}

bool EmbeddedDocumentBackend::EnsureOpen(std::string& error) {
    if (store_.isOpen()) return true;
    if (store_.Open(file_)) return true;
    error = store_.error();
    detail::PostLog(LogType::Error, error);
    return false;
}

std::optional<std::string> EmbeddedDocumentBackend::Caller(const std::string& sessionToken) {
    return store_.UserForToken(sessionToken);
}

std::optional<DocumentData> EmbeddedDocumentBackend::Load(const std::string& path, std::string& error) {
    detail::SqliteStatement st(store_.db().handle(), "SELECT data FROM documents WHERE path = ?1");
    st.Bind(1, path);
    const int rc = st.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        error = "cannot read '" + path + "': " + store_.db().error();
        return std::nullopt;
    }
    DocumentData data = ParseDocumentText(st.Text(0));
    if (!data.is_object()) {
        error = "the stored document '" + path + "' is corrupt";
        return std::nullopt;
    }
    return data;
}

bool EmbeddedDocumentBackend::Store(const std::string& path, const DocumentData& data) {
    detail::SqliteStatement st(store_.db().handle(),
                               "INSERT INTO documents(path, data, update_ticks) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(path) DO UPDATE SET data = excluded.data, "
                               "update_ticks = excluded.update_ticks");
    st.Bind(1, path).Bind(2, data.dump()).Bind(3, now_().Ticks());
    return st.Run();
}

BackendReply EmbeddedDocumentBackend::Get(const std::string& sessionToken, const std::string& path) {
    if (!reachable_) return BackendReply::Unavailable(kUnreachable);
    std::lock_guard lock(mutex_);
    std::string error;
    if (!EnsureOpen(error)) return BackendReply::Unavailable(error);
    const auto uid = Caller(sessionToken);
    if (!uid) return Refused("read of '" + path + "' refused: " + kUnknownToken);
    if (auto refusal = AccessRules::RefuseRead(*uid, path)) return Refused(*refusal);
    auto data = Load(path, error);
    if (!error.empty()) return BackendReply::Failure(error);
    StoredDocument doc{path, data.has_value(), data.value_or(DocumentData::object())};
    return BackendReply::Success(std::move(doc));
}

BackendReply EmbeddedDocumentBackend::Write(const std::string& sessionToken, const DocumentWrite& write) {
    if (!reachable_) return BackendReply::Unavailable(kUnreachable);
    std::lock_guard lock(mutex_);
    std::string error;
    if (!EnsureOpen(error)) return BackendReply::Unavailable(error);
    const auto uid = Caller(sessionToken);
    if (!uid) return Refused("write of '" + write.path + "' refused: " + kUnknownToken);
    if (auto refusal = AccessRules::RefuseWrite(*uid, write)) return Refused(*refusal);
    detail::SqliteTransaction tx(store_.db());
    if (!tx.active())
        return BackendReply::Failure("cannot write '" + write.path + "': " + store_.db().error());
    const auto stored = Load(write.path, error);
    if (!error.empty()) return BackendReply::Failure(error);
    DocumentData result = ApplyWrite(stored, write, now_());
    if (!Store(write.path, result) || !tx.Commit()) {
        return BackendReply::Failure("cannot write '" + write.path + "': " + store_.db().error());
    }
    return BackendReply::Success({write.path, true, std::move(result)});
}

BackendReply EmbeddedDocumentBackend::Call(const std::string& sessionToken, std::string_view operation,
                                           const nlohmann::json& args) {
    if (!reachable_) return BackendReply::Unavailable(kUnreachable);
    std::lock_guard lock(mutex_);
    std::string error;
    if (!EnsureOpen(error)) return BackendReply::Unavailable(error);
    const auto path = CheckedOperations::TargetPath(operation);
    if (!path) return Refused("unknown operation '" + std::string(operation) + "'");
    const auto uid = Caller(sessionToken);
    if (!uid) return Refused(std::string(operation) + " refused: " + kUnknownToken);
    detail::SqliteTransaction tx(store_.db());
    if (!tx.active()) return BackendReply::Failure("cannot change '" + *path + "': " + store_.db().error());
    const auto stored = Load(*path, error);
    if (!error.empty()) return BackendReply::Failure(error);
    auto applied = CheckedOperations::Apply(*uid, operation, args, stored);
    if (!applied.IsCompleted()) return Refused(applied.error);
    if (!Store(*path, applied.value) || !tx.Commit()) {
        return BackendReply::Failure("cannot change '" + *path + "': " + store_.db().error());
    }
    return BackendReply::Success({*path, true, std::move(applied.value)});
}

}  // namespace engine::services
