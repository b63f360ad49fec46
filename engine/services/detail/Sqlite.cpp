#include <engine/services/detail/Sqlite.h>

#include <sys/stat.h>

namespace engine::services::detail {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (db_ == nullptr) return;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

int SqliteStatement::Step() {
    if (!stmt_) return SQLITE_MISUSE;
    return sqlite3_step(stmt_);
}

bool SqliteStatement::Run() {
    int rc;
    while ((rc = Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

void SqliteStatement::Reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::Open(const std::filesystem::path& file) {
    Close();
    openError_.clear();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        openError_ = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    // Save games and the store are the player's own; SQLite gives its journal files the same mode.
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    sqlite3_busy_timeout(db_, 5000);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA foreign_keys=ON") ||
        !Exec("PRAGMA synchronous=NORMAL")) {
        openError_ = error();
        Close();
        return false;
    }
    return true;
}

void SqliteDatabase::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDatabase::Exec(std::string_view sql) {
    if (!db_) return false;
    const std::string text(sql);
    return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::error() const {
    if (!db_) return openError_.empty() ? "the database is not open" : openError_;
    return sqlite3_errmsg(db_);
}

int SqliteDatabase::SchemaVersion() {
    SqliteStatement st(db_, "PRAGMA user_version");
    if (st.Step() != SQLITE_ROW) return -1;
    return static_cast<int>(st.Int(0));
}

bool SqliteDatabase::SetSchemaVersion(int version) {
    // PRAGMA takes no parameters; the value is our own integer, never outside input.
    return Exec("PRAGMA user_version=" + std::to_string(version));
}

bool SqliteDatabase::Begin() {
    return Exec("BEGIN IMMEDIATE");
}

bool SqliteDatabase::Commit() {
    return Exec("COMMIT");
}

void SqliteDatabase::Rollback() {
    Exec("ROLLBACK");
}

}  // namespace engine::services::detail
