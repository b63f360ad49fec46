#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include <engine/services/DocumentCache.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/detail/Worker.h>

namespace engine::services::detail {

// The shared state behind DocumentDatabase and its references. Fields marked "main" are touched on the
// main thread only, "worker" on the worker thread only.
class DocumentDatabaseCore : public std::enable_shared_from_this<DocumentDatabaseCore> {
public:
    explicit DocumentDatabaseCore(DocumentDatabase::Options options);
    // Opens the cache and sends writes left from an earlier run; called once the core is shared.
    void Start();

    // Entry points, called on the main thread.
    void Set(const std::string& path, DocumentData data, SetOptions options, ResultCallback done);
    void Get(const std::string& path, Source source, SnapshotCallback done);
    int AddListener(const std::string& path, SnapshotCallback onChange);
    void RemoveListener(int id);
    bool HasListener(int id) const;
    void Call(std::string operation, nlohmann::json args, ResultCallback done);
    void SetNetwork(bool enabled, ResultCallback done);
    void Terminate(ResultCallback done);
    void WaitIdle() { worker_.WaitIdle(); }

    std::atomic<bool> networkEnabled{true};
    std::atomic<bool> terminated{false};

private:
    struct Listener {
        std::string path;
        SnapshotCallback callback;
    };

    // Worker side.
    TaskValue<DocumentSnapshot> ReadDocument(const std::string& path, Source source);
    void Replay();
    void Notify(const StoredDocument& doc, bool fromCache);
    void Deliver(ResultCallback done, TaskResult result);
    bool Refuse(const ResultCallback& done);  // main: fails calls after Terminate
    void Dispatch(const std::string& path, const TaskValue<DocumentSnapshot>& snapshot, int onlyId);

    std::function<std::string()> sessionToken_;           // main
    std::map<int, Listener> listeners_;                   // main
    int nextListenerId_ = 0;                              // main
    std::shared_ptr<DocumentBackend> backend_;            // worker
    DocumentCache cache_;                                 // worker
    std::string token_;                                   // worker: the token of the latest request
    bool workerNetwork_ = true;                           // worker
    std::map<int64_t, ResultCallback> pendingCallbacks_;  // worker
    std::filesystem::path cacheFile_;
    Worker worker_;  // last: destroyed first, so queued jobs still see the fields above
};

}  // namespace engine::services::detail
