/*
 * Carries out the document client's reads, writes, store operations and listeners, split between
 * the calling thread and one worker. A public call checks that it may run, takes the session token
 * and posts a job; the job talks to the backend and the cache, then posts its result to
 * MainThreadQueue. The token, the worker's network flag, the cache and the waiting callbacks are
 * used by the jobs, while the listener table is used by the calling side and by Dispatch. Jobs
 * that reach the store send the queued offline writes first, so order is kept.
 */
#include <engine/services/DocumentDatabase.h>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/services/AccessRules.h>
#include <engine/services/detail/DocumentDatabaseCore.h>

namespace engine::services {

namespace detail {

namespace {

constexpr const char* kTerminated = "the document database was terminated";

// Takes both arguments by value so that the posted closure owns them after the job has ended. An
// empty callback posts nothing.
template <class Callback, class Result>
void PostResult(Callback done, Result result) {
    if (!done) return;
    MainThreadQueue::Post([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace

DocumentDatabaseCore::DocumentDatabaseCore(DocumentDatabase::Options options)
    : sessionToken_(std::move(options.sessionToken)),
      backend_(std::move(options.backend)),
      cacheFile_(std::move(options.cacheFile)),
      worker_("document database") {}

// Call this only once a shared_ptr owns the core: Replay can reach Notify, whose weak_from_this
// would be empty before that, and the listeners would hear nothing.
void DocumentDatabaseCore::Start() {
    // The token is fetched in the capture list, which runs on the calling thread while the job is
    // being built. The job only copies the text into token_, so the sessionToken_ function is not
    // run on the worker. The other jobs that need a token do the same.
    worker_.Post([this, token = sessionToken_ ? sessionToken_() : std::string()] {
        token_ = token;
        if (!cache_.Open(cacheFile_)) {
            PostLog(LogType::Error, cache_.error() + "; working without an offline cache");
            return;
        }
        // Writes left over from a run that ended offline go out now.
        if (backend_) Replay();
    });
}

// When this returns true the failure has already been posted and the caller must simply return.
// When it returns false, done is untouched and can still be moved into a job.
bool DocumentDatabaseCore::Refuse(const ResultCallback& done) {
    if (!terminated) return false;
    PostResult(done, TaskResult::Failure(kTerminated));
    return true;
}

void DocumentDatabaseCore::Deliver(ResultCallback done, TaskResult result) {
    PostResult(std::move(done), std::move(result));
}

// Tries the store first and falls back to the offline queue. The path is checked before a job is
// posted, so an invalid one never reaches the backend or the cache.
void DocumentDatabaseCore::Set(const std::string& path, DocumentData data, SetOptions options,
                               ResultCallback done) {
    if (Refuse(done)) return;
    if (!AccessRules::SplitDocumentPath(path)) {
        Log::Errorf("cannot write '{}': not a valid document path", path);
        PostResult(done, TaskResult::Failure("'" + path + "' is not a valid document path"));
        return;
    }
    DocumentWrite write{path, options.kind, data.is_object() ? std::move(data) : DocumentData::object(),
                        std::move(options.fields)};
    worker_.Post([this, write = std::move(write), done = std::move(done),
                  token = sessionToken_ ? sessionToken_() : std::string()]() mutable {
        token_ = token;
        if (workerNetwork_ && backend_) {
            Replay();
            // Replay may have stopped halfway. While older writes are still queued, this one must
            // join them at the end, or it would reach the store before them.
            if (!cache_.HasPending()) {
                BackendReply reply = backend_->Write(token_, write);
                if (reply.ok) {
                    // The document the backend returned is cached, not the write, because a merge
                    // carries only part of the document.
                    cache_.Put(reply.document);
                    Notify(reply.document, false);
                    Deliver(std::move(done), TaskResult::Success());
                    return;
                }
                // A refusal is final and is reported at once. Only an unavailable store lets the
                // write fall through to the queue below.
                if (!reply.unavailable) {
                    Deliver(std::move(done), TaskResult::Failure(reply.error));
                    return;
                }
            }
        }
        StoredDocument local;
        const auto sequence = cache_.ApplyAndQueue(write, local);
        if (!sequence) {
            Deliver(std::move(done), TaskResult::Failure("cannot keep the write of '" + write.path +
                                                         "' in the offline cache: " + cache_.error()));
            return;
        }
        // The callback waits under the row's sequence number until Replay has the store's answer,
        // while listeners see the local state right away. The map lives in memory only, so a write
        // left over from an earlier run has no callback here.
        pendingCallbacks_[*sequence] = std::move(done);
        Notify(local, true);
    });
}

// Runs inside worker jobs only. Cache skips the store and the replay, Server never looks in the
// cache, and Default uses the cache only when the store could not be asked.
TaskValue<DocumentSnapshot> DocumentDatabaseCore::ReadDocument(const std::string& path, Source source) {
    using Result = TaskValue<DocumentSnapshot>;
    std::string why;
    if (source != Source::Cache) {
        if (workerNetwork_ && backend_) {
            Replay();
            BackendReply reply = backend_->Get(token_, path);
            if (reply.ok) {
                cache_.Put(reply.document);
                return Result::Success({path, reply.document.exists, reply.document.data, false});
            }
            // A refusal is returned even for Default; otherwise a cached copy would hide the
            // store's answer.
            if (!reply.unavailable || source == Source::Server) return Result::Failure(reply.error);
            why = reply.error;
        } else if (source == Source::Server) {
            return Result::Failure("cannot read '" + path + "' from the store: the network is disabled");
        } else {
            why = "the network is disabled";
        }
    }
    if (auto cached = cache_.Get(path)) {
        return Result::Success({path, cached->exists, cached->data, true});
    }
    // The reason the store was not used is added when there is one. A Default read of a/b with the
    // network off gives: 'a/b' is not in the offline cache (the network is disabled).
    return Result::Failure("'" + path + "' is not in the offline cache" +
                           (why.empty() ? "" : " (" + why + ")"));
}

void DocumentDatabaseCore::Get(const std::string& path, Source source, SnapshotCallback done) {
    if (terminated) {
        PostResult(done, TaskValue<DocumentSnapshot>::Failure(kTerminated));
        return;
    }
    if (!AccessRules::SplitDocumentPath(path)) {
        PostResult(done, TaskValue<DocumentSnapshot>::Failure("'" + path + "' is not a valid document path"));
        return;
    }
    worker_.Post([this, path, source, done = std::move(done),
                  token = sessionToken_ ? sessionToken_() : std::string()]() mutable {
        token_ = token;
        PostResult(std::move(done), ReadDocument(path, source));
    });
}

// The listener is entered before its first read is posted, so changes made in between reach it
// too. Its id must not be 0, which Dispatch takes to mean every listener of the path.
int DocumentDatabaseCore::AddListener(const std::string& path, SnapshotCallback onChange) {
    const int id = ++nextListenerId_;
    listeners_[id] = {path, std::move(onChange)};
    // The listener stays registered even when it cannot work. Its error goes through Dispatch
    // under its own id, so calling Stop before that frame also suppresses the error.
    if (terminated || !AccessRules::SplitDocumentPath(path)) {
        const std::string error = terminated ? kTerminated : "'" + path + "' is not a valid document path";
        std::weak_ptr<DocumentDatabaseCore> weak = weak_from_this();
        MainThreadQueue::Post([weak, path, id, error] {
            if (auto core = weak.lock())
                core->Dispatch(path, TaskValue<DocumentSnapshot>::Failure(error), id);
        });
        return id;
    }
    worker_.Post([this, path, id, token = sessionToken_ ? sessionToken_() : std::string()] {
        token_ = token;
        // The first snapshot is sent to this id alone; other listeners on the same path are not
        // called again because one more has joined.
        auto snapshot = ReadDocument(path, Source::Default);
        std::weak_ptr<DocumentDatabaseCore> weak = weak_from_this();
        MainThreadQueue::Post([weak, path, id, snapshot = std::move(snapshot)] {
            if (auto core = weak.lock()) core->Dispatch(path, snapshot, id);
        });
    });
    return id;
}

void DocumentDatabaseCore::RemoveListener(int id) {
    listeners_.erase(id);
}

bool DocumentDatabaseCore::HasListener(int id) const {
    return listeners_.count(id) != 0;
}

void DocumentDatabaseCore::Dispatch(const std::string& path, const TaskValue<DocumentSnapshot>& snapshot,
                                    int onlyId) {
    // Copy the callbacks first: a listener may stop itself or add another while it runs.
    std::vector<std::pair<int, SnapshotCallback>> targets;
    for (const auto& [id, listener] : listeners_) {
        if (listener.path == path && (onlyId == 0 || id == onlyId))
            targets.emplace_back(id, listener.callback);
    }
    for (auto& target : targets) {
        // Checked again just before each call: if listeners 1 and 2 are both in the copied list
        // and the callback of 1 stops 2, then 2 must not be called any more.
        if (!HasListener(target.first) || !target.second) continue;
        target.second(snapshot);
    }
}

// Holds the core weakly, so a notification still queued when the database is destroyed does
// nothing instead of reaching a dead object.
void DocumentDatabaseCore::Notify(const StoredDocument& doc, bool fromCache) {
    std::weak_ptr<DocumentDatabaseCore> weak = weak_from_this();
    auto snapshot = TaskValue<DocumentSnapshot>::Success({doc.path, doc.exists, doc.data, fromCache});
    MainThreadQueue::Post([weak, snapshot = std::move(snapshot)] {
        if (auto core = weak.lock()) core->Dispatch(snapshot.value.path(), snapshot, 0);
    });
}

// Sends the queued writes by ascending sequence and stops at the first one the store cannot take
// now. With rows 4, 5 and 6 queued and the store lost at 5, row 4 is removed while 5 and 6 stay
// for the next attempt.
void DocumentDatabaseCore::Replay() {
    if (!backend_ || !cache_.isOpen()) return;
    for (auto& pending : cache_.Pending()) {
        BackendReply reply = backend_->Write(token_, pending.write);
        if (reply.unavailable) return;
        // Any definite answer removes the row, a refusal included. A refused write left in place
        // would be sent again on each replay and would keep HasPending true, so Set could no
        // longer write directly.
        cache_.RemovePending(pending.sequence);
        ResultCallback done;
        if (auto it = pendingCallbacks_.find(pending.sequence); it != pendingCallbacks_.end()) {
            done = std::move(it->second);
            pendingCallbacks_.erase(it);
        }
        if (reply.ok) {
            cache_.Put(reply.document);
            Notify(reply.document, false);
            Deliver(std::move(done), TaskResult::Success());
            continue;
        }
        PostLog(LogType::Error, "a write made offline was refused by the store: " + reply.error);
        Deliver(std::move(done), TaskResult::Failure(reply.error));
        // The cache showed the refused write; take the store's version back.
        BackendReply fresh = backend_->Get(token_, pending.write.path);
        if (fresh.ok) {
            cache_.Put(fresh.document);
            Notify(fresh.document, false);
        }
    }
}

void DocumentDatabaseCore::Call(std::string operation, nlohmann::json args, ResultCallback done) {
    if (Refuse(done)) return;
    worker_.Post([this, operation = std::move(operation), args = std::move(args), done = std::move(done),
                  token = sessionToken_ ? sessionToken_() : std::string()]() mutable {
        token_ = token;
        // Unlike Set, an operation is not queued: without the store it fails at once, and it also
        // fails if the store turns out to be unavailable.
        if (!workerNetwork_ || !backend_) {
            Deliver(std::move(done),
                    TaskResult::Failure(operation + " needs the store: the network is disabled"));
            return;
        }
        // Earlier offline writes go first, so the operation can work on their results.
        Replay();
        BackendReply reply = backend_->Call(token_, operation, args);
        if (!reply.ok) {
            Deliver(std::move(done), TaskResult::Failure(reply.error));
            return;
        }
        cache_.Put(reply.document);
        Notify(reply.document, false);
        Deliver(std::move(done), TaskResult::Success());
    });
}

void DocumentDatabaseCore::SetNetwork(bool enabled, ResultCallback done) {
    if (Refuse(done)) return;
    // Two flags hold the switch. This one changes at once for isNetworkEnabled, while
    // workerNetwork_ changes when the worker gets to the job, so jobs posted earlier still run
    // under the old setting.
    networkEnabled = enabled;
    worker_.Post([this, enabled, done = std::move(done),
                  token = sessionToken_ ? sessionToken_() : std::string()]() mutable {
        token_ = token;
        workerNetwork_ = enabled;
        if (enabled) Replay();
        // Success means that the switch was made, not that the queue is empty; Replay may have
        // stopped early.
        Deliver(std::move(done), TaskResult::Success());
    });
}

// Later calls are refused from here on, a second Terminate among them. Jobs already posted still
// run, and the success is delivered behind them.
void DocumentDatabaseCore::Terminate(ResultCallback done) {
    if (Refuse(done)) return;
    terminated = true;
    worker_.Post(
        [this, done = std::move(done)]() mutable { Deliver(std::move(done), TaskResult::Success()); });
}

}  // namespace detail

DocumentDatabase::DocumentDatabase(Options options)
    : core_(std::make_shared<detail::DocumentDatabaseCore>(std::move(options))) {
    core_->Start();
}

// Jobs hold a bare pointer to the core, so they must finish before it is released. Results already
// posted can still run afterwards, since they own their data or lock a weak pointer first.
DocumentDatabase::~DocumentDatabase() {
    core_->WaitIdle();
}

CollectionReference DocumentDatabase::Collection(std::string_view path) const {
    return CollectionReference(core_, std::string(path));
}

DocumentReference DocumentDatabase::Document(std::string_view path) const {
    return DocumentReference(core_, std::string(path));
}

void DocumentDatabase::CallAsync(std::string operation, nlohmann::json args, ResultCallback done) {
    core_->Call(std::move(operation), std::move(args), std::move(done));
}

void DocumentDatabase::DisableNetworkAsync(ResultCallback done) {
    core_->SetNetwork(false, std::move(done));
}

void DocumentDatabase::EnableNetworkAsync(ResultCallback done) {
    core_->SetNetwork(true, std::move(done));
}

void DocumentDatabase::TerminateAsync(ResultCallback done) {
    core_->Terminate(std::move(done));
}

bool DocumentDatabase::isNetworkEnabled() const {
    return core_->networkEnabled;
}

bool DocumentDatabase::isTerminated() const {
    return core_->terminated;
}

void DocumentDatabase::WaitForPendingWork() {
    core_->WaitIdle();
}

}  // namespace engine::services
