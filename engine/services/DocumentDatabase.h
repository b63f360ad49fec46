#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/services/DocumentBackend.h>
#include <engine/services/DocumentReference.h>

namespace engine::services {

namespace detail {
class DocumentDatabaseCore;
}

// The document database client the game's managers use: documents by collection path and id, whole and
// merged writes, snapshots from the store or the offline cache, listeners, a network switch and
// termination. The work runs on a thread of its own against a DocumentBackend (the embedded SQLite store
// by default); every result comes back through MainThreadQueue, so it runs on the main thread in a later
// frame. Writes made while the network is disabled (or the store is out of reach) go to the cache and
// are sent, in order, when it is back; their callbacks run when the store has taken them.
class DocumentDatabase {
public:
    struct Options {
        std::filesystem::path cacheFile;
        std::shared_ptr<DocumentBackend> backend;
        // The current user's sign-in token, asked on the main thread for each request (empty: nobody).
        std::function<std::string()> sessionToken;
    };

    explicit DocumentDatabase(Options options);
    // Finishes the work already asked for (so a save made while quitting reaches the disk), then stops.
    ~DocumentDatabase();
    DocumentDatabase(const DocumentDatabase&) = delete;
    DocumentDatabase& operator=(const DocumentDatabase&) = delete;

    CollectionReference Collection(std::string_view path) const;
    DocumentReference Document(std::string_view path) const;

    // One of CheckedOperations' operations, run by the store; needs the network.
    void CallAsync(std::string operation, nlohmann::json args, ResultCallback done = {});

    void DisableNetworkAsync(ResultCallback done = {});
    void EnableNetworkAsync(ResultCallback done = {});
    // No calls are taken afterwards; queued offline writes stay in the cache for the next start.
    void TerminateAsync(ResultCallback done = {});

    bool isNetworkEnabled() const;
    bool isTerminated() const;
    // Blocks until the worker has done everything asked so far (tests and shutdown; results still arrive
    // through the main-thread queue).
    void WaitForPendingWork();

private:
    std::shared_ptr<detail::DocumentDatabaseCore> core_;
};

}  // namespace engine::services
