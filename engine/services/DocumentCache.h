#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <engine/services/DocumentBackend.h>
#include <engine/services/detail/Sqlite.h>

namespace engine::services {

// The document client's offline cache: the last known state of every document it read or wrote, and the
// writes made while the store was out of reach, kept in order until they are sent. A SQLite file of its
// own in the data folder, so pending writes survive a restart. Used from the client's worker thread only.
class DocumentCache {
public:
    static constexpr int kSchemaVersion = 1;

    struct PendingWrite {
        int64_t sequence = 0;
        DocumentWrite write;
    };

    bool Open(const std::filesystem::path& file);
    bool isOpen() const { return db_.isOpen(); }
    const std::string& error() const { return error_; }

    // nullopt when the cache knows nothing of the path; a document with exists false when it knows the
    // document is missing.
    std::optional<StoredDocument> Get(const std::string& path);
    bool Put(const StoredDocument& doc);

    // Applies a write locally (server-timestamp markers stay unresolved) and queues it; the sequence number
    // of the queued write, or nullopt on failure.
    std::optional<int64_t> ApplyAndQueue(const DocumentWrite& write, StoredDocument& result);
    std::vector<PendingWrite> Pending();
    bool RemovePending(int64_t sequence);
    bool HasPending();

private:
    detail::SqliteDatabase db_;
    std::string error_;
};

}  // namespace engine::services
