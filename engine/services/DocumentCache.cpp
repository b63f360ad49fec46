/*
 * Keeps documents and unsent writes in two SQLite tables: cached has one row per path, pending has
 * one row per queued write. Open comes first, since it checks the schema version and creates the
 * tables the other methods query. ApplyAndQueue changes both tables in one transaction, so the
 * local result and its queued write are committed together. The queue is then read with Pending
 * and emptied one sequence number at a time with RemovePending.
 */
#include <engine/services/DocumentCache.h>

namespace engine::services {

namespace {

// AUTOINCREMENT keeps SQLite from reusing the number of a deleted row, so a sequence number held
// by a caller cannot come to mean a later write.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE IF NOT EXISTS cached(
    path TEXT PRIMARY KEY,
    exists_flag INTEGER NOT NULL,
    data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS pending(
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    path TEXT NOT NULL,
    kind INTEGER NOT NULL,
    data TEXT NOT NULL,
    fields TEXT NOT NULL);
)sql";

}  // namespace

bool DocumentCache::Open(const std::filesystem::path& file) {
    error_.clear();
    if (!db_.Open(file)) {
        error_ = "cannot open the document cache " + file.string() + ": " + db_.error();
        return false;
    }
    const int version = db_.SchemaVersion();
    // With kSchemaVersion at 1, a file at version 2 is refused here before anything is written to
    // it, while one at version 1 skips the creation step below.
    if (version > kSchemaVersion) {
        error_ = "the document cache " + file.string() + " has schema version " + std::to_string(version) +
                 ", newer than this build knows";
        db_.Close();
        return false;
    }
    if (version < kSchemaVersion) {
        detail::SqliteTransaction tx(db_);
        if (!tx.active() || !db_.Exec(kSchemaV1) || !db_.SetSchemaVersion(kSchemaVersion) || !tx.Commit()) {
            error_ = "cannot create the document cache " + file.string() + ": " + db_.error();
            db_.Close();
            return false;
        }
    }
    return true;
}

std::optional<StoredDocument> DocumentCache::Get(const std::string& path) {
    detail::SqliteStatement st(db_.handle(), "SELECT exists_flag, data FROM cached WHERE path = ?1");
    st.Bind(1, path);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    StoredDocument doc;
    doc.path = path;
    doc.exists = st.Int(0) != 0;
    doc.data = ParseDocumentText(st.Text(1));
    // A corrupt cache entry is as good as none: the store still has the document.
    if (!doc.data.is_object()) return std::nullopt;
    return doc;
}

bool DocumentCache::Put(const StoredDocument& doc) {
    detail::SqliteStatement st(db_.handle(),
                               "INSERT INTO cached(path, exists_flag, data) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(path) DO UPDATE SET exists_flag = excluded.exists_flag, "
                               "data = excluded.data");
    st.Bind(1, doc.path).Bind(2, int64_t{doc.exists ? 1 : 0}).Bind(3, doc.data.dump());
    return st.Run();
}

std::optional<int64_t> DocumentCache::ApplyAndQueue(const DocumentWrite& write, StoredDocument& result) {
    detail::SqliteTransaction tx(db_);
    if (!tx.active()) return std::nullopt;
    const auto cached = Get(write.path);
    std::optional<DocumentData> stored;
    // An entry known to be missing counts as no document, so a merge starts from an empty object
    // and not from the data column of that row.
    if (cached && cached->exists) stored = cached->data;
    result = {write.path, true, ApplyWrite(stored, write, std::nullopt)};
    if (!Put(result)) return std::nullopt;
    nlohmann::json fields = write.fields;
    // The queue keeps the write as it was given, not the merged result, so the store can apply it
    // to whatever it holds by then.
    detail::SqliteStatement st(db_.handle(),
                               "INSERT INTO pending(path, kind, data, fields) VALUES(?1, ?2, ?3, ?4)");
    st.Bind(1, write.path)
        .Bind(2, static_cast<int64_t>(write.kind))
        .Bind(3, write.data.dump())
        .Bind(4, fields.dump());
    if (!st.Run()) return std::nullopt;
    // Read straight after the insert into pending: SQLite reports the connection's latest insert,
    // and Put may have inserted a row into cached just before.
    const int64_t sequence = sqlite3_last_insert_rowid(db_.handle());
    if (!tx.Commit()) return std::nullopt;
    return sequence;
}

std::vector<DocumentCache::PendingWrite> DocumentCache::Pending() {
    std::vector<PendingWrite> out;
    detail::SqliteStatement st(db_.handle(),
                               "SELECT sequence, path, kind, data, fields FROM pending ORDER BY sequence");
    while (st.Step() == SQLITE_ROW) {
        PendingWrite p;
        p.sequence = st.Int(0);
        p.write.path = st.Text(1);
        const int64_t kind = st.Int(2);
        // The numbers are the enum's own values as ApplyAndQueue stored them: Set 0, Merge 1,
        // MergeFields 2. Reordering WriteKind would change the meaning of rows already in a file.
        p.write.kind = kind == 1 ? WriteKind::Merge : kind == 2 ? WriteKind::MergeFields : WriteKind::Set;
        p.write.data = ParseDocumentText(st.Text(3));
        const auto fields = ParseDocumentText(st.Text(4));
        if (fields.is_array()) {
            for (const auto& f : fields) {
                if (f.is_string()) p.write.fields.push_back(f.get<std::string>());
            }
        }
        if (!p.write.data.is_object()) p.write.data = DocumentData::object();
        out.push_back(std::move(p));
    }
    return out;
}

bool DocumentCache::RemovePending(int64_t sequence) {
    detail::SqliteStatement st(db_.handle(), "DELETE FROM pending WHERE sequence = ?1");
    st.Bind(1, sequence);
    return st.Run();
}

bool DocumentCache::HasPending() {
    detail::SqliteStatement st(db_.handle(), "SELECT 1 FROM pending LIMIT 1");
    return st.Step() == SQLITE_ROW;
}

}  // namespace engine::services
