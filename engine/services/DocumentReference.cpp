/*
 * Turns calls on document, collection and listener handles into calls on the database core, which
 * the handles hold only weakly. Each call locks that pointer for its own duration, so a handle
 * does not keep a destroyed database alive. When the core is gone, the failure is posted to
 * MainThreadQueue, so the callback still arrives later and never from inside the call.
 */
#include <engine/services/DocumentReference.h>

#include <engine/core/MainThreadQueue.h>
#include <engine/services/detail/DocumentDatabaseCore.h>

namespace engine::services {

namespace {

constexpr const char* kGone = "the document database is gone";

// Gives "c" for "a/b/c", and the whole text when there is no slash.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string DocumentSnapshot::id() const {
    return LastSegment(path_);
}

void ListenerRegistration::Stop() {
    if (auto core = core_.lock()) core->RemoveListener(id_);
    // Dropping the pointer makes a second Stop do nothing. A copy of this registration keeps its
    // own pointer but also turns inactive, since the core no longer knows the id.
    core_.reset();
}

bool ListenerRegistration::isActive() const {
    auto core = core_.lock();
    return core && core->HasListener(id_);
}

std::string DocumentReference::id() const {
    return LastSegment(path_);
}

void DocumentReference::SetAsync(DocumentData data, SetOptions options, ResultCallback done) const {
    if (auto core = core_.lock()) {
        core->Set(path_, std::move(data), std::move(options), std::move(done));
    } else if (done) {
        MainThreadQueue::Post([done = std::move(done)] { done(TaskResult::Failure(kGone)); });
    }
}

void DocumentReference::GetSnapshotAsync(Source source, SnapshotCallback done) const {
    if (auto core = core_.lock()) {
        core->Get(path_, source, std::move(done));
    } else if (done) {
        MainThreadQueue::Post(
            [done = std::move(done)] { done(TaskValue<DocumentSnapshot>::Failure(kGone)); });
    }
}

ListenerRegistration DocumentReference::Listen(SnapshotCallback onChange) const {
    auto core = core_.lock();
    if (!core) {
        if (onChange) {
            MainThreadQueue::Post(
                [onChange = std::move(onChange)] { onChange(TaskValue<DocumentSnapshot>::Failure(kGone)); });
        }
        return {};
    }
    const int id = core->AddListener(path_, std::move(onChange));
    return ListenerRegistration(core, id);
}

// Trailing slashes are removed so that Document can add exactly one: "a/b/" becomes "a/b", and the
// id "c" then gives "a/b/c".
CollectionReference::CollectionReference(std::weak_ptr<detail::DocumentDatabaseCore> core, std::string path)
    : core_(std::move(core)), path_(std::move(path)) {
    while (!path_.empty() && path_.back() == '/') path_.pop_back();
}

DocumentReference CollectionReference::Document(const std::string& id) const {
    return DocumentReference(core_, path_ + "/" + id);
}

}  // namespace engine::services
