#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <engine/services/detail/Sqlite.h>

namespace engine::services::detail {

// The embedded store's SQLite file ("store.db" in the data folder): documents, users and their providers,
// sign-in sessions (by token hash) and the Google id tokens the local bridge issued (by hash). The
// sign-in backend and the document backend each open their own connection to it.
class EmbeddedStore {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens the file and creates or checks its schema; false with error() on failure.
    bool Open(const std::filesystem::path& file);
    bool isOpen() const { return db_.isOpen(); }
    const std::string& error() const { return error_; }
    SqliteDatabase& db() { return db_; }

    // The user a sign-in token belongs to, or nullopt when the store does not know the token.
    std::optional<std::string> UserForToken(const std::string& token);

private:
    SqliteDatabase db_;
    std::string error_;
};

}  // namespace engine::services::detail
