#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services::detail {

// A prepared statement. Values are always bound as parameters, never pasted into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& BindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Step until done; false (with the error in the connection) on failure.
    bool Run();
    void Reset();

    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One connection to a SQLite file: WAL journal, foreign keys on, a busy timeout so two connections of
// this process (the sign-in client and the document store) wait for each other instead of failing.
// Use it from one thread only.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating) the file; on failure returns false and error() says why.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    // Runs SQL without parameters (schema statements only).
    bool Exec(std::string_view sql);
    std::string error() const;

    // The schema version kept in PRAGMA user_version.
    int SchemaVersion();
    bool SetSchemaVersion(int version);

    bool Begin();
    bool Commit();
    void Rollback();

private:
    sqlite3* db_ = nullptr;
    std::string openError_;
};

// Begins a write transaction and rolls it back unless Commit was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db) : db_(db), active_(db.Begin()) {}
    ~SqliteTransaction() {
        if (active_) db_.Rollback();
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    bool active() const { return active_; }
    bool Commit() {
        if (!active_) return false;
        active_ = false;
        return db_.Commit();
    }

private:
    SqliteDatabase& db_;
    bool active_;
};

}  // namespace engine::services::detail
