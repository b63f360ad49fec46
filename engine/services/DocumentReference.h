#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/services/DocumentData.h>
#include <engine/services/DocumentSnapshot.h>
#include <engine/services/TaskResult.h>

namespace engine::services {

namespace detail {
class DocumentDatabaseCore;
}

// Where a read comes from: the store, falling back to the offline cache when the store is out of reach
// or the network is disabled (Default); the store only (Server); the cache only (Cache).
enum class Source { Default, Server, Cache };

// How SetAsync combines with the stored document.
struct SetOptions {
    WriteKind kind = WriteKind::Set;
    std::vector<std::string> fields;

    static SetOptions Overwrite() { return {}; }
    // Merges every given field; a map field is merged key by key, so {"map": {"k": v}} changes one entry.
    static SetOptions MergeAll() { return {WriteKind::Merge, {}}; }
    // Copies only the named top-level fields of the given data; the others stay as stored.
    static SetOptions MergeFields(std::vector<std::string> names) {
        return {WriteKind::MergeFields, std::move(names)};
    }
};

using ResultCallback = std::function<void(const TaskResult&)>;
using SnapshotCallback = std::function<void(const TaskValue<DocumentSnapshot>&)>;

// A live listener on one document; Stop ends it (no callback arrives after Stop returns). Dropping the
// registration without Stop leaves the listener running, as the game's code expects of its handles.
class ListenerRegistration {
public:
    ListenerRegistration() = default;
    ListenerRegistration(std::weak_ptr<detail::DocumentDatabaseCore> core, int id)
        : core_(std::move(core)), id_(id) {}
    void Stop();
    bool isActive() const;

private:
    std::weak_ptr<detail::DocumentDatabaseCore> core_;
    int id_ = 0;
};

// A document by path. Every call returns at once; its callback runs on the main thread in a later frame.
// Calls on a reference whose database was terminated or destroyed fail with a text.
class DocumentReference {
public:
    DocumentReference() = default;
    DocumentReference(std::weak_ptr<detail::DocumentDatabaseCore> core, std::string path)
        : core_(std::move(core)), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string id() const;

    void SetAsync(DocumentData data, SetOptions options = {}, ResultCallback done = {}) const;
    void GetSnapshotAsync(Source source, SnapshotCallback done) const;
    void GetSnapshotAsync(SnapshotCallback done) const { GetSnapshotAsync(Source::Default, std::move(done)); }
    // The current state first, then every change made through this client, until Stop.
    ListenerRegistration Listen(SnapshotCallback onChange) const;

private:
    std::weak_ptr<detail::DocumentDatabaseCore> core_;
    std::string path_;
};

// A collection by path ("player_savegames/<uid>/private/"; a trailing "/" is dropped).
class CollectionReference {
public:
    CollectionReference(std::weak_ptr<detail::DocumentDatabaseCore> core, std::string path);
    const std::string& path() const { return path_; }
    DocumentReference Document(const std::string& id) const;

private:
    std::weak_ptr<detail::DocumentDatabaseCore> core_;
    std::string path_;
};

}  // namespace engine::services
